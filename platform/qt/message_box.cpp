/*
 * Shows a message box and returns the chosen answer by one of three paths. While scripted, each
 * box is recorded in gShown and answered from the queue in gAnswers. Without a QApplication, the
 * text goes to standard error and the default answer is returned. Otherwise a modal QMessageBox is
 * built from the flags' icon and button bits, and its exec result is mapped back to an answer.
 * scriptMessageBoxes clears the queue and the record, so call it before queueMessageBoxAnswer.
 */
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <deque>

#include "platform/qt/qt_translate.h"
#include "platform/qt/qt_window.h"
#include "platform/translate.h"

// Each box shown, as "caption: text" on standard error when the user asks for it with
// QT_LOGGING_RULES="versewell.messagebox.info=true" (off by default, like Qt's own categories).
Q_LOGGING_CATEGORY(lcMessageBox, "versewell.messagebox", QtWarningMsg)

namespace {
// While true, no box is shown and nothing is printed; showMessageBox only records and answers.
bool gScripted = false;
// Answers handed out front first, one per scripted box.
std::deque<int> gAnswers;
std::vector<ShownMessage> gShown;
// Either a gesture constant or an Answer value, which picks the button to click.
int gGesture = 0; // MessageBoxGestureNone

// The box's texts are shown translated.
QString toQString(const char16_t* text) {
    return uiText("Messages", text);
}

// Qt names its standard buttons in English; a translation names them itself.
void nameButtons(QMessageBox& box) {
    if (!uiTranslated()) return;
    const struct {
        QMessageBox::StandardButton button;
        const char16_t* name;
    } names[] = {
        {QMessageBox::Ok, VW_TR("Messages", "OK")},
        {QMessageBox::Cancel, VW_TR("Messages", "Cancel")},
        {QMessageBox::Yes, VW_TR("Messages", "&Yes")},
        {QMessageBox::No, VW_TR("Messages", "&No")},
    };
    for (const auto& n : names) {
        if (QAbstractButton* button = box.button(n.button))
            button->setText(uiText("Messages", n.name));
    }
}

// The low four bits pick the button set: Yes/No boxes default to Yes and every other set to OK.
int defaultAnswer(unsigned flags) {
    switch (flags & 0x0F) {
    case MessageBoxYesNo:
    case MessageBoxYesNoCancel:
        return AnswerYes;
    default:
        return AnswerOk;
    }
}
} // namespace

int showMessageBox(WindowHandle owner, const char16_t* text, const char16_t* caption,
                   unsigned flags) {
    if (gScripted) {
        gShown.push_back({text ? std::u16string(text) : std::u16string(),
                          caption ? std::u16string(caption) : std::u16string(), caption != nullptr,
                          owner != nullptr, flags});
        // With the queue empty the default is used, so a MessageBoxYesNo box gets AnswerYes.
        if (gAnswers.empty()) return defaultAnswer(flags);
        int answer = gAnswers.front();
        gAnswers.pop_front();
        return answer;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No windows in this process (command-line modes, tools): say it on standard error.
        QString line =
            caption ? toQString(caption) + QStringLiteral(": ") + toQString(text) : toQString(text);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return defaultAnswer(flags);
    }
    // The box is parented to the owner's top-level window, or to none when the owner has no
    // widget.
    QMessageBox box(owner && owner->widget ? owner->widget->window() : nullptr);
    box.setText(toQString(text));
    box.setWindowTitle(caption ? toQString(caption) : QString());
    // The high four bits pick the icon; any other value leaves the box without one.
    switch (flags & 0xF0) {
    case MessageBoxIconStop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageBoxIconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageBoxIconWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageBoxIconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (flags & 0x0F) {
    case MessageBoxOkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageBoxYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageBoxYesNoCancel:
        // Cancel is a choice of its own here (the reader's one such box gives it a meaning);
        // Escape and the close box mean "do nothing", which is No.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    nameButtons(box);
    // The zero-delay timer fires only once exec's loop runs, and tying it to the box drops it if
    // the box is gone.
    if (gGesture != MessageBoxGestureNone) {
        // Once the box shows (its loop is running), as the user would.
        QTimer::singleShot(0, &box, [&box] {
            if (gGesture == MessageBoxGestureEscape) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&box, &press);
            } else if (gGesture == MessageBoxGestureClose) {
                box.close();
            } else {
                // Any other value clicks OK; if the box lacks the wanted button, nothing is
                // clicked and the box waits for the user.
                QMessageBox::StandardButton wanted = gGesture == AnswerYes  ? QMessageBox::Yes
                                                     : gGesture == AnswerNo ? QMessageBox::No
                                                     : gGesture == AnswerCancel
                                                         ? QMessageBox::Cancel
                                                         : QMessageBox::Ok;
                if (QAbstractButton* button = box.button(wanted)) button->click();
            }
        });
    }
    qCInfo(lcMessageBox).noquote() << box.windowTitle() + QStringLiteral(": ") + box.text();
    // Every result other than Cancel, Yes or No, OK included, becomes AnswerOk; Escape on a
    // Yes/No/Cancel box arrives as No.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return AnswerCancel;
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    default:
        return AnswerOk;
    }
}

void gestureOnMessageBoxes(int gesture) {
    gGesture = gesture;
}

// Both turning scripting on and turning it off drop earlier queued answers and records.
void scriptMessageBoxes(bool on) {
    gScripted = on;
    gAnswers.clear();
    gShown.clear();
}

void queueMessageBoxAnswer(int answer) {
    gAnswers.push_back(answer);
}

std::vector<ShownMessage> takeShownMessages() {
    std::vector<ShownMessage> shown;
    // The swap hands over the records and leaves gShown empty for the next batch.
    shown.swap(gShown);
    return shown;
}

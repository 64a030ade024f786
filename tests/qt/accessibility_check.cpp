// The reading page as a screen reader sees it through Qt's accessibility: the lesson's text, its
// words and lines, where its characters are drawn, and the events on a lesson change and a
// scroll; the window's name and the tool buttons' names. Runs in a real window with Qt's
// accessibility bridge active (tests/e2e/accessibility-session); Qt's test handler collects
// the events before they would reach the bridge.
#include <QAccessible>
#include <QApplication>
#include <QTestAccessibility>
#include <QThread>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <vector>

#include "dialogs/lesson_text.h"
#include "dialogs/search_keyboard.h"
#include "platform/dialog.h"
#include "platform/qt/qt_window.h"
#include "resources/dialogs.h"
#include "tests/support/shell_fixture.h"
#include "view/page_colours.h"

namespace {
// The first paragraph of plain text in the book's source of `lesson` (its lines joined by one
// space, as the book compiler joins them) up to its first full stop.
QString firstSentence(int lesson) {
    char name[32];
    std::snprintf(name, sizeof name, "/book/lesson-%02d.txt", lesson);
    std::ifstream in(sourceDir() + name);
    std::string line, paragraph;
    while (std::getline(in, line)) {
        if (line.empty()) {
            if (!paragraph.empty()) break;
            continue;
        }
        if (paragraph.empty() && line[0] == '[') {
            while (std::getline(in, line) && !line.empty()) {
            }
            continue;
        }
        paragraph += (paragraph.empty() ? "" : " ") + line;
    }
    QString text = QString::fromStdString(paragraph);
    return text.left(text.indexOf(QChar('.')) + 1);
}

// The title in the book's source of `lesson`.
QString titleOf(int lesson) {
    char name[32];
    std::snprintf(name, sizeof name, "/book/lesson-%02d.txt", lesson);
    std::ifstream in(sourceDir() + name);
    std::string line;
    std::getline(in, line);
    return QString::fromStdString(line).remove(QStringLiteral("[title]")).trimmed();
}

// Forgets the events collected so far (Qt's test handler owns copies that its own clear leaves).
void dropEvents() {
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}

class Accessibility : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        QTestAccessibility::initialize();
        // The bridge comes up once the accessibility bus has answered.
        for (int i = 0; i < 100 && !QAccessible::isActive(); ++i)
            processPendingEvents(), QThread::msleep(50);
        ASSERT_TRUE(QAccessible::isActive())
            << "no accessibility bus: run this under tests/e2e/accessibility-session";
    }
    void TearDown() override {
        ShellTest::TearDown();
        dropEvents();
    }
    // The accessible object of the reading surface, and its text interface.
    QAccessibleInterface* page() { return QAccessible::queryAccessibleInterface(window_->client); }
    QAccessibleTextInterface* text() { return page()->textInterface(); }
    QString all() { return text()->text(0, text()->characterCount()); }
    // The box of the character at `offset` in client pixels (empty when it is not drawn).
    QRect box(int offset) {
        QRect r = text()->characterRect(offset);
        return r.isNull() ? r : r.translated(-window_->client->mapToGlobal(QPoint(0, 0)));
    }
    // Pixels in `r` of the window's surface that are not the paper's.
    int ink(const QRect& r) {
        const QImage& image = window_->surface->image;
        double ratio = image.devicePixelRatio();
        QRgb paper = QColor(qBlue(pageColours().paper), qGreen(pageColours().paper),
                            qRed(pageColours().paper))
                         .rgb();
        int n = 0;
        for (int y = int(r.top() * ratio); y < int((r.bottom() + 1) * ratio); ++y) {
            for (int x = int(r.left() * ratio); x < int((r.right() + 1) * ratio); ++x)
                n += image.pixel(x, y) != paper;
        }
        return n;
    }
    // Whether the events collected since the last clear hold one of `type` on `object`.
    static const QAccessibleEvent* event(QAccessible::Event type, QObject* object) {
        for (const QAccessibleEvent* e : QTestAccessibility::events()) {
            if (e->type() == type && e->object() == object) return e;
        }
        return nullptr;
    }
};

TEST_F(Accessibility, ThePageIsReadOnlyTextNamedByItsLesson) {
    start();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->role(), QAccessible::EditableText);
    EXPECT_TRUE(page()->state().readOnly);
    ASSERT_NE(text(), nullptr) << "the page answers as text";
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window_->widget);
    EXPECT_EQ(frame->text(QAccessible::Name), titleOf(33) + QString::fromUtf8(" – Versewell"));
}

// The captions of the links in the book's source of `lesson`, in order.
QStringList linkCaptions(int lesson) {
    char name[32];
    std::snprintf(name, sizeof name, "/book/lesson-%02d.txt", lesson);
    std::ifstream in(sourceDir() + name);
    QStringList captions;
    for (std::string line; std::getline(in, line);) {
        QString l = QString::fromStdString(line);
        if (l.startsWith(QStringLiteral("[link "))) captions << l.mid(l.indexOf(']') + 1).trimmed();
    }
    return captions;
}

// The page's text is the lesson in reading order as Copy gives it under the Unicode base, each
// line the same, but a link's line holds its caption where the copy has a dash (and the hidden
// return link's line nothing).
TEST_F(Accessibility, TheTextIsTheLessonInReadingOrderWithItsLinks) {
    start();
    ASSERT_EQ(goToLesson(window_, 1, 0, 0), 0);
    ASSERT_FALSE(view()->viewFlags & ReturnLinkShown);
    size_t capacity = measureLessonText(view()->text);
    std::u16string copy(capacity / 2, u'\0');
    ASSERT_EQ(lessonToText(view()->text, copy.data(), capacity, LetterBaseUnicode, true), 0);
    QStringList copied = QString::fromStdU16String(copy.c_str()).split(QStringLiteral("\r\n"));
    QStringList read = all().split(QStringLiteral("\r\n"));
    ASSERT_EQ(read.size(), copied.size());
    QStringList captions;
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read[i] == copied[i]) continue;
        EXPECT_EQ(copied[i], QStringLiteral("-"))
            << "line " << i << " differs where the copy has text";
        if (!read[i].isEmpty()) captions << read[i];
    }
    EXPECT_EQ(captions, linkCaptions(1));
    EXPECT_EQ(captions.size(), 2);
    EXPECT_TRUE(all().contains(firstSentence(1))) << all().left(400).toStdString();
}

TEST_F(Accessibility, WordsAndLines) {
    start();
    QString sentence = firstSentence(33);
    int at = int(all().indexOf(sentence));
    ASSERT_GE(at, 0);
    QStringList words = sentence.split(QChar(' '));
    int start = -1, end = -1;
    // The middle of the second word, its first letter, its last.
    int second = at + int(words[0].size()) + 1;
    for (int offset : {second, second + 1, second + int(words[1].size()) - 1}) {
        QString word = text()->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
        EXPECT_EQ(word.trimmed(), words[1]) << offset;
        EXPECT_EQ(start, second);
    }
    QString before = text()->textBeforeOffset(second, QAccessible::WordBoundary, &start, &end);
    EXPECT_EQ(before.trimmed(), words[0]);
    QString after = text()->textAfterOffset(second, QAccessible::WordBoundary, &start, &end);
    EXPECT_EQ(after.trimmed(), words[2]);

    // The paragraph's lines as the page breaks them: each drawn on one row, one under another,
    // together the paragraph.
    QString paragraph = text()->textAtOffset(at, QAccessible::ParagraphBoundary, &start, &end);
    ASSERT_TRUE(paragraph.startsWith(sentence));
    int paragraphEnd = end;
    QString joined;
    int lines = 0, previousTop = -1;
    for (int offset = at; offset < paragraphEnd; offset = end) {
        QString line = text()->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        ASSERT_GT(end, offset);
        joined += line;
        ++lines;
        int drawn = start;
        while (drawn < end && box(drawn).isNull())
            ++drawn;
        QRect first = box(drawn);
        if (first.isNull()) break; // below the page
        EXPECT_EQ(drawn, start) << "a line starts with a drawn character (the space of a "
                                   "break ends the line before)";
        EXPECT_GT(first.top(), previousTop) << "line " << lines << " stands under the one before";
        for (int i = start; i < end; ++i) {
            QRect r = box(i);
            if (!r.isNull()) {
                EXPECT_EQ(r.top(), first.top()) << "offset " << i;
            }
        }
        previousTop = first.top();
    }
    EXPECT_GT(lines, 3);
    EXPECT_TRUE(paragraph.startsWith(joined) || joined.startsWith(paragraph));
}

// Each letter's box holds ink of the page's picture and each space's none; a word's letters in
// reading order stand right to left (left to right when Reverse turns the lines round); the
// point in a box leads back to its character.
TEST_F(Accessibility, CharacterBoxesLieOnTheirGlyphs) {
    for (bool reverse : {false, true}) {
        start();
        if (reverse) appState.Flags |= FlagReverse;
        repaintView(window_, RepaintAll);
        QString sentence = firstSentence(33);
        int at = int(all().indexOf(sentence));
        ASSERT_GE(at, 0);
        int letters = 0;
        QRect previous;
        for (int i = at; i < at + 40; ++i) {
            QRect r = box(i);
            ASSERT_FALSE(r.isNull()) << "offset " << i << " is drawn";
            QChar c = all()[i];
            if (c == QChar(' ')) {
                // A neighbour's glyph may reach a pixel into the space.
                EXPECT_EQ(ink(r.adjusted(1, 0, -1, 0)), 0) << "a space at " << i;
                previous = QRect();
                continue;
            }
            EXPECT_GT(ink(r), 0) << "letter at " << i << " reverse " << reverse;
            ++letters;
            if (!previous.isNull() && c.script() == QChar::Script_Hebrew) {
                if (reverse) {
                    EXPECT_GE(r.left(), previous.right()) << i;
                } else {
                    EXPECT_LE(r.right(), previous.left() + 1) << i;
                }
            }
            previous = c.script() == QChar::Script_Hebrew ? r : QRect();
            QPoint centre = window_->client->mapToGlobal(r.center());
            EXPECT_EQ(text()->offsetAtPoint(centre), i);
        }
        EXPECT_GT(letters, 25);
        EXPECT_TRUE(box(all().size() - 3).isNull()) << "the lesson's end is not on the page";
        destroyWindow(window_);
        window_ = nullptr;
        processPendingEvents();
    }
}

TEST_F(Accessibility, ALessonChangeAndAScrollAreHeard) {
    start();
    dropEvents();
    ASSERT_TRUE(key(Key::Right));
    ASSERT_EQ(appState.Lesson, 34);
    auto* update = static_cast<const QAccessibleTextUpdateEvent*>(
        event(QAccessible::TextUpdated, window_->client));
    ASSERT_NE(update, nullptr) << "the new lesson's text is announced";
    EXPECT_TRUE(update->textInserted().contains(firstSentence(34)));
    EXPECT_TRUE(update->textRemoved().contains(firstSentence(33)));
    EXPECT_NE(event(QAccessible::NameChanged, window_->widget), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window_->widget)->text(QAccessible::Name),
              titleOf(34) + QString::fromUtf8(" – Versewell"));

    dropEvents();
    ASSERT_TRUE(key(Key::PageDown));
    ASSERT_GT(view()->topLine, 0);
    auto* caret = static_cast<const QAccessibleTextCursorEvent*>(
        event(QAccessible::TextCaretMoved, window_->client));
    ASSERT_NE(caret, nullptr) << "the page's scroll moves the caret";
    EXPECT_EQ(caret->cursorPosition(), text()->cursorPosition());
    int start = -1, end = -1;
    text()->textAtOffset(caret->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, caret->cursorPosition()) << "the caret is at the start of a line";
    QRect top = box(start);
    while (top.isNull() && start < end)
        top = box(++start);
    ASSERT_FALSE(top.isNull());
    EXPECT_LT(top.top(), view()->area.top + 2 * view()->lines[0].height)
        << "and that line is the page's top line";

    dropEvents();
    key(Key::Home);
    key(Key::Home);
    int moves = 0;
    for (const QAccessibleEvent* e : QTestAccessibility::events())
        moves += e->type() == QAccessible::TextCaretMoved;
    EXPECT_EQ(moves, 1) << "a page that did not move tells nothing";
    EXPECT_EQ(text()->cursorPosition(), 0);
}

TEST_F(Accessibility, ToolButtonsAreNamedByTheirTips) {
    start();
    int named = 0;
    for (QToolButton* button : appState.barWindow->widget->findChildren<QToolButton*>()) {
        if (!button->isVisible()) continue;
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
        EXPECT_FALSE(b->text(QAccessible::Name).isEmpty()) << button->objectName().toStdString();
        if (!button->toolTip().isEmpty() && button->menu() == nullptr) {
            EXPECT_EQ(b->text(QAccessible::Name), button->toolTip());
            EXPECT_EQ(b->text(QAccessible::Description), button->toolTip());
            ++named;
        }
    }
    EXPECT_EQ(named, 7);
}
} // namespace

namespace {
class AccessibleDialogs : public ScriptedDialogTest {
protected:
    void TearDown() override {
        ScriptedDialogTest::TearDown();
        dropEvents();
    }
};

// The name a screen reader hears for item `id` of `dialog`.
QString nameOf(WindowHandle dialog, int id) {
    return QAccessible::queryAccessibleInterface(dialogItem(dialog, id)->widget)
        ->text(QAccessible::Name);
}

// Items without a text of their own are named by the label before them or by their template.
TEST_F(AccessibleDialogs, ItemsAreNamed) {
    start();
    runScripted(
        115,
        [](WindowHandle dialog) {
            EXPECT_EQ(nameOf(dialog, SearchBoxId), QStringLiteral("Search"));
            EXPECT_EQ(nameOf(dialog, SearchExactId), QStringLiteral("Exact letters"));
            EXPECT_EQ(nameOf(dialog, SearchFindAllId), QStringLiteral("Find All"));
            int pictures = 0;
            for (QWidget* w : dialog->client->findChildren<QWidget*>())
                pictures += w->accessibleName() == QStringLiteral("Hebrew keyboard");
            EXPECT_EQ(pictures, 1);
            endDialog(dialog, 0);
        },
        [this] { return onCommand(window_, CmdSearch); });
    runScripted(
        105,
        [](WindowHandle dialog) {
            EXPECT_EQ(nameOf(dialog, FontFaceList), QStringLiteral("Font"));
            EXPECT_EQ(nameOf(dialog, FontSizeList), QStringLiteral("Size"));
            EXPECT_EQ(nameOf(dialog, FontPreview), QStringLiteral("Preview"));
            EXPECT_EQ(nameOf(dialog, FontBase1488), QStringLiteral("Letter base 5D0"));
            endDialog(dialog, 0);
        },
        [this] { return onCommand(window_, CmdFont); });
}
// The search keyboard's keys are buttons named by the letters they type, each where the picture
// draws it; pressing one types its letter as a tap on it does.
TEST_F(AccessibleDialogs, TheSearchKeyboardsKeysAreButtons) {
    start();
    appState.fontSpec.FontAsciiBase = LetterBaseUnicode;
    runScripted(
        115,
        [](WindowHandle dialog) {
            QWidget* picture = dialogItem(dialog, SearchKeyboardId)->widget;
            QAccessibleInterface* keyboard = QAccessible::queryAccessibleInterface(picture);
            EXPECT_EQ(keyboard->text(QAccessible::Name), QStringLiteral("Hebrew keyboard"));
            ASSERT_EQ(keyboard->childCount(), 28);
            QString letters;
            for (int i = 0; i < 28; ++i) {
                QAccessibleInterface* key = keyboard->child(i);
                ASSERT_NE(key, nullptr);
                EXPECT_EQ(key->role(), QAccessible::Button);
                EXPECT_EQ(keyboard->indexOfChild(key), i);
                QString name = key->text(QAccessible::Name);
                QPoint centre = picture->mapFromGlobal(key->rect().center());
                int position = keyboardPosition(centre.x(), centre.y());
                ASSERT_GE(position, 0) << i;
                EXPECT_EQ(keyboard->childAt(key->rect().center().x(), key->rect().center().y()),
                          key);
                if (position == 0) {
                    EXPECT_EQ(name, QStringLiteral("Space"));
                    continue;
                }
                EXPECT_EQ(name, QChar(char16_t(0x5D0 + kKeyboardLetters[position - 1] - 0x61)))
                    << "the key drawn at the centre of part " << i << " types its name";
                letters += name;
            }
            EXPECT_EQ(letters, QString::fromUtf8("אבגדהוזחטיכךלמםנןסעפףצץקרשת"));
            // Pressing alef, then bet, then the space bar.
            for (int i : {0, 1, 27})
                keyboard->child(i)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            char16_t typed[8] = {};
            getItemText(dialogItem(dialog, SearchBoxId), typed, 8);
            EXPECT_EQ(std::u16string(typed), u"אב ");
            endDialog(dialog, 0);
        },
        [this] { return onCommand(window_, CmdSearch); });
}

// The records the index shows when it opens, from the book's source: each "shown" line's title,
// and whether it is a heading.
struct ShownRecord {
    QString title;
    bool heading;
};
std::vector<ShownRecord> shownRecords() {
    std::ifstream in(sourceDir() + "/book/index.txt");
    std::vector<ShownRecord> records;
    for (std::string line; std::getline(in, line);) {
        size_t colon = line.find(" : ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        if (line.substr(0, colon).find(" shown") == std::string::npos) continue;
        records.push_back(
            {QString::fromStdString(line.substr(colon + 3)), line.rfind("heading", 0) == 0});
    }
    return records;
}

// The index is a list of the records it shows, named by their titles as written, the shown
// lesson's entry current, the heading closed until pressed; pressing an entry opens its lesson.
TEST_F(AccessibleDialogs, TheIndexIsAListOfItsRecords) {
    start();
    appState.Lesson = 5;
    runScripted(
        118,
        [](WindowHandle dialog) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog->client);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->role(), QAccessible::List);
            std::vector<ShownRecord> records = shownRecords();
            ASSERT_EQ(records.size(), 37u) << "36 entries and the heading";
            ASSERT_EQ(list->childCount(), int(records.size()));
            int heading = -1;
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface* row = list->child(i);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->role(), QAccessible::ListItem);
                EXPECT_EQ(row->text(QAccessible::Name), records[size_t(i)].title) << i;
                QAccessible::State state = row->state();
                EXPECT_EQ(bool(state.expandable), records[size_t(i)].heading) << i;
                EXPECT_EQ(bool(state.selected), i == 4) << "lesson 5 is current: " << i;
                if (records[size_t(i)].heading) {
                    heading = i;
                    EXPECT_TRUE(state.collapsed);
                }
                // A row on the page lies where it is drawn: its centre taps that record.
                if (!state.offscreen) {
                    QRect box = row->rect();
                    EXPECT_FALSE(box.isEmpty()) << i;
                    EXPECT_TRUE(dialog->client->rect().contains(
                        dialog->client->mapFromGlobal(box.center())))
                        << i;
                }
            }
            ASSERT_EQ(heading, 36);
            // The keyboard's mark is the focused row, and a screen reader hears it move.
            dropEvents();
            userPressesKey(dialog, Key::Left);
            userPressesKey(dialog, Key::Left);
            EXPECT_TRUE(list->child(1)->state().focused);
            EXPECT_FALSE(list->child(0)->state().focused);
            int focusEvents = 0;
            for (QAccessibleEvent* e : QTestAccessibility::events())
                focusEvents +=
                    e->type() == QAccessible::Focus && e->accessibleInterface() == list->child(1);
            EXPECT_EQ(focusEvents, 1);
            auto press = [&](int i) {
                list->child(i)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            };
            press(heading);
            EXPECT_TRUE(list->child(heading)->state().expanded);
            EXPECT_EQ(list->childCount(), 37 + 17) << "the heading's 17 entries are shown";
            EXPECT_EQ(list->child(heading + 1)->text(QAccessible::Name),
                      QString::fromUtf8("חירות ועבדות"));
            press(heading + 1); // lesson 37: the dialog closes choosing it
        },
        [this] { return onCommand(window_, CmdIndex); });
    EXPECT_EQ(appState.Lesson, 37);
}
} // namespace

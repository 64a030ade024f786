// Dialog items over Qt's widgets, and their operations: text, list boxes, edit boxes, check
// marks.
#include "platform/qt/dialog_items.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>

#include "platform/qt/qt_events.h"
#include "platform/qt/qt_translate.h"
#include "platform/qt/qt_window.h"

namespace {
// Shown before every line of a display-order box, so that Qt lays the line out left to right
// exactly as it is held.
constexpr char16_t kLeftToRightOverride = 0x202D;

// Passes a notification to the dialog's itemCommand handler, and does nothing unless liveEvents
// gives events that have one.
void command(PlatformWindow* dialog, int id, ItemNotification notification) {
    const WindowEvents* events = liveEvents(dialog);
    if (events && events->itemCommand) events->itemCommand(dialog, id, notification);
}

// Decides, for every text getter and setter below, whether the text passes through withMarks and
// withoutMarks.
bool displayOrder(const PlatformWindow* item) {
    return item->itemStyle & EditDisplayOrder;
}

// One mark goes at the start and one after each line break, so "ab\ncd" (5 units) is shown as
// mark, a, b, newline, mark, c, d (7 units); the reserve covers only the first mark, and longer
// results simply grow.
QString withMarks(const QString& text) {
    QString shown;
    shown.reserve(text.size() + 1);
    shown += QChar(kLeftToRightOverride);
    for (QChar c : text) {
        shown += c;
        if (c == QChar('\n')) shown += QChar(kLeftToRightOverride);
    }
    return shown;
}

QString withoutMarks(QString shown) {
    return shown.remove(QChar(kLeftToRightOverride));
}

// Positions in the held text and in the shown one (which has a mark before every line).
int shownPosition(const QString& held, int position) {
    // Counts the leading mark plus one for each line break before the position. With held "ab\ncd"
    // and position 4 ('d'), the break at 2 is counted, so marks is 2 and the result is 6, where
    // 'd' sits in the shown text.
    int marks = 1;
    for (int i = 0; i < position && i < held.size(); ++i)
        marks += held[i] == QChar('\n');
    return position + marks;
}

// Counts the units before the position that are not marks, inverting shownPosition: shown 6 in the
// example gives 4. A shown position just after a mark gives the same held position as the one
// before it (shown 4 and 5 both give 3).
int heldPosition(const QString& shown, int position) {
    int held = 0;
    for (int i = 0; i < position && i < shown.size(); ++i)
        held += shown[i] != QChar(kLeftToRightOverride);
    return held;
}

// A button the dialog draws itself, through its drawItem handler.
class OwnerDrawnButton : public QPushButton {
public:
    // Keeps the dialog and the item's id for the drawItem call; the button is flat and gives no
    // pressed look of its own.
    OwnerDrawnButton(PlatformWindow* dialog, int id, QWidget* parent)
        : QPushButton(parent), dialog_(dialog), id_(id) {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Each paint makes a fresh image surface the size of the button at its device pixel ratio and
    // hands it, with the whole button as the rectangle, to drawItem. The image is then copied onto
    // the button and the surface deleted. QPushButton's own painting is never called, so the text
    // and frame come only from the handler. If no surface can be made, nothing is drawn.
    void paintEvent(QPaintEvent*) override {
        QtImageDc* dc = makeImageDc(width(), height(), devicePixelRatioF());
        if (!dc) return;
        DrawItem item{id_, dc, Rect{0, 0, width(), height()}};
        const WindowEvents* events = liveEvents(dialog_);
        if (events && events->drawItem) events->drawItem(dialog_, item);
        QPainter p(this);
        p.drawImage(0, 0, dc->image);
        deleteDc(dc);
    }

private:
    PlatformWindow* dialog_;
    int id_;
};

// A multi-line edit box: Return is OK unless the box wants it, Tab moves on.
class MultiLineEdit : public QTextEdit {
public:
    // Rich text is refused so that pasted text stays plain, and Tab moves the focus instead of
    // being typed.
    MultiLineEdit(bool wantReturn, QWidget* parent) : QTextEdit(parent), wantReturn_(wantReturn) {
        setAcceptRichText(false);
        setTabChangesFocus(true);
    }
    // Most units of held text the box keeps, set by editLimitText; 0 or less means no limit. It is
    // enforced only when the text next changes.
    int limit = 0;

protected:
    // An ignored key goes on to the parent widgets, so Return reaches the dialog and is taken as
    // OK there.
    void keyPressEvent(QKeyEvent* e) override {
        if (!wantReturn_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            e->ignore();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }

private:
    bool wantReturn_;
};

// A single-line box unless EditMultiLine is set. EditRight wins over EditCenter. AlignAbsolute
// keeps left and right from being mirrored under a right-to-left layout.
QWidget* makeEdit(PlatformWindow* item, const DialogItemTemplate& t, QWidget* parent) {
    ItemStyle s = t.style;
    Qt::Alignment align = (s & EditRight)    ? Qt::AlignRight | Qt::AlignAbsolute
                          : (s & EditCenter) ? Qt::AlignHCenter
                                             : Qt::AlignLeft | Qt::AlignAbsolute;
    // The template text is used as it stands, not translated as label texts are; no text gives an
    // empty box.
    QString text = t.text ? QString::fromUtf16(t.text) : QString();
    if (!(s & EditMultiLine)) {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(align);
        if (s & EditRight) edit->setLayoutDirection(Qt::RightToLeft);
        edit->setFrame(s & ItemBorder);
        edit->setReadOnly(s & EditReadOnly);
        // In display order the text is shown with its marks; getItemText and editSelection take
        // them off again.
        edit->setText(displayOrder(item) ? withMarks(text) : text);
        return edit;
    }
    auto* edit = new MultiLineEdit(s & EditWantReturn, parent);
    // The alignment is set on the document's default option so that it holds for every paragraph,
    // including ones typed later.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(align);
    edit->document()->setDefaultTextOption(option);
    // Horizontal auto-scroll means no wrapping; otherwise lines wrap at the widget's width.
    edit->setLineWrapMode((s & EditAutoHScroll) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy((s & ItemVScroll) ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
    if (!(s & ItemBorder)) edit->setFrameShape(QFrame::NoFrame);
    edit->setReadOnly(s & EditReadOnly);
    edit->setPlainText(displayOrder(item) ? withMarks(text) : text);
    // The check runs on the held text, so marks never count toward the limit. With limit 5 and
    // held text "abcdefg", everything from position 5 is removed, leaving "abcde"; in display
    // order the cut is moved past the marks by shownPosition. The removal fires textChanged again,
    // which then finds the text within the limit and returns.
    QObject::connect(edit, &QTextEdit::textChanged, [edit, item]() {
        // Text past the limit is taken off again, as the box would not have taken it.
        QString held = withoutMarks(edit->toPlainText());
        if (edit->limit <= 0 || held.size() <= edit->limit) return;
        QTextCursor cut(edit->document());
        cut.setPosition(displayOrder(item) ? shownPosition(held, edit->limit) : edit->limit);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
    return edit;
}

// One row at most can be selected and there is never a horizontal scroll bar. Notifications are
// wired only for ListNotify, as SelectionChanged on a row change and DoubleClicked on a double
// click.
QWidget* makeList(PlatformWindow* dialog, PlatformWindow* item, const DialogItemTemplate& t,
                  QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((t.style & ItemVScroll) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!(t.style & ItemBorder)) list->setFrameShape(QFrame::NoFrame);
    if (t.style & ListNotify) {
        // Only the user's changes are told (the program's own are made with signals blocked).
        QObject::connect(list, &QListWidget::currentRowChanged, [dialog, item](int) {
            command(dialog, item->id, ItemNotification::SelectionChanged);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, [dialog, item](QListWidgetItem*) {
            command(dialog, item->id, ItemNotification::DoubleClicked);
        });
    }
    return list;
}

// The label text is translated. A check box reports each user click as Clicked.
QWidget* makeCheckable(PlatformWindow* dialog, PlatformWindow* item, const DialogItemTemplate& t,
                       QWidget* parent) {
    QString text = uiText("Dialogs", t.text);
    if (t.kind == DialogItemKind::CheckBox) {
        auto* box = new QCheckBox(text, parent);
        QObject::connect(box, &QCheckBox::clicked, [dialog, item]() {
            command(dialog, item->id, ItemNotification::Clicked);
        });
        return box;
    }
    auto* radio = new QRadioButton(text, parent);
    // The group is kept here, so that the program can also leave every button unchecked.
    radio->setAutoExclusive(false);
    // A user click unchecks every other item under the same parent with this radio group
    // (consecutive radio buttons share one, from makeItems) and then checks this one. clicked is
    // not emitted by setChecked, so setButtonCheck leaves the other buttons of the group alone.
    QObject::connect(radio, &QRadioButton::clicked, [dialog, item, radio]() {
        for (QWidget* child : radio->parentWidget()->findChildren<QWidget*>()) {
            PlatformWindow* other = windowOf(child);
            if (other && other != item && other->radioGroup == item->radioGroup)
                static_cast<QAbstractButton*>(child)->setChecked(false);
        }
        radio->setChecked(true);
        command(dialog, item->id, ItemNotification::Clicked);
    });
    return radio;
}

// Null for a null item or a widget that is not a list; the list operations below then return -1 or
// do nothing.
QListWidget* listOf(WindowHandle item) {
    return item ? qobject_cast<QListWidget*>(item->widget) : nullptr;
}
} // namespace

// Builds the widget for one template item under parent. Its size and place are set afterwards by
// the caller. A kind not handled here gets a plain, empty widget.
QWidget* makeDialogItem(PlatformWindow* dialog, PlatformWindow* item, const DialogItemTemplate& t,
                        QWidget* parent) {
    // The template's texts are shown translated; an owner-drawn button's is the program's own.
    QString text = t.kind == DialogItemKind::OwnerDrawButton
                       ? QString::fromUtf16(t.text ? t.text : u"")
                       : uiText("Dialogs", t.text);
    switch (t.kind) {
    case DialogItemKind::Static:
    case DialogItemKind::StaticImage: {
        auto* label = new QLabel(parent);
        if (t.kind == DialogItemKind::StaticImage) {
            // The bitmap is scaled to the parent's device pixel ratio and pinned to the top left;
            // makeItems sizes image items from their size hint.
            label->setPixmap(QPixmap::fromImage(
                atDeviceRatio(bitmapResource(t.bitmapId), parent->devicePixelRatioF())));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            label->setText(text);
            label->setTextFormat(Qt::PlainText);
            // StaticCenter wins over StaticRight when both are set.
            label->setAlignment((t.style & StaticCenter)  ? Qt::AlignHCenter
                                : (t.style & StaticRight) ? Qt::AlignRight | Qt::AlignAbsolute
                                                          : Qt::AlignLeft | Qt::AlignAbsolute);
        }
        // A tap on a static item is the dialog's own, at the dialog's coordinates.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    case DialogItemKind::OwnerDrawButton:
    case DialogItemKind::Button: {
        // An owner-drawn button gets its text after construction, so getItemText still returns it
        // even though only the drawItem handler paints. Both kinds report clicks under the item's
        // id.
        QPushButton* button = t.kind == DialogItemKind::Button
                                  ? new QPushButton(text, parent)
                                  : new OwnerDrawnButton(dialog, t.id, parent);
        if (t.kind == DialogItemKind::OwnerDrawButton) button->setText(text);
        QObject::connect(button, &QPushButton::clicked, [dialog, item]() {
            command(dialog, item->id, ItemNotification::Clicked);
        });
        return button;
    }
    case DialogItemKind::Edit:
        return makeEdit(item, t, parent);
    case DialogItemKind::ListBox:
        return makeList(dialog, item, t, parent);
    case DialogItemKind::CheckBox:
    case DialogItemKind::RadioButton:
        return makeCheckable(dialog, item, t, parent);
    }
    return new QWidget(parent);
}

// Only ever enlarges the item, never shrinks it. Static items, check boxes and radio buttons need
// their size hint, and buttons need their text width plus margins; other kinds are left as they
// are.
void growToText(PlatformWindow* item) {
    if (!item || item->kind != PlatformWindow::Item || !item->widget) return;
    QWidget* w = item->widget;
    QSize need;
    switch (item->itemKind) {
    case DialogItemKind::Static:
    case DialogItemKind::CheckBox:
    case DialogItemKind::RadioButton:
        need = w->sizeHint();
        break;
    case DialogItemKind::Button: {
        // The text and the button's margins; a style's minimum button width is no need.
        auto* button = static_cast<QPushButton*>(w);
        // The margin is counted on both sides of the text; the height is still the size hint's.
        int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                     w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        need = QSize(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin,
                     w->sizeHint().height());
        break;
    }
    default:
        return;
    }
    QRect box = w->geometry();
    int extra = need.width() - box.width();
    // A right-aligned static grows to the left and a centred one by half on each side. For
    // example, left 100, width 50 and need 80 give left 70 when right-aligned and left 85 when
    // centred. A left edge below 0 is clamped to 0, and the width is then set to the need, so the
    // right edge moves instead.
    if (extra > 0) {
        bool right = item->itemKind == DialogItemKind::Static && (item->itemStyle & StaticRight);
        bool centre = item->itemKind == DialogItemKind::Static && (item->itemStyle & StaticCenter);
        int left = right ? box.left() - extra : centre ? box.left() - extra / 2 : box.left();
        box.setLeft(std::max(0, left));
        box.setWidth(need.width());
    }
    if (need.height() > box.height()) box.setHeight(need.height());
    // The geometry is set only when it changed, so an unchanged item gets no resize.
    if (box != w->geometry()) w->setGeometry(box);
}

// Returns the units copied, at most capacity - 1, and always ends the buffer with a 0. Capacity 4
// and "hello" give "hel" and 3. A null item or capacity 0 or less returns 0 without writing. List
// boxes and other unmatched widgets give an empty text.
int getItemText(WindowHandle item, char16_t* text, int capacity) {
    if (!item || capacity <= 0) return 0;
    QString value;
    if (auto* label = qobject_cast<QLabel*>(item->widget))
        value = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(item->widget))
        value = button->text();
    else if (auto* line = qobject_cast<QLineEdit*>(item->widget))
        value = line->text();
    else if (auto* edit = qobject_cast<QTextEdit*>(item->widget))
        value = edit->toPlainText();
    if (displayOrder(item)) value = withoutMarks(value);
    std::u16string units = value.toStdU16String().substr(0, size_t(capacity - 1));
    std::copy(units.begin(), units.end(), text);
    text[units.size()] = 0;
    return int(units.size());
}

// The text is used as given, not translated, and a null text clears the item. Afterwards the item
// is grown to its text and the dialog refitted, so a longer text can widen the dialog.
void setItemText(WindowHandle item, const char16_t* text) {
    if (!item) return;
    QString value = text ? QString::fromUtf16(text) : QString();
    if (displayOrder(item)) value = withMarks(value);
    if (auto* label = qobject_cast<QLabel*>(item->widget))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(item->widget))
        button->setText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(item->widget))
        line->setText(value);
    else if (auto* edit = qobject_cast<QTextEdit*>(item->widget))
        edit->setPlainText(value);
    if (item->kind == PlatformWindow::Item) {
        growToText(item);
        fitDialogToItems(dialogOf(item));
    }
}

// Returns the index the string went in at. Sorted lists use a case-insensitive binary search for
// the first entry that sorts after the new one. Adding "banana" to "apple", "Banana", "cherry"
// compares with "Banana" (equal, so low becomes 2), then with "cherry" (after), and inserts at 2.
int listAddString(WindowHandle item, const char16_t* text) {
    QListWidget* list = listOf(item);
    if (!list || !text) return -1;
    QString value = QString::fromUtf16(text);
    int at = list->count();
    if (item->itemStyle & ListSort) {
        // After the last entry that does not sort after it, as equal strings keep their order.
        int low = 0, high = list->count();
        while (low < high) {
            int middle = (low + high) / 2;
            if (QString::compare(list->item(middle)->text(), value, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        at = low;
    }
    // With signals blocked, an insertion that moves the current row sends no SelectionChanged.
    list->blockSignals(true);
    list->insertItem(at, value);
    list->blockSignals(false);
    return at;
}

// Clears with signals blocked, so the lost selection is not reported to the dialog.
void listReset(WindowHandle item) {
    if (QListWidget* list = listOf(item)) {
        list->blockSignals(true);
        list->clear();
        list->blockSignals(false);
    }
}

// -1 marks an item that is not a list box.
int listCount(WindowHandle item) {
    QListWidget* list = listOf(item);
    return list ? list->count() : -1;
}

// An index in range becomes the current row and is scrolled into view; any other index clears the
// selection and returns -1. No notification is sent either way.
int listSetSelection(WindowHandle item, int index) {
    QListWidget* list = listOf(item);
    if (!list) return -1;
    list->blockSignals(true);
    int result = -1;
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
        list->scrollToItem(list->item(index));
        result = index;
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    list->blockSignals(false);
    return result;
}

// Reads the selected rows, not the current row, so a cleared selection gives -1.
int listSelection(WindowHandle item) {
    QListWidget* list = listOf(item);
    if (!list) return -1;
    QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Returns -1 for a non-list item, an index out of range or capacity 0 or less. Otherwise it copies
// at most capacity - 1 units, ends them with a 0 and returns their count.
int listItemText(WindowHandle item, int index, char16_t* text, int capacity) {
    QListWidget* list = listOf(item);
    if (!list || index < 0 || index >= list->count() || capacity <= 0) return -1;
    std::u16string units =
        list->item(index)->text().toStdU16String().substr(0, size_t(capacity - 1));
    std::copy(units.begin(), units.end(), text);
    text[units.size()] = 0;
    return int(units.size());
}

// Searches from the entry after `after`, wrapping round, case-insensitively; -1 or an out-of-range
// value starts at entry 0. With 5 entries and after 3, the order is 4, 0, 1, 2, 3. An empty list
// never enters the loop and gives -1.
int listFindPrefix(WindowHandle item, int after, const char16_t* prefix) {
    QListWidget* list = listOf(item);
    if (!list || !prefix) return -1;
    int n = list->count();
    if (after < -1 || after >= n) after = -1;
    QString wanted = QString::fromUtf16(prefix);
    for (int k = 1; k <= n; ++k) {
        int i = (after + k) % n;
        if (list->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

// For a single-line box, 0 or less means 32767 units. A multi-line box only stores the limit, so
// text already past it is cut at the next change.
void editLimitText(WindowHandle item, int units) {
    if (!item) return;
    if (auto* line = qobject_cast<QLineEdit*>(item->widget)) {
        line->setMaxLength(units > 0 ? units : 32767);
    } else if (auto* edit = dynamic_cast<MultiLineEdit*>(item->widget)) {
        edit->limit = units;
    }
}

// Positions are in held units. A negative start removes the selection. A negative end, or one past
// the text, means the end of the text, and start is capped at the text's length. In display order
// both are then moved past the marks, so held 1 to 4 in "ab\ncd" selects shown 2 to 6.
void editSetSelection(WindowHandle item, int start, int end) {
    if (!item) return;
    if (auto* line = qobject_cast<QLineEdit*>(item->widget)) {
        QString held = displayOrder(item) ? withoutMarks(line->text()) : line->text();
        int n = int(held.size());
        if (start < 0) {
            line->deselect();
            return;
        }
        if (end < 0 || end > n) end = n;
        if (start > n) start = n;
        if (displayOrder(item)) {
            start = shownPosition(held, start);
            end = shownPosition(held, end);
        }
        // Equal positions only place the cursor; otherwise the selection runs from start for end -
        // start units.
        if (start == end)
            line->setCursorPosition(start);
        else
            line->setSelection(start, end - start);
    } else if (auto* edit = qobject_cast<QTextEdit*>(item->widget)) {
        QString held = withoutMarks(edit->toPlainText());
        int n = int(held.size());
        QTextCursor cursor = edit->textCursor();
        if (start < 0) {
            cursor.clearSelection();
        } else {
            if (end < 0 || end > n) end = n;
            if (start > n) start = n;
            if (displayOrder(item)) {
                start = shownPosition(held, start);
                end = shownPosition(held, end);
            }
            // The anchor goes at start and the cursor at end, so the cursor ends at end.
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        edit->setTextCursor(cursor);
    }
}

// Reports held positions. With no selection both are the cursor position, a non-edit item gives 0
// and 0, and a null out pointer is skipped.
void editSelection(WindowHandle item, int* start, int* end) {
    int s = 0, e = 0;
    if (auto* line = item ? qobject_cast<QLineEdit*>(item->widget) : nullptr) {
        if (line->hasSelectedText()) {
            s = line->selectionStart();
            e = line->selectionEnd();
        } else {
            s = e = line->cursorPosition();
        }
        if (displayOrder(item)) {
            s = heldPosition(line->text(), s);
            e = heldPosition(line->text(), e);
        }
    } else if (auto* edit = item ? qobject_cast<QTextEdit*>(item->widget) : nullptr) {
        QTextCursor cursor = edit->textCursor();
        s = cursor.selectionStart();
        e = cursor.selectionEnd();
        if (displayOrder(item)) {
            s = heldPosition(edit->toPlainText(), s);
            e = heldPosition(edit->toPlainText(), e);
        }
    }
    if (start) *start = s;
    if (end) *end = e;
}

// Undoable text goes in through insert, which replaces the selection as typing would.
void editReplaceSelection(WindowHandle item, const char16_t* text, bool undoable) {
    if (!item || !text) return;
    QString value = QString::fromUtf16(text);
    if (auto* line = qobject_cast<QLineEdit*>(item->widget)) {
        if (undoable) {
            line->insert(value);
            return;
        }
        // Otherwise the text is rebuilt around the selection or cursor, cut to the maximum length,
        // and set. The cursor goes after the inserted text but not past the end: "hello" with the
        // cursor at 2, "XY" and a maximum of 6 gives "heXYll" with the cursor at 4.
        int s = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        int e = line->hasSelectedText() ? line->selectionEnd() : s;
        QString after = line->text().left(s) + value + line->text().mid(e);
        after.truncate(line->maxLength());
        line->setText(after);
        line->setCursorPosition(std::min<int>(s + int(value.size()), int(after.size())));
    } else if (auto* edit = qobject_cast<QTextEdit*>(item->widget)) {
        // Undo is turned off around the insertion so that it is not recorded; the limit handler
        // still runs on the change.
        if (!undoable) edit->setUndoRedoEnabled(false);
        edit->textCursor().insertText(value);
        if (!undoable) edit->setUndoRedoEnabled(true);
    }
}

// Returns 1 when an undo step was available and taken, and 0 otherwise, including for items that
// are not edit boxes.
int editUndo(WindowHandle item) {
    if (auto* line = item ? qobject_cast<QLineEdit*>(item->widget) : nullptr) {
        if (!line->isUndoAvailable()) return 0;
        line->undo();
        return 1;
    }
    if (auto* edit = item ? qobject_cast<QTextEdit*>(item->widget) : nullptr) {
        if (!edit->document()->isUndoAvailable()) return 0;
        edit->undo();
        return 1;
    }
    return 0;
}

// Only check boxes and radio buttons are affected, and any nonzero value checks them. No Clicked
// is sent and no other radio button is unchecked.
void setButtonCheck(WindowHandle item, int checked) {
    auto* button = item ? qobject_cast<QAbstractButton*>(item->widget) : nullptr;
    if (button && button->isCheckable()) button->setChecked(checked != 0);
}

// 1 only for a checkable button that is checked; every other item gives 0.
int buttonCheck(WindowHandle item) {
    auto* button = item ? qobject_cast<QAbstractButton*>(item->widget) : nullptr;
    return button && button->isCheckable() && button->isChecked() ? 1 : 0;
}

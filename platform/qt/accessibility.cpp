// The reading surface and its frame as Qt's accessible objects: the surface is a read-only text
// (the window's AccessibleText answers), the frame is named after what it shows. Qt's
// accessibility bridge (AT-SPI on Linux) asks the factory for them only while a screen reader
// listens.
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <vector>

#include "platform/qt/qt_translate.h"
#include "platform/qt/qt_window.h"

namespace {
// Callers check accessibleText before calling; a null name gives an empty string.
QString nameOf(PlatformWindow* window) {
    const char16_t* name = window->accessibleText->name(window);
    return name ? QString::fromUtf16(name) : QString();
}

// The frame's accessible name is the window's own answer when that is non-empty; otherwise Qt's
// usual text for the widget stands.
class FrameAccessible : public QAccessibleWidget {
public:
    FrameAccessible(QWidget* widget, PlatformWindow* window)
        : QAccessibleWidget(widget, QAccessible::Window), window_(window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && window_->accessibleText) {
            QString name = nameOf(window_);
            if (!name.isEmpty()) return name;
        }
        return QAccessibleWidget::text(t);
    }

private:
    PlatformWindow* window_;
};

// The reading surface as a read-only, multi-line text: the selection and cursor setters do nothing
// and no selection is ever reported.
class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    PageAccessible(QWidget* widget, PlatformWindow* window)
        : QAccessibleWidget(widget, QAccessible::EditableText), window_(window) {}

    // Qt's bridge finds the text methods only through this cast.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.editable = false;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && answers()) return nameOf(window_);
        return QAccessibleWidget::text(t);
    }

    // The text, and each of its questions, from the window's answers.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // With no answers (window gone or none installed) the caret is at 0.
    int cursorPosition() const override {
        return answers() ? window_->accessibleText->caret(window_) : 0;
    }
    void setCursorPosition(int) override {}
    // Clamps to the text: with 10 units, text(8, 20) gives units 8 and 9; a negative end means to
    // the end of the text.
    QString text(int start, int end) const override {
        const QString& all = whole();
        start = qBound(0, start, int(all.size()));
        end = end < 0 ? int(all.size()) : qBound(start, end, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(whole().size()); }
    // The window answers in client pixels; the box is moved to screen coordinates, as Qt expects,
    // and an empty rectangle means no box.
    QRect characterRect(int offset) const override {
        Rect box{};
        if (!answers() || !window_->accessibleText->characterBox(window_, offset, &box))
            return QRect();
        QPoint topLeft = widget()->mapToGlobal(QPoint(box.left, box.top));
        return QRect(topLeft, QSize(box.right - box.left, box.bottom - box.top));
    }
    // The reverse of characterRect: the screen point is mapped into the surface's own coordinates
    // before asking the window.
    int offsetAtPoint(const QPoint& point) const override {
        if (!answers()) return -1;
        QPoint at = widget()->mapFromGlobal(point);
        return window_->accessibleText->offsetAt(window_, Point{at.x(), at.y()});
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run with no attributes.
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        (void)offset;
        return QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return piece(offset, type, start, end);
    }
    // Finds the piece holding `offset`, then the piece holding the unit just before its start. In
    // "ab cd", the word at 3 is [3, 5) and the one before it is piece(2), [0, 3) "ab ". A piece
    // starting at 0 has nothing before it.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        int s = 0, e = 0;
        piece(offset, type, &s, &e);
        if (s <= 0) {
            *start = *end = -1;
            return QString();
        }
        return piece(s - 1, type, start, end);
    }
    // The next piece starts where the current one ends; a piece reaching the end of the text has
    // none after it.
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        int s = 0, e = 0;
        piece(offset, type, &s, &e);
        if (e >= characterCount()) {
            *start = *end = -1;
            return QString();
        }
        return piece(e, type, start, end);
    }

private:
    // Every answer is guarded by this: the window may be destroyed while Qt still holds this
    // object.
    bool answers() const { return !window_->destroyed && window_->accessibleText; }

    // The whole text, kept while its version holds.
    const QString& whole() const {
        // The text is fetched again only when the window's version differs from the cached one.
        // Version 0 means no text and is never cached, so each call then refetches and clears.
        uintptr_t version = answers() ? window_->accessibleText->version(window_) : 0;
        if (version != version_ || !version) {
            text_.clear();
            int length = 0;
            const char16_t* units =
                version ? window_->accessibleText->text(window_, &length) : nullptr;
            if (units) text_ = QString::fromUtf16(units, length);
            version_ = version;
        }
        return text_;
    }

    // The piece of `type` that holds `offset`: a character, a word with the spaces after it,
    // a sentence, a line as the page breaks it, a paragraph (a line of the text up to its line
    // end), or all. [-1, -1) outside the text.
    QString piece(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        // All offsets are UTF-16 units of the cached text.
        const QString& all = whole();
        int n = int(all.size());
        *start = *end = -1;
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = n;
            return all;
        }
        if (offset < 0 || offset >= n) return QString();
        int s = offset, e = offset + 1;
        switch (type) {
        case QAccessible::CharBoundary:
            findItem(QTextBoundaryFinder::Grapheme, all, offset, &s, &e);
            break;
        case QAccessible::WordBoundary:
            findItem(QTextBoundaryFinder::Word, all, offset, &s, &e);
            break;
        case QAccessible::SentenceBoundary:
            findItem(QTextBoundaryFinder::Sentence, all, offset, &s, &e);
            break;
        case QAccessible::ParagraphBoundary:
            // A paragraph runs from just after the previous '\n' to just after the next one. In
            // "ab\ncd" at offset 4, the '\n' at 2 gives s = 3 and no further '\n' gives e = 5.
            s = offset > 0 ? int(all.lastIndexOf(QChar('\n'), offset - 1)) + 1 : 0;
            e = all.indexOf(QChar('\n'), offset);
            e = e < 0 ? n : e + 1;
            break;
        case QAccessible::LineBoundary:
            // The page's own line breaking decides lines; when the window does not know the line,
            // the answer is empty with [-1, -1).
            if (!window_->accessibleText->lineAt(window_, offset, &s, &e)) return QString();
            break;
        // Any other boundary type gets the single unit at `offset`.
        default:
            break;
        }
        *start = s;
        *end = e;
        return all.mid(s, e - s);
    }

    // The item of `kind` around `offset` from the start of one to the start of the next, so
    // that a word takes the spaces after it (as a screen reader steps from word to word).
    static void findItem(QTextBoundaryFinder::BoundaryType kind, const QString& all, int offset,
                         int* start, int* end) {
        // Starts one past `offset` and steps back. For words only boundaries that start an item
        // count, so a word runs on to the next word's start: in "ab cd", offset 1 gives start 0,
        // skips the boundary at 2 (a word end) and ends at 3, "ab ". Other kinds take every
        // boundary.
        QTextBoundaryFinder finder(kind, all);
        bool words = kind == QTextBoundaryFinder::Word;
        auto isStart = [&] {
            return !words || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
        };
        finder.setPosition(offset + 1);
        do {
            finder.toPreviousBoundary();
        } while (finder.position() > 0 && !isStart());
        *start = int(qMax<qsizetype>(0, finder.position()));
        finder.setPosition(*start);
        do {
            finder.toNextBoundary();
        } while (finder.position() >= 0 && finder.position() < all.size() && !isStart());
        *end = finder.position() < 0 ? int(all.size()) : int(finder.position());
    }

    PlatformWindow* window_;
    // Mutable because the const text methods fill the cache through whole().
    mutable uintptr_t version_ = 0;
    mutable QString text_;
};

// The widget that shows a window's parts: an item's own, a dialog's client area.
QWidget* partsWidget(const PlatformWindow* window) {
    // A dialog's parts are on its client area, an item's on its own widget; rectangles of parts
    // are mapped from this widget.
    return window->kind == PlatformWindow::Dialog ? window->client : window->widget;
}

// One part of an item (a key of the keyboard's picture): a button a screen reader can press;
// or a row of a list a dialog draws.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(QAccessibleInterface* parent, PlatformWindow* item, int part)
        : parent_(parent), item_(item), part_(part) {}
    // A part stays registered with Qt after its item is destroyed or loses its parts; after that
    // it answers empty.
    bool isValid() const override { return !item_->destroyed && item_->accessibleParts; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return QString();
        // Zeroed so an answer that writes nothing gives an empty name; the name goes through
        // uiText under "Dialogs".
        char16_t name[256] = {};
        item_->accessibleParts->name(owner(), part_, name, 256);
        return uiText("Dialogs", name);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return QRect();
        Rect b = item_->accessibleParts->box(owner(), part_);
        // Part boxes are in the parts widget's pixels and are mapped to the screen, which makes
        // childAt's test work in screen coordinates.
        QPoint topLeft = partsWidget(item_)->mapToGlobal(QPoint(b.left, b.top));
        return QRect(topLeft, QSize(b.right - b.left, b.bottom - b.top));
    }
    QAccessible::Role role() const override {
        return rows() ? QAccessible::ListItem : QAccessible::Button;
    }
    // Buttons report only whether they are visible; list rows also map their flags: RowCurrent to
    // selected, RowMarked to focused, and RowHeading with RowOpen to expanded or collapsed. A row
    // whose box has no width counts as offscreen.
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !isValid() || !partsWidget(item_)->isVisible();
        if (s.invisible || !rows()) return s;
        unsigned row = item_->accessibleParts->rowState(owner(), part_);
        Rect b = item_->accessibleParts->box(owner(), part_);
        s.offscreen = b.right <= b.left;
        s.selectable = true;
        s.selected = (row & RowCurrent) != 0;
        s.expandable = (row & RowHeading) != 0;
        s.expanded = (row & RowHeading) && (row & RowOpen);
        s.collapsed = (row & RowHeading) && !(row & RowOpen);
        s.focusable = true;
        s.focused = (row & RowMarked) != 0;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    // Each part offers one action, press, passed on to the parts' press answer.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && isValid()) item_->accessibleParts->press(owner(), part_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The window the parts' answers are asked of: an item's dialog, or the dialog itself.
    WindowHandle owner() const {
        // A dialog answers for its own rows; an item's answers are asked of the dialog that owns
        // it.
        return item_->kind == PlatformWindow::Dialog ? item_ : item_->owner;
    }
    bool rows() const { return item_->accessibleParts && item_->accessibleParts->rowState; }

    QAccessibleInterface* parent_;
    PlatformWindow* item_;
    int part_;
};

// An item made of parts: a group of buttons, made as a screen reader asks for them.
class PartsAccessible : public QAccessibleWidget {
public:
    // Dereferences accessibleParts, so it is built only once parts are set; rows make it a list,
    // otherwise a group of buttons.
    PartsAccessible(QWidget* widget, PlatformWindow* item)
        : QAccessibleWidget(widget, item->accessibleParts->rowState ? QAccessible::List
                                                                    : QAccessible::Grouping),
          item_(item) {}
    // Unregisters the parts this object made; Qt owns them once registered.
    ~PartsAccessible() override {
        for (QAccessible::Id id : parts_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override {
        if (!item_->accessibleParts) return 0;
        return item_->accessibleParts->count(item_->kind == PlatformWindow::Dialog ? item_
                                                                                   : item_->owner);
    }
    // Parts are made on first request and remembered by their Qt id, with 0 marking one not made
    // yet; the cache grows to the highest index asked for.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (size_t(index) >= parts_.size()) parts_.resize(size_t(index) + 1, 0);
        QAccessible::Id& id = parts_[size_t(index)];
        if (!id) {
            auto* self = const_cast<PartsAccessible*>(this);
            id = QAccessible::registerAccessibleInterface(new PartAccessible(self, item_, index));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Only parts already made are searched, so -1 also covers a part not yet asked for.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (parts_[i] && QAccessible::accessibleInterface(parts_[i]) == child) return int(i);
        }
        return -1;
    }
    // Tests each part in turn against the screen point, making any part not made yet.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* part = child(i);
            if (part->rect().contains(x, y)) return part;
        }
        return nullptr;
    }

private:
    PlatformWindow* item_;
    mutable std::vector<QAccessible::Id> parts_;
};

// Qt's factory: the parts widget of an item or dialog with parts gets the group, the main window's
// client the page and its widget the frame; any other widget gets null, leaving it to Qt's own
// objects.
QAccessibleInterface* readerAccessible(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    PlatformWindow* window = windowOf(widget);
    if (window && window->accessibleParts &&
        (window->kind == PlatformWindow::Item || window->kind == PlatformWindow::Dialog) &&
        widget == partsWidget(window))
        return new PartsAccessible(widget, window);
    if (!window || window->kind != PlatformWindow::Main || !window->accessibleText) return nullptr;
    if (widget == window->client) return new PageAccessible(widget, window);
    if (widget == window->widget) return new FrameAccessible(widget, window);
    return nullptr;
}
} // namespace

void installReaderAccessibility() {
    QAccessible::installFactory(readerAccessible);
}

// Only items and dialogs that have a parts widget take parts, and setting the same table again
// does nothing.
void setAccessibleParts(WindowHandle item, const AccessibleParts* parts) {
    if (!item || (item->kind != PlatformWindow::Item && item->kind != PlatformWindow::Dialog) ||
        item->accessibleParts == parts || !partsWidget(item))
        return;
    item->accessibleParts = parts;
    // Qt keeps the object it made for the widget (naming it made one): the next question gets
    // one with the parts, or without them.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(partsWidget(item)))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Resetting the told text, version and caret makes the next accessibleTextMoved compare against an
// empty text and always report the caret.
void setAccessibleText(WindowHandle window, const AccessibleText* text) {
    if (!window || window->kind != PlatformWindow::Main) return;
    window->accessibleText = text;
    window->accessibleVersion = 0;
    window->accessibleTextTold.clear();
    window->accessibleCaret = -1;
}

// Does nothing unless a screen reader listens. A new version sends the change from the text told
// before to the current one and a name change on the frame; the caret memory is then reset so a
// cursor event always follows a text change.
void accessibleTextMoved(WindowHandle window) {
    if (!window || window->destroyed || !window->accessibleText || !QAccessible::isActive()) return;
    const AccessibleText* t = window->accessibleText;
    uintptr_t version = t->version(window);
    if (version != window->accessibleVersion) {
        int length = 0;
        const char16_t* units = version ? t->text(window, &length) : nullptr;
        QString now = units ? QString::fromUtf16(units, length) : QString();
        QAccessibleTextUpdateEvent update(window->client, 0, window->accessibleTextTold, now);
        QAccessible::updateAccessibility(&update);
        QAccessibleEvent named(window->widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        window->accessibleTextTold = now;
        window->accessibleVersion = version;
        window->accessibleCaret = -1;
    }
    int caret = t->caret(window);
    if (caret != window->accessibleCaret) {
        QAccessibleTextCursorEvent moved(window->client, caret);
        QAccessible::updateAccessibility(&moved);
        window->accessibleCaret = caret;
    }
}

// Asking Qt for the parts widget's object may make it through the factory; a part index outside
// the count gives no child and no event.
void accessiblePartFocused(WindowHandle window, int part) {
    if (!window || !window->accessibleParts || !QAccessible::isActive()) return;
    QAccessibleInterface* parts = QAccessible::queryAccessibleInterface(partsWidget(window));
    QAccessibleInterface* child = parts ? parts->child(part) : nullptr;
    if (!child) return;
    QAccessibleEvent focus(child, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

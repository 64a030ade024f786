#include "dialogs/choose_section.h"

#include "content/book_constants.h"
#include "content/index_records.h"
#include "content/resource.h"
#include "dialogs/bookmarks.h"
#include "dialogs/dialog_setup.h"
#include "dialogs/outline_list.h"
#include "platform/accessibility.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/memory.h"
#include "resources/dialogs.h"
#include "view/letters.h"
#include "view/page_colours.h"

namespace {
// The client area less the scroll bar along its right edge.
Rect listArea(int width, int height) {
    return Rect{0, 0, width - systemMetric(Metric::ScrollBarWidth), height};
}

// Frames the marked record where the page shows it, in the body text's colour.
void drawKeyMark(const SectionDialogState& s) {
    Rect box{};
    if (s.keyMark < 0 || !s.list || !OutlineList_RecordBox(s.list, s.keyMark, &box)) return;
    PenHandle pen = createSolidPen(1, pageColours().body);
    PenHandle oldPen = selectPen(s.dc, pen);
    BrushHandle oldBrush = selectBrush(s.dc, getStockBrush(HollowBrush));
    drawRectangle(s.dc, Rect{box.left - 2, box.top, box.right + 2, box.bottom});
    selectBrush(s.dc, oldBrush);
    selectPen(s.dc, oldPen);
    if (pen) deletePen(pen);
}

void paintList(const SectionDialogState& s) {
    OutlineList_Paint(s.list, 1);
    drawKeyMark(s);
}

// Moves the keyboard mark one record down (step 1) or up (-1) among those shown; the first
// move marks the top record of the page. The page scrolls to show the marked record.
void moveKeyMark(SectionDialogState& s, int step) {
    OutlineList* list = s.list;
    if (!list || !list->rows) return;
    int mark = s.keyMark;
    if (mark < 0 || !(list->rows[mark].sectionStyle & SectionShown)) {
        Rect box{};
        mark = OutlineList_NextShownRecord(list, -1);
        while (mark >= 0 && !OutlineList_RecordBox(list, mark, &box))
            mark = OutlineList_NextShownRecord(list, mark);
    } else if (step > 0) {
        int next = OutlineList_NextShownRecord(list, mark);
        if (next >= 0) mark = next;
    } else {
        int previous = -1;
        for (int r = OutlineList_NextShownRecord(list, -1); r >= 0 && r < mark;
             r = OutlineList_NextShownRecord(list, r))
            previous = r;
        if (previous >= 0) mark = previous;
    }
    if (mark < 0) return;
    s.keyMark = mark;
    // Scrolled a row at a time towards it until the page shows it whole.
    Rect box{};
    for (int tries = 0; tries < list->rowCount && !OutlineList_RecordBox(list, mark, &box);
         ++tries) {
        int before = list->topRow;
        OutlineList_ScrollBy(list, step > 0 ? 1 : -1);
        if (list->topRow == before) break;
    }
    paintList(s);
    UpdateSectionScrollBar(s);
    int part = 0;
    for (int r = OutlineList_NextShownRecord(list, -1); r >= 0 && r < mark;
         r = OutlineList_NextShownRecord(list, r))
        ++part;
    accessiblePartFocused(s.dialog, part);
}

// Return with a mark: the marked entry's lesson chosen (true), or its heading opened or
// closed (false: the dialog stays).
bool chooseMarked(SectionDialogState& s) {
    const OutlineRow& r = s.list->rows[s.keyMark];
    if (r.sectionValue & SectionEntry) {
        s.chosenLesson = uint16_t(r.sectionValue & SectionNumberMask);
        return true;
    }
    OutlineList_Toggle(s.list, s.keyMark);
    paintList(s);
    UpdateSectionScrollBar(s);
    return false;
}

void onScroll(WindowHandle dialog, ScrollRequest request, int position) {
    SectionDialogState& s = sectionState(dialog);
    OutlineList* list = s.list;
    if (!list) return;
    int step = scrollDelta(request, position, list->topRow, list->rowsPainted);
    if (!step) return;
    OutlineList_ScrollBy(list, step);
    drawKeyMark(s);
    UpdateSectionScrollBar(s);
}

void onSize(WindowHandle dialog, int width, int height) {
    SectionDialogState& s = sectionState(dialog);
    s.listRect = listArea(width, height);
    OutlineList* list = s.list;
    if (!list) return;
    // The rows are made again: the mark's row would be another record's.
    s.keyMark = -1;
    uint16_t* saved = OutlineList_SaveOpenState(list);
    // The outline leaves room for the scroll bar, as it does when it is made.
    OutlineList_Resize(list, s.listRect.right, height);
    OutlineList_RestoreOpenState(list, saved);
    plainFree(saved);
    if (list->maxTopRow == 0) list->topRow = 0;
    paintList(s);
    UpdateSectionScrollBar(s);
}

// The outline for a screen reader: a list of the records shown, each named by its title,
// headings open or closed, the shown lesson's entry current; pressing one is a tap on it.
int recordRow(const OutlineList* list, int part) {
    int row = OutlineList_NextShownRecord(list, -1);
    for (int i = 0; i < part && row >= 0; ++i)
        row = OutlineList_NextShownRecord(list, row);
    return row;
}
int recordCount(WindowHandle dialog) {
    const OutlineList* list = sectionState(dialog).list;
    int n = 0;
    for (int row = OutlineList_NextShownRecord(list, -1); row >= 0;
         row = OutlineList_NextShownRecord(list, row))
        ++n;
    return n;
}
void recordName(WindowHandle dialog, int part, char16_t* name, int capacity) {
    const OutlineList* list = sectionState(dialog).list;
    int row = recordRow(list, part);
    name[0] = 0;
    if (row < 0) return;
    const uint8_t* title = nullptr;
    int n = OutlineList_RecordTitle(list, row, &title);
    // The title is stored in display order: turned round, it reads as written.
    char16_t* units = convertRun(title, n, LetterBaseUnicode, true, nullptr);
    if (!units) return;
    int i = 0;
    for (; i + 1 < capacity && units[i]; ++i)
        name[i] = units[i];
    name[i] = 0;
    plainFree(units);
}
Rect recordBox(WindowHandle dialog, int part) {
    const OutlineList* list = sectionState(dialog).list;
    Rect box{};
    int row = recordRow(list, part);
    if (row < 0 || !OutlineList_RecordBox(list, row, &box)) return Rect{};
    return box;
}
unsigned recordState(WindowHandle dialog, int part) {
    const SectionDialogState& s = sectionState(dialog);
    int row = recordRow(s.list, part);
    if (row < 0) return 0;
    const OutlineRow& r = s.list->rows[row];
    unsigned marked = row == s.keyMark ? unsigned(RowMarked) : 0u;
    if (r.sectionValue & SectionHeading)
        return RowHeading | ((r.sectionStyle & SectionOpen) ? unsigned(RowOpen) : 0u) | marked;
    bool current =
        (r.sectionValue & SectionEntry) && (r.sectionValue & SectionNumberMask) == s.chosenLesson;
    return (current ? unsigned(RowCurrent) : 0u) | marked;
}
void pressRecord(WindowHandle dialog, int part) {
    SectionDialogState& s = sectionState(dialog);
    int row = recordRow(s.list, part);
    if (row < 0) return;
    const OutlineRow& r = s.list->rows[row];
    if (r.sectionValue & SectionEntry) {
        s.chosenLesson = uint16_t(r.sectionValue & SectionNumberMask);
        endDialog(dialog, DialogOk);
    } else if (r.sectionValue & SectionHeading) {
        OutlineList_Toggle(s.list, row);
        UpdateSectionScrollBar(s);
    }
}
const AccessibleParts kSectionRecords = {recordCount, recordName, recordBox, pressRecord,
                                         recordState};

void onCreated(WindowHandle dialog) {
    SectionDialogState& s = sectionState(dialog);
    s.dialog = dialog;
    s.dc = getWindowDc(dialog);
    Rect client = clientRect(dialog);
    s.listRect = listArea(client.right, client.bottom);
    BuildSectionList(s);
    setAccessibleParts(dialog, &kSectionRecords);
    SetupFullScreenDialog(dialog, ShellDialogFullScreen);
}

void onPaint(WindowHandle dialog) {
    paintList(sectionState(dialog));
}

bool onEraseBackground(WindowHandle dialog, DcHandle dc) {
    const Rect& r = sectionState(dialog).listRect;
    fillPaper(dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
    invalidateWindow(dialog, &r, false);
    return true;
}

bool onKey(WindowHandle dialog, Key key, KeyModifiers) {
    SectionDialogState& s = sectionState(dialog);
    switch (key) {
    case Key::PageUp:
    case Key::Up:
        OutlineList_ScrollBy(s.list, -1);
        break;
    case Key::PageDown:
    case Key::Down:
        OutlineList_ScrollBy(s.list, 1);
        break;
    // Hebrew reads from right to left: Left goes on to the next record, Right back.
    case Key::Left:
        moveKeyMark(s, 1);
        return true;
    case Key::Right:
        moveKeyMark(s, -1);
        return true;
    default:
        return false;
    }
    drawKeyMark(s);
    UpdateSectionScrollBar(s);
    return true;
}

void onItemCommand(WindowHandle dialog, int item, ItemNotification) {
    SectionDialogState& s = sectionState(dialog);
    if (item == DialogCancel) s.chosenLesson = 0;
    // A mark on a record a closed heading has hidden since is no mark.
    bool marked = s.keyMark >= 0 && s.list && s.keyMark < s.list->rowCount &&
                  (s.list->rows[s.keyMark].sectionStyle & SectionShown);
    if (item == DialogOk && marked && !chooseMarked(s)) return;
    if (item == DialogOk || item == DialogCancel) endDialog(dialog, item);
}

void onTap(WindowHandle dialog, Point at) {
    SectionDialogState& s = sectionState(dialog);
    // The pointer takes over from the keyboard: the mark goes.
    if (s.keyMark >= 0) {
        s.keyMark = -1;
        paintList(s);
    }
    int32_t r = OutlineList_HitTest(s.list, at.x, at.y);
    if (r > 0) {
        s.chosenLesson = uint16_t(r);
        endDialog(dialog, DialogOk);
    } else if (r < 0) {
        UpdateSectionScrollBar(s);
    }
}

void onDestroyed(WindowHandle dialog) {
    setAccessibleParts(dialog, nullptr);
    SectionDialogState& s = sectionState(dialog);
    releaseWindowDc(dialog, s.dc);
    OutlineList_Destroy(s.list, 1);
    s.list = nullptr;
}
} // namespace

// The desktop has no shell task bar to hide when the dialog is activated: in full-screen mode
// the reader's own window already covers the screen.
const WindowEvents kChooseSectionEvents = {
    .created = onCreated,
    .destroyed = onDestroyed,
    .size = onSize,
    .paint = onPaint,
    .eraseBackground = onEraseBackground,
    .key = onKey,
    .tap = onTap,
    .scroll = onScroll,
    .itemCommand = onItemCommand,
};

SectionDialogState& sectionState(WindowHandle dialog) {
    return *static_cast<SectionDialogState*>(dialogState(dialog));
}

void UpdateSectionScrollBar(const SectionDialogState& s) {
    OutlineList* list = s.list;
    if (!list) {
        setScrollRange(s.dialog, 0, 0, 0, true);
        return;
    }
    setScrollRange(s.dialog, 0, list->maxTopRow, list->topRow, true);
}

void BuildSectionList(SectionDialogState& s) {
    uint8_t* indexText = withBookmarkGroup(LoadBookResource(kIndexBookNumber, nullptr));
    s.list = OutlineList_Create(s.dc, &s.listRect, s.fontSpec, 100);
    if (!s.list) {
        plainFree(indexText);
        return;
    }
    OutlineList_Build(s.list, indexText, 0);
    // An index the list did not take (empty, malformed, no memory) is freed here.
    if (s.list->indexText != indexText) plainFree(indexText);
    OutlineList_RevealLesson(s.list, s.chosenLesson);
    UpdateSectionScrollBar(s);
}

uint16_t ChooseSection(InstanceHandle, WindowHandle parent, uint16_t currentLesson,
                       const FontSpec* fontSpec) {
    SectionDialogState s{};
    s.chosenLesson = currentLesson;
    s.fontSpec = fontSpec;
    runDialog(&kChooseSectionDialog, parent, &kChooseSectionEvents, &s);
    return s.chosenLesson;
}

// The outline list on screen: painting, scrolling, taps, opening and closing headings, and
// the open state kept across a new layout.
#include <algorithm>
#include <cstring>

#include "content/index_records.h"
#include "dialogs/outline_list.h"
#include "platform/bitmaps.h"
#include "platform/memory.h"
#include "view/letters.h"
#include "view/page_colours.h"

namespace {
// The glyph's height in pixels, centred on its row; the gap between a row's text and its glyph;
// and the slack right of the text within which a tap still counts as on the row (13 = 4 + 9, the
// gap plus the glyph).
constexpr int kGlyphSize = 9, kGlyphGap = 4, kTapSlack = 13;

bool shown(const OutlineRow& row) {
    return row.sectionStyle & SectionShown;
}
bool isHeading(const OutlineRow& row) {
    return row.sectionValue & SectionHeading;
}

// The distance of a row's text from the right edge of the area.
int indentOf(const OutlineList* list, const OutlineRow& row) {
    // Rows are right-aligned, so a larger result means a deeper level. Example: area left 10 and
    // width 300, row x 200 and width 80: 310 - 280 = 30.
    return list->area.left + list->area.width - row.x - row.width;
}

// Whether row i carries on the record of row i - 1: the same value and no record's end (the 0
// after a title) between their texts. A bookmark and the index's entry of the same lesson share
// their value but are two records.
bool continuesRecord(const OutlineList* list, int i) {
    // Row 0 starts a record. The second row must start at or after the end of the first; any 0
    // byte in the gap between their texts means a new record begins.
    if (i <= 0) return false;
    const OutlineRow& a = list->rows[i - 1];
    const OutlineRow& b = list->rows[i];
    if (a.sectionValue != b.sectionValue || b.start < a.start + a.length) return false;
    for (int at = a.start + a.length; at < b.start; ++at) {
        if (list->indexText[at] == 0) return false;
    }
    return true;
}

// The first row drawn: the one after topRow shown rows.
int firstDrawnRow(const OutlineList* list) {
    // Walks until topRow shown rows have passed or the terminator (style 0) is reached. Example:
    // topRow 2 over shown, hidden, shown, hidden gives row 3; Paint then skips the hidden row.
    int i = 0;
    for (int passed = 0; list->rows[i].sectionStyle && passed < list->topRow; ++i)
        passed += shown(list->rows[i]);
    return i;
}

// Shows the rows of one record from `from` in `step` direction (+1 or -1); headings newly shown
// are shown closed.
void revealRecord(OutlineList* list, int from, int step) {
    // The walk stops at either end of the array, at the terminator, or at the first row of another
    // value. Only rows that were hidden are counted into shownRows. A heading is left closed so
    // that its children, still hidden, match its glyph.
    uint16_t value = list->rows[from].sectionValue;
    for (int i = from; i >= 0 && i < list->rowCount && list->rows[i].sectionStyle &&
                       list->rows[i].sectionValue == value;
         i += step) {
        OutlineRow& row = list->rows[i];
        if (shown(row)) continue;
        row.sectionStyle |= SectionShown;
        ++list->shownRows;
        if (isHeading(row)) row.sectionStyle &= uint8_t(~SectionOpen);
    }
}

// The rows of the record around row `row`: [*first, *last].
void recordRows(const OutlineList* list, int row, int* first, int* last) {
    // Grouped by sectionValue alone, without continuesRecord's check for a 0 between titles.
    uint16_t value = list->rows[row].sectionValue;
    int a = row, b = row;
    while (a > 0 && list->rows[a - 1].sectionValue == value)
        --a;
    while (b + 1 < list->rowCount && list->rows[b + 1].sectionValue == value)
        ++b;
    *first = a;
    *last = b;
}
} // namespace

void OutlineList_DrawGlyph(OutlineList* list, const OutlineRow& row, int y) {
    // Picks the icon: 2 for an entry, 1 for an open heading, 0 for a closed one.
    int which = !isHeading(row) ? 2 : (row.sectionStyle & SectionOpen) ? 1 : 0;
    BitmapHandle glyph = appState.outlineIcons[which];
    if (!glyph) return;
    // Centres the glyph on the row: a 15-pixel row gives offset 3. A row shorter than the glyph
    // clamps the offset to 0.
    int offset = (row.height - kGlyphSize) / 2;
    // In the page's colours: the index's text on its paper.
    const PageColours& colours = pageColours();
    drawBitmapInColours(list->dc, glyph, row.x + row.width + kGlyphGap,
                        y + (offset > 0 ? offset : 0), colours.indexText, colours.paper);
}

int OutlineList_Paint(OutlineList* list, int erase) {
    if (!list || !list->indexText || !list->rows) return -1;
    list->rowsPainted = 0;
    // After headings close, topRow may exceed the shown rows; it falls back to maxTopRow.
    if (list->topRow > list->shownRows) list->topRow = list->maxTopRow;
    int i = firstDrawnRow(list);
    int y = list->area.top, room = list->area.height;
    Colour colour = getTextColour(list->dc);
    // DrawTextCell converts under the list font's letter base. The base is set back to Latin
    // before returning.
    appState.letterConversion.activeLetterBase = list->font.FontAsciiBase;
    // The style key of the first drawn row is selected once. Later rows reselect only when their
    // key differs.
    uint8_t key = list->rows[i].sectionStyle & SectionKeyMask;
    FontHandle before =
        OutlineList_SelectStyle(list, list->rows[i].sectionStyle | SelectWithColour);
    Colour paper = pageColours().paper;
    // White paper keeps the context's background. Any other paper is set here and restored
    // afterwards.
    Colour oldBack = paper == 0xFFFFFF ? paper : setBackgroundColour(list->dc, paper);
    if (erase)
        fillPaper(list->dc, list->area.left, list->area.top, list->area.width, list->area.height);
    uint16_t lastValue = 0;
    // Stops at the terminator or at the first row that no longer fits whole in the remaining
    // height.
    for (; list->rows[i].sectionStyle; ++i) {
        const OutlineRow& row = list->rows[i];
        if (room < row.height) break;
        if (!shown(row)) continue;
        if ((row.sectionStyle & SectionKeyMask) != key) {
            key = row.sectionStyle & SectionKeyMask;
            OutlineList_SelectStyle(list, row.sectionStyle | SelectWithColour);
        }
        // The glyph goes only on the first row of a record. A record's later rows are left without
        // one.
        if (row.sectionValue != lastValue || !continuesRecord(list, i))
            OutlineList_DrawGlyph(list, row, y);
        lastValue = row.sectionValue;
        DrawTextCell(list->dc, list->indexText + row.start, row.length, row.x, y, row.width,
                     row.height);
        y += row.height;
        room -= row.height;
        // Counts the rows drawn, which gives the scroll bar its page.
        ++list->rowsPainted;
    }
    if (before) selectFont(list->dc, before);
    setTextColour(list->dc, colour);
    if (paper != 0xFFFFFF) setBackgroundColour(list->dc, oldBack);
    appState.letterConversion.activeLetterBase = LetterBaseLatin;
    return 0;
}

// Clamped to 0..maxTopRow. The list is repainted, area erased, only when topRow actually changed.
void OutlineList_ScrollBy(OutlineList* list, int delta) {
    if (!list) return;
    int t = list->topRow + delta;
    if (t < 0) t = 0;
    if (t > list->maxTopRow) t = list->maxTopRow;
    if (t == list->topRow) return;
    list->topRow = uint16_t(t);
    OutlineList_Paint(list, 1);
}

// Walks the rows in the same order and with the same heights as Paint, so the first shown row
// whose bottom is at or below y is the row tapped.
int32_t OutlineList_HitTest(OutlineList* list, int x, int y) {
    if (!list || !list->rows) return 0;
    const ViewArea& a = list->area;
    if (x < a.left || x > a.left + a.width || y < a.top || y > a.top + a.height) return 0;
    int bottom = a.top, room = a.height;
    for (int i = firstDrawnRow(list); list->rows[i].sectionStyle; ++i) {
        const OutlineRow& row = list->rows[i];
        if (room < row.height) return OutlineBelowRows;
        if (!shown(row)) continue;
        room -= row.height;
        bottom += row.height;
        if (y > bottom) continue;
        // A tap on the text or the glyph's slack either returns the entry's lesson number or
        // toggles a heading. A heading also toggles for a tap further right, in its indentation; a
        // tap left of any text gives 0.
        if (x >= row.x && x <= row.x + row.width + kTapSlack) {
            if (row.sectionValue & SectionEntry) return row.sectionValue & SectionNumberMask;
            return OutlineList_Toggle(list, i);
        }
        if (isHeading(row) && x > row.x + row.width) return OutlineList_Toggle(list, i);
        return 0;
    }
    return OutlineBelowRows;
}

// wasOpen is read before the bit flips; it decides whether children are hidden or shown.
int32_t OutlineList_Toggle(OutlineList* list, int row) {
    int first = 0, last = 0;
    recordRows(list, row, &first, &last);
    int id = list->rows[row].sectionValue & SectionNumberMask;
    bool wasOpen = list->rows[row].sectionStyle & SectionOpen;
    // Every row of the heading keeps the same open bit.
    for (int i = first; i <= last; ++i)
        list->rows[i].sectionStyle ^= SectionOpen;
    uint16_t shownBefore = list->shownRows;
    int own = indentOf(list, list->rows[row]);
    // The first row after the record is a child only when its indent is deeper. At the terminator
    // the heading has no children.
    int child = last + 1;
    // The records below belong to the heading only when they are indented deeper.
    if (list->rows[child].sectionStyle && indentOf(list, list->rows[child]) > own) {
        // The walk ends at the first row shallower than the first child. Example: a heading at 20,
        // children at 40 and grandchildren at 60: closing hides every shown row at 40 or 60;
        // opening shows only the hidden rows at 40.
        int depth = indentOf(list, list->rows[child]);
        for (int i = child; list->rows[i].sectionStyle; ++i) {
            OutlineRow& r = list->rows[i];
            int indent = indentOf(list, r);
            if (indent < depth) break;
            if (wasOpen && shown(r)) {
                r.sectionStyle &= uint8_t(~SectionShown);
                --list->shownRows;
            } else if (!wasOpen && indent == depth && !shown(r)) {
                r.sectionStyle |= SectionShown;
                ++list->shownRows;
            }
        }
    }
    // maxTopRow is recomputed only when the count of shown rows changed. The result is minus the
    // heading's number.
    if (list->shownRows != shownBefore) OutlineList_ComputeMaxTop(list);
    OutlineList_Paint(list, 1);
    return -id;
}

// Nothing changes when the lesson's first non-heading row is missing or already shown.
void OutlineList_RevealLesson(OutlineList* list, int lesson) {
    if (!list || lesson == 0 || !list->rows || list->rowCount == 0) return;
    int found = -1;
    for (int i = 0; i < list->rowCount; ++i) {
        const OutlineRow& row = list->rows[i];
        if ((row.sectionValue & SectionNumberMask) == lesson && !isHeading(row)) {
            found = i;
            break;
        }
    }
    if (found < 0 || shown(list->rows[found])) return;
    // Shows the lesson's record and the record after it.
    revealRecord(list, found, 1);
    int first = 0, last = 0;
    recordRows(list, found, &first, &last);
    if (last + 1 < list->rowCount) revealRecord(list, last + 1, 1);
    int depth = indentOf(list, list->rows[found]);
    // Walking upward, each row shallower than the current depth is the last row of an enclosing
    // heading. Its record is revealed backwards and becomes the new depth. Example: an entry at
    // 60, a row at 40, then a row at 20.
    for (int i = found; i >= 0; --i) {
        int indent = indentOf(list, list->rows[i]);
        if (indent < depth) {
            revealRecord(list, i, -1);
            depth = indent;
        }
    }
}

// A run is a shown row not preceded by a shown row of the same value. The first pass counts the
// runs, so the block is sized as 2 words per run plus the ending 0.
uint16_t* OutlineList_SaveOpenState(OutlineList* list) {
    if (!list || !list->rows) return nullptr;
    size_t runs = 0;
    for (int i = 0; i < list->rowCount; ++i) {
        const OutlineRow& row = list->rows[i];
        bool continues =
            i > 0 && shown(list->rows[i - 1]) && list->rows[i - 1].sectionValue == row.sectionValue;
        runs += shown(row) && !continues;
    }
    if (runs == 0) return nullptr;
    auto* saved = static_cast<uint16_t*>(checkedAlloc((2 * runs + 1) * sizeof(uint16_t)));
    if (!saved) return nullptr;
    uint16_t* out = saved;
    for (int i = 0; i < list->rowCount; ++i) {
        const OutlineRow& row = list->rows[i];
        bool continues =
            i > 0 && shown(list->rows[i - 1]) && list->rows[i - 1].sectionValue == row.sectionValue;
        if (!shown(row) || continues) continue;
        *out++ = row.sectionValue;
        *out++ = (row.sectionStyle & SectionOpen) ? 1 : 0;
    }
    *out = 0;
    return saved;
}

// Pairs are matched in row order. The search continues from where the last pair ended, as Save
// writes them. An unmatched value ends the restore. A 0 open flag leaves a row's open bit as it
// was. No repaint is made here.
int OutlineList_RestoreOpenState(OutlineList* list, const uint16_t* saved) {
    if (!list || !list->indexText || !list->rows || !saved) return -1;
    int i = 0;
    for (const uint16_t* pair = saved; pair[0] != 0; pair += 2) {
        while (i < list->rowCount && list->rows[i].sectionValue != pair[0])
            ++i;
        if (i >= list->rowCount) break;
        for (uint16_t value = pair[0]; i < list->rowCount && list->rows[i].sectionValue == value;
             ++i) {
            OutlineRow& row = list->rows[i];
            if (!shown(row)) ++list->shownRows;
            row.sectionStyle |= SectionShown;
            if (pair[1]) row.sectionStyle |= SectionOpen;
        }
    }
    OutlineList_ComputeMaxTop(list);
    return 0;
}

// A row of -1 starts the search at row 0.
int OutlineList_NextShownRecord(const OutlineList* list, int row) {
    if (!list || !list->rows) return -1;
    for (int i = row + 1; i < list->rowCount && list->rows[i].sectionStyle; ++i) {
        if (shown(list->rows[i]) && !continuesRecord(list, i)) return i;
    }
    return -1;
}

// Spans from the first row's start to the end of the record's last row, including the non-zero
// bytes between rows. Example: rows at 10 (12 bytes) and 23 (8 bytes) give 21 bytes from offset
// 10.
int OutlineList_RecordTitle(const OutlineList* list, int row, const uint8_t** bytes) {
    int low = list->rows[row].start, high = low + list->rows[row].length;
    for (int i = row + 1; i < list->rowCount && continuesRecord(list, i); ++i) {
        low = std::min(low, int(list->rows[i].start));
        high = std::max(high, int(list->rows[i].start + list->rows[i].length));
    }
    *bytes = list->indexText + low;
    return high - low;
}

// Repeats Paint's walk and takes the union of the drawn rows of the record as {left, top, right,
// bottom}.
bool OutlineList_RecordBox(const OutlineList* list, int row, Rect* box) {
    if (!list || !list->rows) return false;
    int last = row;
    while (last + 1 < list->rowCount && continuesRecord(list, last + 1))
        ++last;
    bool found = false;
    int y = list->area.top, room = list->area.height;
    for (int i = firstDrawnRow(list); list->rows[i].sectionStyle; ++i) {
        const OutlineRow& r = list->rows[i];
        if (room < r.height) break;
        if (!shown(r)) continue;
        if (i >= row && i <= last) {
            Rect b{r.x, y, r.x + r.width, y + r.height};
            *box = found ? Rect{std::min(box->left, b.left), std::min(box->top, b.top),
                                std::max(box->right, b.right), std::max(box->bottom, b.bottom)}
                         : b;
            found = true;
        }
        y += r.height;
        room -= r.height;
    }
    return found;
}

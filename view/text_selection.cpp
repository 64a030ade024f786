// The characters of the page and the selection over them.
#include "view/text_selection.h"

#include "content/lesson_records.h"
#include "platform/memory.h"
#include "view/letters.h"
#include "view/page_colours.h"
#include "view/page_walk.h"

namespace {
// A text record's bytes: [start, end), Hebrew or not.
struct RecordSpan {
    int start = 0, end = 0;
    bool hebrew = false;
    bool found = false;
};

// The text record whose bytes hold `offset` (found false for none).
RecordSpan recordOf(const uint8_t* text, int offset) {
    RecordSpan span;
    if (!text || offset < 0) return span;
    uint32_t pos = 0;
    LessonRecord r;
    while (nextLessonRecord(text, &pos, &r)) {
        if (int(r.textOffset) > offset) break;
        if (r.kind != RecordKind::Text) continue;
        int end = int(r.textOffset + r.textLength);
        if (offset < end) {
            span = {int(r.textOffset), end, (r.style & StyleHebrew) != 0, true};
            break;
        }
    }
    return span;
}

int placeIn(const RecordSpan& span, int offset) {
    return span.found && span.hebrew ? span.start + span.end - 1 - offset : offset;
}

// The selection's reading places, lowest first.
void selectionPlaces(const TextView* view, int* low, int* high) {
    int a = readingPlace(view->text, view->selectionAnchor);
    int b = readingPlace(view->text, view->selectionFocus);
    *low = a < b ? a : b;
    *high = a < b ? b : a;
}

// One drawn piece of a line: `count` stored bytes drawn from x, turned round (brackets
// mirrored) when the line's conversion reverses them. lefts[j] is the left edge of the j-th
// glyph from the left, lefts[count] the right edge of the last: the prefix sums the drawing
// places its glyphs at. False when memory for them is short.
struct Piece {
    const uint8_t* bytes;
    int count;
    bool reversed;
    int* lefts;

    // The stored index of the glyph drawn j-th from the left.
    int storedAt(int j) const { return reversed ? count - 1 - j : j; }
};

bool measurePiece(TextView* view, Piece& piece, int x, int base) {
    piece.lefts = static_cast<int*>(plainAlloc(sizeof(int) * size_t(piece.count + 1)));
    if (!piece.lefts) return false;
    // The units as the painter converts them (turned round and mirrored with Reverse), placed
    // as it places them.
    char16_t* units = convertRun(piece.bytes, piece.count, base, piece.reversed, nullptr);
    if (!units) {
        plainFree(piece.lefts);
        piece.lefts = nullptr;
        return false;
    }
    int n = 0;
    while (n < piece.count && units[n])
        ++n;
    piece.count = n;
    textAdvances(view->dc, units, n, piece.lefts);
    plainFree(units);
    for (int j = 0; j <= n; ++j)
        piece.lefts[j] += x;
    return true;
}

// Calls f(line, y, piece) for the label and the body of every text line the last paint drew,
// with the line's font selected and its letter base active.
template <typename F> void walkPieces(TextView* view, F f) {
    if (!view || !view->text || !view->lines) return;
    FontHandle oldFont = nullptr;
    walkPage(view, findPageStart(view), [&](int i, int y, int) {
        const LineRecord& line = view->lines[i];
        if (isControl(line)) return;
        FontHandle old = TextView_SelectStyle(view, line.style);
        if (!oldFont) oldFont = old;
        int base = letterBaseFor(line.style, view->font.FontAsciiBase);
        appState.letterConversion.activeLetterBase = base;
        bool reversed = (appState.Flags & FlagReverse) && base != LetterBaseLatin;
        LinePieces pieces = piecesOf(view, line);
        Piece label{pieces.label, pieces.labelFit, reversed, nullptr};
        Piece body{pieces.body, line.length, reversed, nullptr};
        if (pieces.label && measurePiece(view, label, pieces.labelX, base)) {
            f(line, y, label);
            plainFree(label.lefts);
        }
        if (measurePiece(view, body, line.x, base)) {
            f(line, y, body);
            plainFree(body.lefts);
        }
        appState.letterConversion.activeLetterBase = LetterBaseLatin;
    });
    if (oldFont) selectFont(view->dc, oldFont);
}

// Calls f(line, y, c) for every drawn character.
template <typename F> int walkChars(TextView* view, F f) {
    int n = 0;
    walkPieces(view, [&](const LineRecord& line, int y, const Piece& piece) {
        for (int j = 0; j < piece.count; ++j) {
            DrawnChar c{int(piece.bytes - view->text) + piece.storedAt(j),
                        Rect{piece.lefts[j], y, piece.lefts[j + 1], y + line.height}};
            f(line, y, c);
            ++n;
        }
    });
    return n;
}

int horizontalDistance(const Rect& box, int x) {
    if (x < box.left) return box.left - x;
    if (x >= box.right) return x - box.right + 1;
    return 0;
}

void selectAndPaint(TextView* view, int anchor, int focus) {
    if (!view || !view->text) return;
    view->selectionAnchor = uint16_t(anchor);
    view->selectionFocus = uint16_t(focus);
    view->hasSelection = true;
    TextView_Paint(view, 1);
}
} // namespace

int TextView_VisitDrawnChars(TextView* view, void (*visit)(const DrawnChar& c, void* context),
                             void* context) {
    return walkChars(view, [&](const LineRecord&, int, const DrawnChar& c) { visit(c, context); });
}

int TextView_CharAt(TextView* view, int x, int y) {
    int found = -1;
    walkChars(view, [&](const LineRecord&, int, const DrawnChar& c) {
        if (found < 0 && x >= c.box.left && x < c.box.right && y >= c.box.top && y < c.box.bottom)
            found = c.offset;
    });
    return found;
}

int TextView_NearestChar(TextView* view, int x, int y) {
    // The line: the first whose band reaches below y, else the last one shown.
    int lineTop = -1;
    bool settled = false;
    walkChars(view, [&](const LineRecord& line, int top, const DrawnChar&) {
        if (settled) return;
        lineTop = top;
        if (y < top + lineUnits(line) * line.height) settled = true;
    });
    if (lineTop < 0) return -1;
    int best = -1, bestDistance = 0;
    walkChars(view, [&](const LineRecord&, int top, const DrawnChar& c) {
        if (top != lineTop) return;
        int d = horizontalDistance(c.box, x);
        if (best < 0 || d < bestDistance) {
            best = c.offset;
            bestDistance = d;
        }
    });
    return best;
}

bool TextView_CharBox(TextView* view, int offset, Rect* box) {
    bool found = false;
    walkChars(view, [&](const LineRecord&, int, const DrawnChar& c) {
        if (!found && c.offset == offset) {
            *box = c.box;
            found = true;
        }
    });
    return found;
}

int readingPlace(const uint8_t* text, int offset) {
    return placeIn(recordOf(text, offset), offset);
}

bool TextView_SelectionPlaces(const TextView* view, int* low, int* high) {
    if (!view || !view->hasSelection || !view->text) return false;
    selectionPlaces(view, low, high);
    return true;
}

bool TextView_IsSelected(const TextView* view, int offset) {
    if (!view || !view->hasSelection || !view->text) return false;
    int low = 0, high = 0;
    selectionPlaces(view, &low, &high);
    int place = readingPlace(view->text, offset);
    return low <= place && place <= high;
}

void TextView_Select(TextView* view, int anchor, int focus) {
    selectAndPaint(view, anchor, focus);
}

void TextView_SelectWord(TextView* view, int offset) {
    if (!view || !view->text) return;
    RecordSpan span = recordOf(view->text, offset);
    if (!span.found) return;
    const uint8_t* t = view->text;
    bool space = t[offset] == ' ';
    int a = offset, b = offset;
    while (a > span.start && (t[a - 1] == ' ') == space)
        --a;
    while (b + 1 < span.end && (t[b + 1] == ' ') == space)
        ++b;
    selectAndPaint(view, a, b);
}

void TextView_SelectRecord(TextView* view, int offset) {
    if (!view || !view->text) return;
    RecordSpan span = recordOf(view->text, offset);
    if (span.found) selectAndPaint(view, span.start, span.end - 1);
}

void TextView_SelectAll(TextView* view) {
    if (!view || !view->text) return;
    int first = -1, last = -1;
    uint32_t pos = 0;
    LessonRecord r;
    while (nextLessonRecord(view->text, &pos, &r)) {
        if (r.kind != RecordKind::Text || r.textLength == 0) continue;
        int start = int(r.textOffset), end = int(r.textOffset + r.textLength) - 1;
        bool hebrew = r.style & StyleHebrew;
        if (first < 0) first = hebrew ? end : start;
        last = hebrew ? start : end;
    }
    if (first >= 0) selectAndPaint(view, first, last);
}

bool TextView_ClearSelection(TextView* view) {
    if (!view || !view->hasSelection) return false;
    view->hasSelection = false;
    TextView_Paint(view, 1);
    return true;
}

void TextView_PaintSelection(TextView* view) {
    if (!view || !view->hasSelection) return;
    int low = 0, high = 0;
    selectionPlaces(view, &low, &high);
    SelectionColours colours = selectionColours();
    walkPieces(view, [&](const LineRecord& line, int y, const Piece& piece) {
        if (piece.count == 0) return;
        int first = int(piece.bytes - view->text);
        RecordSpan span = recordOf(view->text, first);
        // The selected bytes of a piece are one run of it: reading places follow stored
        // offsets within a record, one way or the other.
        int from = -1, to = -1;
        for (int k = 0; k < piece.count; ++k) {
            int place = placeIn(span, first + k);
            if (place < low || place > high) continue;
            if (from < 0) from = k;
            to = k;
        }
        if (from < 0) return;
        int left = piece.reversed ? piece.count - 1 - to : from;
        int right = piece.reversed ? piece.count - 1 - from : to;
        DrawTextColored(view->dc, piece.bytes + from, to - from + 1, piece.lefts[left], y,
                        piece.lefts[right + 1] - piece.lefts[left], line.height, colours.text,
                        colours.back);
    });
}

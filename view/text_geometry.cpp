// Where the page shows each byte of its lesson: the boxes a screen reader asks for, measured as
// the paint draws them.
#include "content/lesson_records.h"
#include "view/letters.h"
#include "view/page_walk.h"
#include "view/text_view.h"

namespace {
// The style a line's text is drawn in: a link's caption in small type.
int drawnStyle(const LineRecord& line) {
    return isControl(line) ? (line.style & StyleHebrew) | StyleSmall : line.style;
}

// One run of bytes drawn left to right from x: a line's body or the part of its label that
// fits its column. `turned`: drawn the other way round (Reverse at a Hebrew base).
struct Cell {
    const uint8_t* bytes;
    int count;
    int x;
    bool turned;
};

// The left and right edges of byte j of the cell, under the letter base and font in use.
void byteEdges(DcHandle dc, const Cell& c, int j, int* left, int* right) {
    int before = widthOf(dc, c.bytes, j), upTo = widthOf(dc, c.bytes, j + 1);
    if (c.turned) {
        int all = widthOf(dc, c.bytes, c.count);
        *left = c.x + all - upTo;
        *right = c.x + all - before;
    } else {
        *left = c.x + before;
        *right = c.x + upTo;
    }
}

// The byte of the cell drawn over column x, or -1.
int byteUnder(DcHandle dc, const Cell& c, int x) {
    int all = widthOf(dc, c.bytes, c.count);
    if (c.count <= 0 || x < c.x || x >= c.x + all) return -1;
    // The bytes that fit before x (from the cell's far end when it is turned) lie wholly on
    // the near side of it; the next one is under it.
    int width = c.turned ? c.x + all - 1 - x : x - c.x;
    int fit = c.count;
    MeasureFit(dc, c.bytes, &width, &fit);
    return fit < c.count ? fit : c.count - 1;
}

// Calls `visit`(cell, line, top) for each cell of each text line on the page, with the line's
// font and letter base in use, until it returns true. Returns whether one did.
template <typename Visit> bool visitCells(TextView* view, Visit visit) {
    if (!view || !view->text || !view->lines) return false;
    bool found = false;
    FontHandle oldFont = nullptr;
    walkPage(view, findPageStart(view), [&](int i, int y, int) {
        const LineRecord& line = view->lines[i];
        if (found || (isControl(line) && line.linkNumber == 0)) return;
        int style = drawnStyle(line);
        FontHandle old = TextView_SelectStyle(view, style);
        if (!oldFont) oldFont = old;
        int base = letterBaseFor(style, view->font.FontAsciiBase);
        appState.letterConversion.activeLetterBase = base;
        bool turned = base != LetterBaseLatin && (appState.Flags & FlagReverse);
        LineRecord drawn = line;
        drawn.style = uint8_t(style);
        LinePieces pieces = piecesOf(view, drawn);
        found = visit(Cell{pieces.body, line.length, line.x, turned}, line, y) ||
                (pieces.label &&
                 visit(Cell{pieces.label, pieces.labelFit, pieces.labelX, turned}, line, y));
        appState.letterConversion.activeLetterBase = LetterBaseLatin;
    });
    if (oldFont) selectFont(view->dc, oldFont);
    return found;
}
} // namespace

int TextView_TopLineIndex(const TextView* view) {
    if (!view || !view->lines || view->lineCount == 0) return -1;
    int index = findPageStart(view).index;
    return index < view->lineCount ? index : view->lineCount - 1;
}

bool TextView_ByteBox(TextView* view, int offset, Rect* box) {
    return visitCells(view, [&](const Cell& c, const LineRecord& line, int y) {
        int j = offset - int(c.bytes - view->text);
        if (j < 0 || j >= c.count) return false;
        int left = 0, right = 0;
        byteEdges(view->dc, c, j, &left, &right);
        *box = Rect{left, y, right, y + line.height};
        return true;
    });
}

int TextView_ByteAt(TextView* view, int x, int y) {
    int offset = -1;
    visitCells(view, [&](const Cell& c, const LineRecord& line, int top) {
        if (y < top || y >= top + line.height) return false;
        int j = byteUnder(view->dc, c, x);
        if (j < 0) return false;
        offset = int(c.bytes - view->text) + j;
        return true;
    });
    return offset;
}

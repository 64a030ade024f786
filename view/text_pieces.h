// How the view finds its page and the pieces of a line: the walks that painting, the highlight
// and the page's geometry share. Private to view/.
#pragma once
#include <cstdint>

#include "view/text_view.h"

bool isControl(const LineRecord& line);
// A link line that is not drawn: the return link while it is hidden, or every link when the
// view has no room for link hits.
bool hiddenLink(const TextView* view, const LineRecord& line);

// The first line of the page and where it is drawn: its index, its top and the height left.
struct PageStart {
    int index;
    int y;
    int available;
};
PageStart findPageStart(const TextView* view);

// Bytes of the word at p (up to a space or the end), and of the spaces at p.
int wordLength(const uint8_t* p);
int spacesAt(const uint8_t* p);
// The label word of a labelled Hebrew line: stored after the body, up to the record's end.
const uint8_t* hebrewLabel(const uint8_t* text, const LineRecord& line, int* length);

// Where a line's label word and body stand. A Hebrew label is drawn at the right end of its
// column, any other at the left; only the bytes of the label that fit the column are drawn.
struct LinePieces {
    const uint8_t* label; // null on a line without a label
    int labelLength;      // bytes of the label word
    int labelFit;         // of them, the bytes that fit the label column
    int labelX;           // left edge of the cell the fitting bytes are drawn in, window pixels
    int labelWidth;       // the cell's width: the fitting bytes' width
    const uint8_t* body;  // the line's `length` bytes, drawn at its x
};
// The pieces of `line`, measured under the current letter base.
LinePieces piecesOf(const TextView* view, const LineRecord& line);

// Walks the page from `page` down, line by line as far as they fit whole, and hands each
// line that shows to `drawLine`(index, top, height still available). A hidden link line takes
// no room. Returns the line units walked.
template <typename DrawLine> int walkPage(TextView* view, PageStart page, DrawLine drawLine) {
    int y = page.y, available = page.available, units = 0;
    for (int i = page.index; view->lines[i].style != 0; ++i) {
        const LineRecord& line = view->lines[i];
        if (available < line.height) break;
        if (isControl(line) && line.linkNumber != 0 && hiddenLink(view, line)) continue;
        drawLine(i, y, available);
        int n = lineUnits(line);
        available -= n * line.height;
        y += n * line.height;
        units += n;
    }
    return units;
}

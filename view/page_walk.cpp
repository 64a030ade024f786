// The page walk and the line pieces that painting and the selection share.
#include "view/page_walk.h"

#include <cstring>

#include "content/lesson_records.h"

namespace {
int wordLength(const uint8_t* p) {
    int n = 0;
    while (p[n] && p[n] != ' ')
        ++n;
    return n;
}

int spacesAt(const uint8_t* p) {
    int n = 0;
    while (p[n] == ' ')
        ++n;
    return n;
}
} // namespace

PageStart findPageStart(const TextView* view) {
    // Adds whole lines' units until the sum reaches topLine or a line of style 0 is met, as the
    // empty record after the last line is. With units 1 and 2 and topLine 2, the sum goes 1 then
    // 3, and i stops at 2.
    int sum = 0, i = 0;
    while (view->lines[i].style != 0 && sum < view->topLine)
        sum += lineUnits(view->lines[i++]);
    PageStart start{i, view->area.top, view->area.height};
    if (sum > view->topLine && i > 0) {
        // The position is the empty line after a record: the page starts one line lower.
        start.y += view->lines[i - 1].height;
        start.available -= view->lines[i - 1].height;
    }
    return start;
}

const uint8_t* hebrewLabel(const uint8_t* text, const LineRecord& line, int* length) {
    // Starts just past the line's own stored bytes. It skips any non-space run and the spaces
    // after it, and takes the rest, up to the zero byte, as the label.
    const uint8_t* p = text + line.start + line.length;
    p += wordLength(p);
    p += spacesAt(p);
    *length = int(std::strlen(reinterpret_cast<const char*>(p)));
    return p;
}

int widthOf(DcHandle dc, const uint8_t* bytes, int count) {
    // Measures the first count bytes with no width limit, in the letter base in use.
    int width = kUnlimitedWidth;
    MeasureFit(dc, bytes, &width, &count);
    return width;
}

LinePieces piecesOf(const TextView* view, const LineRecord& line) {
    const uint8_t* text = view->text;
    LinePieces pieces{nullptr, 0, 0, 0, 0, text + line.start};
    if (line.labelWidth == 0) return pieces;
    bool hebrew = line.style & StyleHebrew;
    pieces.label = hebrew ? hebrewLabel(text, line, &pieces.labelLength) : text + line.start;
    if (!hebrew) pieces.labelLength = wordLength(pieces.label);
    pieces.labelFit = pieces.labelLength;
    pieces.labelWidth = line.labelWidth;
    // labelFit becomes the number of label bytes that fit the column, and labelWidth becomes their
    // drawn width.
    MeasureFit(view->dc, pieces.label, &pieces.labelWidth, &pieces.labelFit);
    if (hebrew) {
        // A Hebrew label is right-aligned in a column to the right of the line. With x 10, width
        // 100, a column of 30 and a label 20 wide, it goes at 120.
        pieces.labelX = line.x + line.width + line.labelWidth - pieces.labelWidth;
    } else {
        pieces.labelX = line.x - line.labelWidth;
        const uint8_t* after = pieces.label + pieces.labelLength;
        pieces.body = after + spacesAt(after);
    }
    return pieces;
}

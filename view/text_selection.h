// The reading view's characters on the page, and the selection over them: which character a
// point of the window shows and where each character is drawn (both from the line table the
// painter draws from, so that what is hit is what is drawn), the selection's extent in reading
// order, and its painting in the desktop's highlight colours.
#pragma once
#include <cstdint>

#include "content/lesson_records.h"
#include "platform/draw.h"
#include "view/text_view.h"

// One character drawn by the last paint: its stored offset in the lesson and its box, window
// pixels (right and bottom outside). Text lines only: rules and link captions have none.
struct DrawnChar {
    int offset;
    Rect box;
};

// Calls visit(c, context) for every character the last paint drew, line by line from the top;
// on each line its label, then its body, each from left to right as drawn. Returns the
// characters visited.
int TextView_VisitDrawnChars(TextView* view, void (*visit)(const DrawnChar& c, void* context),
                             void* context);
// The stored offset of the character whose drawn box holds window pixel (x, y); -1 for none.
int TextView_CharAt(TextView* view, int x, int y);
// The character nearest (x, y): on the line whose band (its empty line after it included) holds
// y, the first or last line shown above or below them, and on it the box that holds x or
// the one at the nearer end. -1 when the page shows no character.
int TextView_NearestChar(TextView* view, int x, int y);
// The drawn box of the character at stored offset `offset`; false when the page does not show
// it.
bool TextView_CharBox(TextView* view, int offset, Rect* box);

// The place of stored offset `offset` in reading order: a text record's bytes keep their
// offsets' range, a Latin record in stored order and a Hebrew one turned round (its last stored
// byte read first). Offsets outside every record's text are their own place.
int readingPlace(const uint8_t* text, int offset);
// The same for an offset known to lie in the text record `record`.
inline int readingPlaceIn(const LessonRecord& record, int offset) {
    return (record.style & StyleHebrew)
               ? int(2 * record.textOffset + record.textLength) - 1 - offset
               : offset;
}
// The reading places of the selection's ends, lowest first; false without a selection.
bool TextView_SelectionPlaces(const TextView* view, int* low, int* high);
// Whether stored offset `offset` is selected: its reading place lies between those of the
// anchor and the focus, both included. False without a selection.
bool TextView_IsSelected(const TextView* view, int offset);

// Selections. Each sets the anchor and focus and paints; none is made without a text.
// From `anchor` to `focus` (stored offsets of characters, reading order either way round).
void TextView_Select(TextView* view, int anchor, int focus);
// The word (the run of bytes between spaces, or the run of spaces) that holds `offset`.
void TextView_SelectWord(TextView* view, int offset);
// The whole record (paragraph) that holds `offset`.
void TextView_SelectRecord(TextView* view, int offset);
// Every text record of the lesson.
void TextView_SelectAll(TextView* view);
// No selection; repaints when there was one. True when there was one.
bool TextView_ClearSelection(TextView* view);

// Draws the selection over the lines the last paint drew, in the selection's colours.
void TextView_PaintSelection(TextView* view);

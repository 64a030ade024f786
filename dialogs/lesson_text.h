// A lesson as plain lines of 16-bit text, the form in which it leaves the reader: each record
// one line ended by CR LF (a second CR LF for an empty line after it), rules and links as a
// line of dashes, margins as spaces, Hebrew converted for the chosen letter base.
#pragma once
#include <cstddef>
#include <cstdint>

// A unit that shows no byte of the lesson: a margin, a dash, a line end.
constexpr uint32_t kNoLessonByte = 0xFFFFFFFF;

// Bytes that lessonToText needs for `lesson` (a padded lesson buffer, not null), the ending 0
// unit included. Never too small.
size_t measureLessonText(const uint8_t* lesson);

// Writes the text of `lesson` into `out` (capacityBytes bytes) and a 0 unit after it. Hebrew
// records are converted under `letterBase`, turned round (brackets mirrored) when `reverse` and
// the base is not 97; a record turned round keeps its numbers left to right. With `sources`
// (room for as many entries as `out` has units), each unit written gets there the offset in the
// lesson of the byte it was converted from, or kNoLessonByte for the units the text adds
// (margins, line ends, the dashes of rules and links). Returns 0; or 1
// when the text would not fit (nothing is written past the capacity and a message box owned by
// the main window says "(obuf > (start + size))") or when memory for a conversion ran out (no
// message).
int lessonToText(const uint8_t* lesson, char16_t* out, size_t capacityBytes, int letterBase,
                 bool reverse, uint32_t* sources = nullptr);

// The lesson as a reader hears it: the text lessonToText gives under the Unicode base in reading
// order, except that a link's line holds its caption (the return link's only when
// `returnLink`). Writes `capacityUnits` units at most into `out` (no ending 0), and beside each
// unit in `sources` (as many) the lesson offset of the byte it shows, or kNoLessonByte.
// measureLessonText's bytes / 2 units are always enough. Returns 0 with *length the units
// written; 1 when they would not fit or memory for a conversion ran out.
int lessonToReadingText(const uint8_t* lesson, char16_t* out, uint32_t* sources,
                        size_t capacityUnits, bool returnLink, size_t* length);

#include "dialogs/lesson_text.h"

#include "content/lesson_records.h"
#include "platform/message_box.h"
#include "state/state.h"
#include "view/letters.h"

namespace {
// The dashes that stand for a rule or link: L of them up to 160, else two per step above.
int dashesOf(uint8_t layout) {
    return layout <= 160 ? layout : (layout - 160) * 2;
}

bool isDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}
// A separator that stays inside a number when it stands between two digits ("1,000", "16:8").
bool isNumberSeparator(char16_t unit) {
    return unit == u'+' || unit == u'-' || unit == u',' || unit == u'.' || unit == u':' ||
           unit == u'/';
}
// A sign that goes with a number it touches ("50%").
bool isNumberSign(char16_t unit) {
    return unit == u'#' || unit == u'$' || unit == u'%';
}

// A Hebrew record turned round into reading order has its numbers backwards too, since they
// are shown left to right inside the right-to-left line: turns each number back, and the
// units' lesson offsets with them when `sources` is given.
void restoreNumbers(char16_t* units, uint32_t* sources, size_t n) {
    size_t done = 0; // units before this belong to numbers already turned, or to none
    for (size_t i = 0; i < n;) {
        if (!isDigit(units[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (start > done && isNumberSign(units[start - 1]))
            --start;
        size_t end = i + 1;
        while (end < n && (isDigit(units[end]) || (isNumberSeparator(units[end]) && end + 1 < n &&
                                                   isDigit(units[end + 1])))) {
            ++end;
        }
        while (end < n && isNumberSign(units[end]))
            ++end;
        for (size_t a = start, b = end - 1; a < b; ++a, --b) {
            char16_t t = units[a];
            units[a] = units[b];
            units[b] = t;
            if (sources) {
                uint32_t o = sources[a];
                sources[a] = sources[b];
                sources[b] = o;
            }
        }
        done = i = end;
    }
}

// Puts units into a fixed buffer and remembers, instead of writing, what would not fit. With
// `sources`, each unit's lesson offset goes beside it (kNoLessonByte for a unit of no byte).
struct UnitWriter {
    char16_t* out;
    uint32_t* sources;
    size_t capacity; // units
    size_t count;
    bool overflow;

    void put(char16_t unit, uint32_t source = kNoLessonByte) {
        if (count < capacity) {
            if (sources) sources[count] = source;
            out[count++] = unit;
        } else {
            overflow = true;
        }
    }
    void repeat(char16_t unit, int times) {
        for (int i = 0; i < times; ++i)
            put(unit);
    }
};

// Writes the `length` bytes at lesson offset `offset`, converted under `base` (Hebrew) or as
// they are; a Hebrew run turned round (with `reverse`, at a base other than 97) keeps its
// numbers left to right. False when memory for the conversion ran out.
bool putRun(UnitWriter& w, const uint8_t* lesson, uint32_t offset, uint32_t length, bool hebrew,
            int letterBase, bool reverse) {
    int base = hebrew ? letterBase : int(LetterBaseLatin);
    char16_t* units =
        convertRun(lesson + offset, int(length), base, reverse, &appState.letterConversion);
    if (!units) return false;
    size_t count = 0;
    while (units[count])
        ++count;
    bool turned = hebrew && base != LetterBaseLatin && reverse;
    size_t first = w.count;
    for (size_t i = 0; i < count; ++i)
        w.put(units[i], offset + uint32_t(turned ? count - 1 - i : i));
    // Numbers are turned back in place (a text that overflowed is abandoned anyway).
    if (turned && !w.overflow)
        restoreNumbers(w.out + first, w.sources ? w.sources + first : nullptr, count);
    return true;
}

// The walk that both forms of the text share: each record a line ended by CR LF (a second for
// an empty line after it). With `captions` a link's line holds its caption (the return link's
// only with `returnLink`), else the link is a line of dashes as a rule is. False when memory
// for a conversion ran out.
bool writeLesson(UnitWriter& w, const uint8_t* lesson, int letterBase, bool reverse, bool captions,
                 bool returnLink) {
    uint32_t pos = 0;
    LessonRecord r;
    while (nextLessonRecord(lesson, &pos, &r)) {
        bool hebrew = r.style & StyleHebrew;
        if (captions && r.kind == RecordKind::Link) {
            if ((r.linkNumber != kReturnLink || returnLink) &&
                !putRun(w, lesson, r.captionOffset, r.captionLength, hebrew, letterBase, reverse))
                return false;
        } else if (isControlStyle(r.style)) {
            w.repeat(u'-', dashesOf(r.layout));
        } else {
            int margin = marginOf(r.layout);
            if (!hebrew) w.repeat(u' ', margin);
            if (!putRun(w, lesson, r.textOffset, r.textLength, hebrew, letterBase, reverse))
                return false;
            if (hebrew) w.repeat(u' ', margin);
        }
        w.put(13);
        w.put(10);
        if (r.style & StyleEmptyAfter) {
            w.put(13);
            w.put(10);
        }
    }
    return true;
}
} // namespace

size_t measureLessonText(const uint8_t* lesson) {
    size_t lines = 0, margins = 0, dashes = 0;
    uint32_t pos = 0;
    LessonRecord r;
    while (nextLessonRecord(lesson, &pos, &r)) {
        lines += (r.style & StyleEmptyAfter) ? 2 : 1;
        if (isControlStyle(r.style)) {
            dashes += size_t(dashesOf(r.layout));
        } else {
            margins += size_t(marginOf(r.layout));
        }
    }
    size_t bytes = pos; // up to the end mark
    size_t units = bytes + bytes / 2 + 2 * lines + dashes + margins + 1;
    return units * sizeof(char16_t);
}

int lessonToText(const uint8_t* lesson, char16_t* out, size_t capacityBytes, int letterBase,
                 bool reverse, uint32_t* sources) {
    UnitWriter w{out, sources, capacityBytes / sizeof(char16_t), 0, false};
    if (!writeLesson(w, lesson, letterBase, reverse, false, false)) return 1;
    w.put(0);
    if (w.overflow) {
        showMessageBox(appState.mainWindow, u"(obuf > (start + size))", nullptr, MessageBoxOk);
        return 1;
    }
    return 0;
}

int lessonToReadingText(const uint8_t* lesson, char16_t* out, uint32_t* sources,
                        size_t capacityUnits, bool returnLink, size_t* length) {
    UnitWriter w{out, sources, capacityUnits, 0, false};
    *length = 0;
    if (!writeLesson(w, lesson, LetterBaseUnicode, true, true, returnLink) || w.overflow) return 1;
    *length = w.count;
    return 0;
}

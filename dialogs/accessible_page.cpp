#include "dialogs/accessible_page.h"

#include <algorithm>
#include <vector>

#include "content/lesson_records.h"
#include "dialogs/lesson_text.h"
#include "platform/memory.h"
#include "state/state.h"
#include "view/text_view.h"
#include "view/title_banner.h"

namespace {
constexpr uint32_t kNoUnit = 0xFFFFFFFF;

// The version of what the view shows: its lesson buffer and whether the return link shows.
uintptr_t currentVersion() {
    const TextView* view = appState.view;
    if (!view || !view->text) return 0;
    return reinterpret_cast<uintptr_t>(view->text) | ((view->viewFlags & ReturnLinkShown) ? 1 : 0);
}

void dropReadingText() {
    ReadingText& t = appState.readingText;
    plainFree(t.units);
    plainFree(t.sources);
    plainFree(t.unitOf);
    t = ReadingText{};
}

// Bytes of `lesson` up to its end mark.
uint32_t lessonBytes(const uint8_t* lesson) {
    uint32_t pos = 0;
    LessonRecord r;
    while (nextLessonRecord(lesson, &pos, &r)) {
    }
    return pos;
}

// "Title – Versewell", the title's units taken from the reading text (so in reading order).
std::u16string nameOf(const ReadingText& t, const uint8_t* lesson) {
    std::u16string name;
    TitleInfo title{};
    GetLessonTitles(lesson, &title, nullptr);
    uint32_t first = kNoUnit, last = 0;
    for (int32_t i = 0; title.text && i < title.length; ++i) {
        uint32_t unit = t.unitOf[uint32_t(title.text - lesson) + uint32_t(i)];
        if (unit == kNoUnit) continue;
        first = std::min(first, unit);
        last = std::max(last, unit);
    }
    if (first != kNoUnit) name.assign(t.units + first, t.units + last + 1);
    if (!name.empty()) name += u" \u2013 ";
    return name + u"Versewell";
}

// The reading text of the lesson the view shows, made when the view's text changed; null
// without a lesson or when memory is short (a screen reader then finds an empty page).
const ReadingText* readingText() {
    ReadingText& t = appState.readingText;
    uintptr_t version = currentVersion();
    if (t.version == version) return version ? &t : nullptr;
    dropReadingText();
    if (!version) return nullptr;
    const uint8_t* lesson = appState.view->text;
    size_t capacity = measureLessonText(lesson) / sizeof(char16_t);
    uint32_t bytes = lessonBytes(lesson);
    t.units = static_cast<char16_t*>(plainAlloc(capacity * sizeof(char16_t)));
    t.sources = static_cast<uint32_t*>(plainAlloc(capacity * sizeof(uint32_t)));
    t.unitOf = static_cast<uint32_t*>(plainAlloc((size_t(bytes) + 1) * sizeof(uint32_t)));
    size_t length = 0;
    bool returnLink = appState.view->viewFlags & ReturnLinkShown;
    if (!t.units || !t.sources || !t.unitOf ||
        lessonToReadingText(lesson, t.units, t.sources, capacity, returnLink, &length) != 0) {
        dropReadingText();
        return nullptr;
    }
    t.version = version;
    t.length = int(length);
    t.lessonBytes = bytes;
    std::fill(t.unitOf, t.unitOf + bytes + 1, kNoUnit);
    for (size_t i = 0; i < length; ++i) {
        if (t.sources[i] != kNoLessonByte && t.sources[i] <= bytes)
            t.unitOf[t.sources[i]] = uint32_t(i);
    }
    t.name = nameOf(t, lesson);
    return &t;
}

// Where each line of the view's table begins in the reading text, in table order: a line holds
// the units from its first (in reading order) to the next line's start. The first line of a
// record starts after the line end before it, so that a margin or a label word goes with it;
// a line that shows no byte (a rule, a hidden link) starts after the line end that follows the
// line before it.
std::vector<int> lineStarts(const ReadingText& t, const TextView* view) {
    std::vector<int> starts;
    starts.reserve(view->lineCount);
    int previousEnd = -1; // the last unit of the line before
    for (int i = 0; i < view->lineCount; ++i) {
        const LineRecord& line = view->lines[i];
        uint32_t first = kNoUnit, last = 0;
        for (uint32_t b = line.start; b < uint32_t(line.start) + line.length && b < t.lessonBytes;
             ++b) {
            uint32_t unit = t.unitOf[b];
            if (unit == kNoUnit) continue;
            first = std::min(first, unit);
            last = std::max(last, unit);
        }
        int start;
        if (first == kNoUnit) {
            start = previousEnd + 1;
            while (start < t.length && t.units[start] != u'\n')
                ++start;
            start = std::min(start + 1, t.length);
            previousEnd = start;
        } else {
            // Back over a margin or a label to the line end before; a line that goes on from
            // the one before (no line end between) starts at its own first character, the
            // space of the break staying with the line before.
            start = int(first);
            while (start > previousEnd + 1 && t.units[start - 1] != u'\n')
                --start;
            if (start > 0 && t.units[start - 1] != u'\n') start = int(first);
            previousEnd = std::max(previousEnd, int(last));
        }
        if (!starts.empty()) start = std::max(start, starts.back());
        starts.push_back(start);
    }
    return starts;
}

uintptr_t version(WindowHandle) {
    return currentVersion();
}

const char16_t* text(WindowHandle, int* length) {
    const ReadingText* t = readingText();
    *length = t ? t->length : 0;
    return t ? t->units : nullptr;
}

const char16_t* name(WindowHandle) {
    const ReadingText* t = readingText();
    return t ? t->name.c_str() : nullptr;
}

bool lineAt(WindowHandle, int offset, int* start, int* end) {
    const ReadingText* t = readingText();
    if (!t || offset < 0 || offset >= t->length) return false;
    std::vector<int> starts = lineStarts(*t, appState.view);
    auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    *start = next == starts.begin() ? 0 : *(next - 1);
    *end = next == starts.end() ? t->length : *next;
    return true;
}

bool characterBox(WindowHandle, int offset, Rect* box) {
    const ReadingText* t = readingText();
    if (!t || offset < 0 || offset >= t->length || t->sources[offset] == kNoLessonByte)
        return false;
    return TextView_ByteBox(appState.view, int(t->sources[offset]), box);
}

int offsetAt(WindowHandle, Point at) {
    const ReadingText* t = readingText();
    if (!t) return -1;
    int byte = TextView_ByteAt(appState.view, at.x, at.y);
    if (byte < 0 || uint32_t(byte) > t->lessonBytes || t->unitOf[byte] == kNoUnit) return -1;
    return int(t->unitOf[byte]);
}

int caret(WindowHandle) {
    const ReadingText* t = readingText();
    int top = TextView_TopLineIndex(appState.view);
    if (!t || top < 0) return 0;
    return lineStarts(*t, appState.view)[size_t(top)];
}
} // namespace

const AccessibleText kReadingPage = {version, text, name, lineAt, characterBox, offsetAt, caret};

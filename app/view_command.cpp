/*
 * Runs the --render and --layout command-line modes. The arguments are parsed into a ViewCommand,
 * a text view is built on an off-screen image, and then either the page is painted to a PNG or its
 * line records are printed. parseViewOption reads only the options named in its allowed mask, so
 * the search command reuses it with its own mask. openHeadlessView resets the shared appState and
 * fills its font choice, so it must run before anything is set on appState; closeHeadlessView
 * releases what it made.
 */
#include "app/view_command.h"
#include "app/command_args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/book_constants.h"
#include "content/resource.h"
#include "platform/draw.h"
#include "platform/gui.h"
#include "platform/memory.h"
#include "platform/resources.h"
#include "state/state.h"
#include "view/letters.h"
#include "view/text_view.h"
#include "view/title_banner.h"

namespace {
const char kUsage[] =
    VW_TR8("CommandLine",
           "usage: versewell --render LESSON [options] -o FILE.png\n"
           "       versewell --layout LESSON [options]\n"
           "options: --top N  --width W --height H  --font FACE  --size S  --base 97|224|1488\n"
           "         --reverse  --highlight START:END  --banner  --book FILE\n"
           "         --colours light|dark|sepia (--render only)\n");
} // namespace

// Returns 1 when argv[*i] is an allowed option and has been consumed, moving *i past its value
// when it has one. Returns 0 when the argument is not an allowed option, so the caller tries its
// own. Returns -1 with error set when the value is missing or out of range. An option left out of
// the mask reads as unknown: under the search command's mask, --top returns 0, and the search
// parser then rejects it as an unknown argument.
int parseViewOption(int argc, char** argv, int* i, unsigned allowed, ViewCommand& c,
                    std::string& error) {
    std::string a = argv[*i];
    // Null when the option is the last argument.
    const char* value = *i + 1 < argc ? argv[*i + 1] : nullptr;
    auto needs = [&](const char* what) {
        error = cliText(VW_TR8("CommandLine", "%1 needs %2"), {a, cliText(what)});
        return -1;
    };
    auto is = [&](const char* name, unsigned option) { return a == name && (allowed & option); };
    if (is("--top", ViewOptionTop)) {
        if (!parseNumber(value, 0, 65535, c.top))
            return needs(VW_TR8("CommandLine", "a position from 0 to 65535"));
    } else if (is("--width", ViewOptionArea)) {
        if (!parseNumber(value, 1, 10000, c.width))
            return needs(VW_TR8("CommandLine", "a width from 1 to 10000"));
    } else if (is("--height", ViewOptionArea)) {
        if (!parseNumber(value, 1, 10000, c.height))
            return needs(VW_TR8("CommandLine", "a height from 1 to 10000"));
    } else if (is("--font", ViewOptionFont)) {
        // A family name of 31 UTF-16 units needs at most 93 UTF-8 bytes, since no unit takes more
        // than three. The bytes are bounded first, and the unit count is checked again after
        // conversion.
        if (!value || !*value || std::strlen(value) > 93 || !utf8ToUnitsStrict(value, c.face))
            return needs(VW_TR8("CommandLine", "a font family name"));
        // FontName is filled elsewhere to at most 31 units with a terminator after them.
        if (c.face.size() > 31)
            return needs(VW_TR8("CommandLine", "a family name of at most 31 characters"));
    } else if (is("--size", ViewOptionFont)) {
        if (!parseNumber(value, 1, 500, c.size))
            return needs(VW_TR8("CommandLine", "a size from 1 to 500"));
    } else if (is("--base", ViewOptionFont)) {
        // The wide range only lets the number parse; just the three bases pass. For example,
        // "--base 500" parses and is then rejected.
        if (!parseNumber(value, 0, 2000, c.base) ||
            (c.base != 97 && c.base != 224 && c.base != 1488))
            return needs(VW_TR8("CommandLine", "97, 224 or 1488"));
    } else if (is("--reverse", ViewOptionReverse)) {
        // Flags take no value, so they return without moving *i past a next argument.
        c.reverse = true;
        return 1;
    } else if (is("--banner", ViewOptionBanner)) {
        c.banner = true;
        return 1;
    } else if (is("--highlight", ViewOptionHighlight)) {
        const char* colon = value ? std::strchr(value, ':') : nullptr;
        // "5:12" gives start 5 and end 12, and "7:7" is accepted. "12:5" and a value with no colon
        // are rejected.
        if (!colon || !parseNumber(std::string(value, colon).c_str(), 0, 65535, c.highlightStart) ||
            !parseNumber(colon + 1, 0, 65535, c.highlightEnd) ||
            c.highlightEnd < c.highlightStart) {
            return needs(VW_TR8("CommandLine", "START:END, offsets with START <= END"));
        }
    } else if (is("--book", ViewOptionBook)) {
        if (!value) return needs(VW_TR8("CommandLine", "a file"));
        // Only the path is kept here; openHeadlessView opens it.
        c.book = value;
    } else {
        return 0;
    }
    // Only options that take a value reach this point, and their value is skipped.
    ++*i;
    return 1;
}

// argv[0] is the mode word, so the loop starts at 1. Any mode word other than --render is treated
// as layout.
bool parseViewCommand(int argc, char** argv, ViewCommand& c, std::string& error) {
    c = ViewCommand{};
    if (argc < 1) {
        error = cliText(VW_TR8("CommandLine", "no mode"));
        return false;
    }
    c.render = std::strcmp(argv[0], "--render") == 0;
    bool haveLesson = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int taken = parseViewOption(argc, argv, &i, ViewOptionsAll, c, error);
        if (taken < 0) return false;
        if (taken > 0) continue;
        // -o and --colours count only when rendering. In layout mode they fall through to
        // takeLessonArgument.
        if (a == "-o" && c.render) {
            if (!value) {
                error = cliText(VW_TR8("CommandLine", "-o needs a file"));
                return false;
            }
            c.output = value;
            // Skips the file name consumed as the value.
            ++i;
        } else if (a == "--colours" && c.render) {
            std::string v = value ? value : "";
            if (v == "light") {
                c.colours = ColourScheme::Light;
            } else if (v == "dark") {
                c.colours = ColourScheme::Dark;
            } else if (v == "sepia") {
                c.colours = ColourScheme::Sepia;
            } else {
                error = cliText(VW_TR8("CommandLine", "--colours needs light, dark or sepia"));
                return false;
            }
            ++i;
        } else if (!takeLessonArgument(a, haveLesson, c.lesson, error)) {
            return false;
        }
    }
    if (!haveLesson) {
        error = cliText(VW_TR8("CommandLine", "which lesson?"));
        return false;
    }
    // The lesson check comes first, so a command lacking both a lesson and an output reports the
    // lesson.
    if (c.render && c.output.empty()) {
        error = cliText(VW_TR8("CommandLine", "--render needs -o FILE.png"));
        return false;
    }
    return true;
}

// Returns 0 with *out holding the image DC and view. On a failure it returns commandFailure's
// result and leaves *out null. The book bundle is chosen before the lesson text is loaded from it.
int openHeadlessView(const ViewCommand& c, HeadlessView* out) {
    *out = {nullptr, nullptr};
    std::string error;
    if (!c.book.empty() && useBookBundleFile(c.book.c_str(), error) != 0)
        return commandFailure(error);
    startHeadlessGraphics();

    // Anything set on appState before this call is cleared, which is why the search command sets
    // its view, lesson and matching mode afterwards.
    resetAppState();
    FontSpec& chosen = appState.fontSpec;
    if (c.face.empty()) {
        // The preferred family is used when installed; otherwise the first installed family with
        // Hebrew letters is used. sizeof includes the terminator, so the name is copied ended.
        const char16_t preferred[] = u"David CLM";
        if (fontFamilyInstalled(preferred)) {
            std::memcpy(chosen.FontName, preferred, sizeof preferred);
        } else if (!firstHebrewFamily(chosen.FontName)) {
            return commandFailure(
                cliText(VW_TR8("CommandLine", "no installed font has Hebrew letters")));
        }
    } else {
        if (!fontFamilyInstalled(c.face.c_str()))
            return commandFailure(cliText(VW_TR8("CommandLine", "font family not installed")));
        std::copy(c.face.begin(), c.face.end(), chosen.FontName);
    }
    chosen.FontSize = c.size;
    chosen.FontAsciiBase = c.base;
    if (c.reverse) appState.Flags |= FlagReverse;
    appState.colourScheme = c.colours;

    uint8_t* text = loadLessonText(c.lesson, error);
    if (!text) return commandFailure(error);
    DcHandle dc = createImageDc(c.width, c.height);
    if (!dc) {
        plainFree(text);
        return commandFailure(cliText(VW_TR8("CommandLine", "cannot make a %1 x %2 image"),
                                      {std::to_string(c.width), std::to_string(c.height)}));
    }
    Rect area{0, 0, c.width, c.height};
    TextView* view = TextView_Create(dc, &area, &chosen, 100);
    // A view that could not be created is treated as running out of memory.
    int result = view ? TextView_SetText(view, text, 0) : ViewOutOfMemory;
    if (result != 0) {
        plainFree(text);
        TextView_Destroy(view);
        deleteDc(dc);
        // Every failure other than ViewMalformed is reported as out of memory.
        return commandFailure(result == ViewMalformed
                                  ? cliText(VW_TR8("CommandLine", "lesson %1 is malformed"),
                                            {std::to_string(c.lesson)})
                                  : cliText(VW_TR8("CommandLine", "out of memory")));
    }
    *out = {dc, view};
    return 0;
}

void closeHeadlessView(HeadlessView* headless) {
    // The view is released before the DC it was created on.
    TextView_Destroy(headless->view);
    deleteDc(headless->dc);
    *headless = {nullptr, nullptr};
}

namespace {
// --layout: each line record, then the totals.
void printLayout(const TextView* view) {
    // Each line record gives one tab-separated line, with its style in two hex digits.
    for (int i = 0; i < view->lineCount; ++i) {
        const LineRecord& l = view->lines[i];
        std::printf("%u\t%u\t%u\t%u\t%u\t%u\t%u\t%02X\n", l.start, l.length, l.x, l.labelWidth,
                    l.width, l.height, l.linkNumber, l.style);
    }
    std::printf("totalLines=%u maxTopLine=%u\n", view->totalLines, view->maxTopLine);
}

// --render: the page from the asked line, with its highlight and banner, saved as a PNG.
// Returns 0, or 2 when the file cannot be written.
int renderPage(const ViewCommand& c, const HeadlessView& headless) {
    TextView* view = headless.view;
    // Every value the parser allows fits in 16 bits, since the ranges stop at 65535.
    view->topLine = uint16_t(c.top);
    view->highlightStart = uint16_t(c.highlightStart);
    view->highlightEnd = uint16_t(c.highlightEnd);
    TextView_Paint(view, 1);
    // The banner is drawn after the page, so it lies over it.
    if (c.banner) DrawTitleBanner(view);
    if (saveDcImage(headless.dc, c.output.c_str()) != 0)
        return commandFailure(cliText(VW_TR8("CommandLine", "cannot write %1"), {c.output}));
    return 0;
}
} // namespace

// Exits with usageFailure's status for bad arguments, 2 when the view cannot be opened, and
// otherwise 0 or renderPage's status.
int runViewCommand(int argc, char** argv) {
    ViewCommand c;
    std::string error;
    if (!parseViewCommand(argc, argv, c, error)) return usageFailure(error, kUsage);
    HeadlessView headless;
    if (openHeadlessView(c, &headless) != 0) return 2;
    int status = 0;
    if (c.render) {
        status = renderPage(c, headless);
    } else {
        printLayout(headless.view);
    }
    closeHeadlessView(&headless);
    return status;
}

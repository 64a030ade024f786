/*
 * Helpers shared by the command-line modes: number parsing, translated messages, failure reports
 * with status 2, and loading the lesson named by a bare argument.
 */
#include "app/command_args.h"

#include <cstdio>
#include <cstdlib>

#include "content/book_constants.h"
#include "content/resource.h"

// strtol must consume the whole text. "12x" and "" fail, as does any value outside low..high, and
// out is written only on success.
bool parseNumber(const char* text, long low, long high, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != 0 || v < low || v > high) return false;
    out = int(v);
    return true;
}

std::string cliText(const char* text, std::initializer_list<std::string> arguments) {
    return translateText("CommandLine", text, arguments);
}

int commandFailure(const std::string& message) {
    std::fprintf(stderr, "versewell: %s\n", message.c_str());
    return 2;
}

int usageFailure(const std::string& message, const char* usage) {
    std::fprintf(stderr, "versewell: %s\n%s", message.c_str(), cliText(usage).c_str());
    return 2;
}

uint8_t* loadLessonText(int lesson, std::string& error) {
    int loadError = 0;
    // The reason carries both the lesson number and the loader's error code.
    uint8_t* text = LoadBookResource(lesson, &loadError);
    if (!text)
        error = cliText(VW_TR8("CommandLine", "the book has no lesson %1 (load error %2)"),
                        {std::to_string(lesson), std::to_string(loadError)});
    return text;
}

bool takeLessonArgument(const std::string& a, bool& haveLesson, int& lesson, std::string& error) {
    // A second bare argument, or any option that reached here starting with '-', is unknown.
    if (haveLesson || a.empty() || a[0] == '-') {
        error = cliText(VW_TR8("CommandLine", "unknown argument '%1'"), {a});
        return false;
    }
    if (!parseNumber(a.c_str(), 1, kLessonCount, lesson)) {
        error = cliText(VW_TR8("CommandLine", "lesson must be a number from 1 to %1, not '%2'"),
                        {std::to_string(kLessonCount), a});
        return false;
    }
    haveLesson = true;
    return true;
}

// The command line's messages: the arguments put into a message's %1..%9 after its translation
// (no translation is loaded here, so each message is its English self).
#include <gtest/gtest.h>

#include "platform/translate.h"

namespace {
TEST(TranslateText, ArgumentsFillTheirPlaces) {
    struct Case {
        const char* text;
        std::initializer_list<std::string> arguments;
        const char* expected;
    } cases[] = {
        {"unknown argument '%1'", {"--x"}, "unknown argument '--x'"},
        {"cannot read %1: %2", {"a.txt", "no such file"}, "cannot read a.txt: no such file"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1 again", {"it"}, "it and it again"},
        // An argument is put in as it is, even when it holds a place of its own.
        {"%1 then %2", {"%2", "B"}, "%2 then B"},
        // A place without an argument, a % before anything else and a lone % at the end stay.
        {"%1 %3 50% %", {"x", "y"}, "x %3 50% %"},
        {"no places", {"unused"}, "no places"},
        {"%1", {""}, ""},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateText("CommandLine", c.text, c.arguments), c.expected) << c.text;
    EXPECT_EQ(translateText("CommandLine", "100% as it is"), "100% as it is");
    EXPECT_EQ(translateText("CommandLine", nullptr), "");
    EXPECT_FALSE(translationRightToLeft()) << "no translation loaded, no right to left";
}
} // namespace

// The interface's language follows the user's locale: under Hebrew the Go menu and the About box
// are Hebrew and laid out right to left, under any other locale English and left to right.
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "tests/e2e/desktop.h"

namespace {
using namespace e2e;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry geometryOf(const std::string& id) {
    std::string out;
    Geometry g;
    if (run("xdotool getwindowgeometry --shell " + id, &out) != 0) return g;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

// Pixels of a screenshot's band that are not `background`, counting every second one.
int inkOn(DcHandle shot, uint32_t background, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; y += 2) {
        for (int x = left; x < right; x += 2)
            n += dcPixel(shot, x, y) != background;
    }
    return n;
}

// The mean column of a band's strongly red pixels (Cancel's cross), or -1 when there are none.
// Colours are 0xBBGGRR.
int redColumn(DcHandle shot, const Geometry& band) {
    long sum = 0, n = 0;
    for (int y = band.y; y < band.y + band.height; ++y) {
        for (int x = band.x; x < band.x + band.width; ++x) {
            uint32_t c = dcPixel(shot, x, y);
            int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
            if (r > 150 && g < 100 && b < 100) {
                sum += x;
                ++n;
            }
        }
    }
    return n ? int(sum / n) : -1;
}

struct Locale {
    const char* lang;
    const char* language; // LANGUAGE, or null to leave it unset
    bool hebrew;
};

class Language : public Desktop, public testing::WithParamInterface<Locale> {
protected:
    void SetUp() override {
        Desktop::SetUp();
        ::setenv("LANG", GetParam().lang, 1);
        if (GetParam().language)
            ::setenv("LANGUAGE", GetParam().language, 1);
        else
            ::unsetenv("LANGUAGE");
    }
    void TearDown() override {
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LANGUAGE");
        Desktop::TearDown();
    }
    // A visible window of the reader's other than `main`, titled `title` unless that is empty
    // (xdotool's own search by name does not match Hebrew titles, so they are read back).
    std::string otherWindow(const std::string& main, const std::string& title, int ms) {
        for (int waited = 0; waited <= ms; waited += 100) {
            std::string ids;
            run("xdotool search --onlyvisible --class '^versewell$'", &ids);
            std::istringstream lines(ids);
            for (std::string id; std::getline(lines, id);) {
                if (id.empty() || id == main) continue;
                std::string name;
                run("xdotool getwindowname " + id, &name);
                if (title.empty() || name == title + "\n") return id;
            }
            sleepMs(100);
        }
        return {};
    }
};

TEST_P(Language, TheGoMenuAndAboutFollowTheLocale) {
    const Locale& locale = GetParam();
    pid_t pid = start();
    std::string main = window();
    ASSERT_FALSE(main.empty()) << readerLogs();
    Geometry frame = geometryOf(main);
    sleepMs(500);

    // The Go menu, opened from the keyboard: the program's other window.
    // Alt+G opens it under every language (the English title's letter stays beside the
    // Hebrew one's).
    keys(main, "alt+g");
    std::string menu = otherWindow(main, "", 5000);
    ASSERT_FALSE(menu.empty()) << "the Go menu opens";
    Geometry popup = geometryOf(menu);
    int frameRight = frame.x + frame.width, popupRight = popup.x + popup.width;
    if (locale.hebrew) {
        // Its button is the bar's first from the right, and the menu hangs from there.
        EXPECT_LT(std::abs(frameRight - popupRight), 40) << popup.x << "+" << popup.width;
        EXPECT_GT(popup.x - frame.x, 100);
    } else {
        EXPECT_LT(std::abs(popup.x - frame.x), 40) << popup.x;
        EXPECT_GT(frameRight - popupRight, 100);
    }
    // Its second item (Check For Updates, not the active one) is written from the right edge
    // in Hebrew and from the left in English: the label's ink is in that third of its row.
    DcHandle shot = grab();
    ASSERT_NE(shot, nullptr);
    uint32_t background = dcPixel(shot, popup.x + popup.width / 2, popup.y + popup.height - 3);
    int third = popup.width / 3, top = popup.y + 26, bottom = popup.y + 40;
    int left = inkOn(shot, background, popup.x + 4, top, popup.x + third, bottom);
    int right = inkOn(shot, background, popupRight - third, top, popupRight - 4, bottom);
    if (locale.hebrew)
        EXPECT_GT(right, 4 * left + 5) << left << " " << right;
    else
        EXPECT_GT(left, 4 * right + 5) << left << " " << right;
    deleteDc(shot);

    // Its first item opens About, whose title is the program's name in the interface's
    // language; its OK and Cancel row runs in the layout's direction.
    run("xdotool key Return");
    std::string title = locale.hebrew ? "ורסוול" : "Versewell";
    std::string about = otherWindow(main, title, 5000);
    ASSERT_FALSE(about.empty()) << "About opens with its title in the locale's language";
    sleepMs(700);
    Geometry box = geometryOf(about);
    DcHandle dialog = grab();
    ASSERT_NE(dialog, nullptr);
    Geometry buttons{box.x, box.y + box.height - 40, box.width, 40};
    int cancel = redColumn(dialog, buttons);
    ASSERT_GE(cancel, 0) << "Cancel's cross in the bottom row";
    // Qt's button box puts Cancel at the right of OK; a right-to-left layout mirrors the row.
    if (locale.hebrew)
        EXPECT_LT(cancel, box.x + box.width / 2);
    else
        EXPECT_GT(cancel, box.x + box.width / 2);
    deleteDc(dialog);
    run("xdotool key Escape");
    sleepMs(500);
    EXPECT_EQ(quit(pid, main), 0) << readerLogs();
}

INSTANTIATE_TEST_SUITE_P(Locales, Language,
                         testing::Values(Locale{"he_IL.UTF-8", nullptr, true},
                                         Locale{"C", "he", true}, Locale{"C", nullptr, false},
                                         Locale{"fr_FR.UTF-8", nullptr, false}),
                         [](const testing::TestParamInfo<Locale>& info) {
                             std::string name = std::string(info.param.lang) +
                                                (info.param.language ? "_language_" : "") +
                                                (info.param.language ? info.param.language : "");
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
} // namespace

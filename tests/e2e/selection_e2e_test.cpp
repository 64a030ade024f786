// Selecting with the mouse in the running reader, read back by another program (xclip) from the
// X clipboard and the primary selection, against what --export writes for the same lesson. The
// reader draws in a monospaced Hebrew font with its bar at the bottom, so that the line table of
// --layout says where each character of the window stands.
#include <sstream>

#include "content/resource.h"
#include "platform/memory.h"
#include "platform/utf8.h"
#include "tests/e2e/desktop.h"
#include "view/letters.h"

namespace {
using namespace e2e;

constexpr int kLesson = 5, kFontSize = 20;

struct Line {
    int start, length, x, label, width, height, link, style;
};

class Selection : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        std::ofstream(home_ / "config/quillmere.ini") << "[General]\nMenuBarOnBottom=dword:1\n";
        writeSettings("[General]\nLesson=dword:5\nFlags=dword:d1140004\nFontName=Miriam Mono "
                      "CLM\nFontSize=dword:14\nFontAsciiBase=dword:5d0\n");
        lesson_ = LoadBookResource(kLesson, nullptr);
    }
    void TearDown() override {
        plainFree(lesson_);
        Desktop::TearDown();
    }

    // The lesson's line table at the window's width, from --layout.
    std::vector<Line> layout(int width) {
        std::string out;
        EXPECT_EQ(run(std::string(std::getenv("VERSEWELL")) + " --layout " +
                          std::to_string(kLesson) + " --width " + std::to_string(width) +
                          " --font 'Miriam Mono CLM' --size " + std::to_string(kFontSize),
                      &out),
                  0);
        std::vector<Line> lines;
        std::istringstream in(out);
        Line l{};
        std::string style;
        while (in >> l.start >> l.length >> l.x >> l.label >> l.width >> l.height >> l.link >>
               style) {
            l.style = std::stoi(style, nullptr, 16);
            lines.push_back(l);
        }
        return lines;
    }
    int windowWidth(const std::string& id) {
        std::string out;
        run("xdotool getwindowgeometry " + id, &out);
        size_t at = out.find("Geometry: ");
        return at == std::string::npos ? 0 : std::stoi(out.substr(at + 10));
    }
    std::string clipboard(const std::string& selection) {
        std::string bytes;
        run("xclip -selection " + selection + " -o -t UTF8_STRING", &bytes);
        return bytes;
    }
    std::string exported() {
        std::string file = (home_ / "lesson.txt").string();
        EXPECT_EQ(run(std::string(std::getenv("VERSEWELL")) + " --export " +
                      std::to_string(kLesson) + " --text --base 1488 -o " + file),
                  0);
        std::string bytes;
        ReadFile(file, bytes);
        return bytes;
    }
    // The character drawn k-th from the left on `line`, as the export writes it (UTF-8).
    std::string charAt(const Line& line, int k) const {
        char16_t unit[2] = {letterMap(1488)[lesson_[line.start + k]], 0};
        return unitsToUtf8(unit);
    }
    bool isLetter(const Line& line, int k) const {
        uint8_t b = lesson_[line.start + k];
        return b >= 0x61 && b <= 0x7B;
    }
    // The middle of the glyph drawn k-th from the left, window pixels: the font's advances are
    // all alike, width / length.
    int middleOf(const Line& line, int k) const {
        return line.x + int((k + 0.5) * line.width / line.length);
    }
    void drag(const std::string& id, int x1, int x2, int y) {
        auto at = [&](int x) {
            return " mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y);
        };
        run("xdotool" + at(x1) + " sleep 0.2 mousedown 1 sleep 0.2" + at((x1 + x2) / 2) +
            " sleep 0.2" + at(x2) + " sleep 0.2 mouseup 1");
        sleepMs(300);
    }
    uint8_t* lesson_ = nullptr;
};

TEST_F(Selection, DragCopiesThePassageADoubleClickAWordAndAClickStillPages) {
    ASSERT_NE(lesson_, nullptr);
    pid_t pid = start();
    std::string id = window();
    ASSERT_FALSE(id.empty()) << readerLogs();
    sleepMs(500);
    int width = windowWidth(id);
    ASSERT_GT(width, 200);
    std::vector<Line> lines = layout(width);
    // The first body line: a Hebrew line of plain body type, without a label.
    int top = 0;
    const Line* body = nullptr;
    for (size_t i = 0; i < lines.size() && !body; ++i) {
        const Line& l = lines[i];
        if ((l.style & 0x1F) == 0x10 && l.label == 0 && l.length > 20) {
            body = &l;
        } else {
            top += l.height * ((l.style & 0x80) ? 2 : 1);
        }
    }
    ASSERT_NE(body, nullptr);
    int y = top + body->height / 2;
    std::string text = exported();
    ASSERT_GT(text.size(), 1000u);

    // From a letter near the right end (where a Hebrew line begins) to one near the left.
    int from = body->length - 4, to = 4;
    while (!isLetter(*body, from))
        --from;
    while (!isLetter(*body, to))
        ++to;
    drag(id, middleOf(*body, from), middleOf(*body, to), y);
    keys(id, "ctrl+c");
    std::string copied = clipboard("clipboard");
    ASSERT_FALSE(copied.empty());
    EXPECT_NE(text.find(copied), std::string::npos) << "a piece of the exported text: " << copied;
    EXPECT_EQ(copied.rfind(charAt(*body, from), 0), 0u) << "begins under the press: " << copied;
    std::string last = charAt(*body, to);
    ASSERT_GE(copied.size(), last.size());
    EXPECT_EQ(copied.substr(copied.size() - last.size()), last) << "ends under the release";
    EXPECT_LT(copied.size(), 3u * size_t(body->length)) << "within the line";
    EXPECT_EQ(clipboard("primary"), copied) << "the primary selection holds it too";

    // A double click on a letter copies the word it belongs to.
    int k = body->length / 2;
    while (!isLetter(*body, k))
        ++k;
    run("xdotool mousemove --window " + id + " " + std::to_string(middleOf(*body, k)) + " " +
        std::to_string(y) + " click --repeat 2 --delay 80 1");
    sleepMs(400);
    keys(id, "ctrl+c");
    std::string word = clipboard("clipboard");
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(word.find_first_of(" \r\n"), std::string::npos) << "one word: " << word;
    EXPECT_NE(word.find(charAt(*body, k)), std::string::npos) << word;
    EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_EQ(clipboard("primary"), word);

    // Ctrl+A selects the whole talk: its text from the first letter to the last; Escape lets
    // it go, and Ctrl+C copies the whole lesson as always.
    keys(id, "ctrl+a ctrl+c");
    std::string all = clipboard("clipboard");
    EXPECT_NE(text.find(all), std::string::npos);
    EXPECT_GT(all.size() + 16, text.size()) << "all but the first margin and the last line end";
    keys(id, "Escape ctrl+c");
    EXPECT_EQ(clipboard("clipboard"), text);

    // A plain click in the lower half still pages, and lets a selection go.
    keys(id, "ctrl+a");
    DcHandle before = grab();
    run("xdotool mousemove --window " + id + " " + std::to_string(width / 2) + " 500 click 1");
    sleepMs(500);
    DcHandle after = grab();
    EXPECT_GT(differences(before, after), 1000) << "the click paged";
    keys(id, "ctrl+c");
    EXPECT_EQ(clipboard("clipboard"), text) << "no selection: the whole lesson";
    deleteDc(before);
    deleteDc(after);
    EXPECT_EQ(quit(pid, id), 0);
    EXPECT_GT(setting("LastPosition"), 0) << settings();
}
} // namespace

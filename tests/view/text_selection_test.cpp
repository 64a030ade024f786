// The characters of the page against what the painter drew, and the selection over them, on
// the recording surface (every unit advances half its font's height).
#include <set>

#include "content/resource.h"
#include "tests/support/view_fixture.h"
#include "view/page_colours.h"
#include "view/text_selection.h"

namespace {
class Selection : public ViewTest {
protected:
    void showLesson(int lesson, int width, int height = 400) {
        TextView_Destroy(view_);
        FontSpec chosen = font(16);
        Rect rect{3, 5, 3 + width, 5 + height};
        view_ = TextView_Create(dc_, &rect, &chosen, 100);
        ASSERT_NE(view_, nullptr);
        uint8_t* text = LoadBookResource(lesson, nullptr);
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(TextView_SetText(view_, text, 0), 0);
    }
    int paint() {
        clearRecordedOps(dc_);
        return TextView_Paint(view_, 1);
    }
    static int advanceOf(const DrawOp& op) {
        int h = op.font.height ? op.font.height : 16;
        return h / 2 > 0 ? h / 2 : 1;
    }
    // The unit the painter makes of the byte at `offset` drawn on a line of `style`, brackets
    // mirrored where Reverse turns the line round.
    char16_t unitOf(int offset, int style) const {
        int base = letterBaseFor(style, view_->font.FontAsciiBase);
        char16_t u = letterMap(base)[view_->text[offset]];
        if (!(appState.Flags & FlagReverse) || base == LetterBaseLatin) return u;
        static const char16_t kPairs[] = u"()[]{}";
        for (int i = 0; i < 6; ++i) {
            if (u == kPairs[i]) return kPairs[i ^ 1];
        }
        return u;
    }
    // The style of the record that holds stored offset `offset`.
    int styleAt(int offset) const {
        uint32_t pos = 0;
        LessonRecord r;
        while (nextLessonRecord(view_->text, &pos, &r)) {
            if (offset >= int(r.textOffset) && offset < int(r.textOffset + r.textLength))
                return r.style;
        }
        return 0;
    }
    static void collect(const DrawnChar& c, void* context) {
        static_cast<std::vector<DrawnChar>*>(context)->push_back(c);
    }
    std::vector<DrawnChar> drawnChars() {
        std::vector<DrawnChar> out;
        TextView_VisitDrawnChars(view_, collect, &out);
        return out;
    }
};

bool inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Every page of four lessons (labelled lines in 17 and 24, lines mixing Hebrew with Latin
// letters and digits in 14 and 17) at two widths, and one with Reverse: each glyph the painter drew
// outside a link's frame is the character found at its middle, that character's box is the
// glyph's cell, and the character map has no character the painter did not draw.
TEST_F(Selection, EveryDrawnGlyphIsTheCharacterAtItsPoint) {
    struct Case {
        int lesson, width;
        bool reverse;
    } cases[] = {{5, 240, false},  {5, 480, false},  {17, 240, false},
                 {17, 480, false}, {24, 240, false}, {24, 480, false},
                 {14, 240, false}, {14, 480, false}, {17, 480, true}};
    int labelled = 0, mixed = 0;
    for (const Case& c : cases) {
        appState.Flags = c.reverse ? uint32_t(FlagReverse) : 0u;
        showLesson(c.lesson, c.width);
        for (int i = 0; i < view_->lineCount; ++i) {
            const LineRecord& l = view_->lines[i];
            if (l.labelWidth) ++labelled;
            // Latin letters or digits in its body or, on a labelled line, its label.
            bool latin = false;
            const uint8_t* b = view_->text + l.start;
            for (int k = 0; k < l.length || (l.labelWidth && b[k]); ++k)
                latin = latin || (b[k] >= 'A' && b[k] <= 'Z') || (b[k] >= '0' && b[k] <= '9');
            if ((l.style & StyleHebrew) && latin) ++mixed;
        }
        int pages = 0;
        view_->topLine = 0;
        while (true) {
            ASSERT_EQ(paint(), 0);
            ++pages;
            std::vector<Rect> frames;
            for (const DrawOp& op : ops(DrawOp::RoundRect))
                frames.push_back(op.rect);
            int glyphs = 0;
            for (const DrawOp& op : ops(DrawOp::Text)) {
                bool caption = false;
                for (const Rect& f : frames)
                    caption = caption || (inside(f, op.rect.left, op.rect.top) &&
                                          op.rect.right <= f.right && op.rect.bottom <= f.bottom);
                if (caption) continue;
                int a = advanceOf(op);
                for (size_t k = 0; k < op.text.size(); ++k) {
                    Rect cell{op.rect.left + int(k) * a, op.rect.top, op.rect.left + int(k + 1) * a,
                              op.rect.bottom};
                    int x = cell.left + a / 2, y = (cell.top + cell.bottom) / 2;
                    int hit = TextView_CharAt(view_, x, y);
                    ASSERT_GE(hit, 0) << "lesson " << c.lesson << " at " << x << "," << y;
                    EXPECT_EQ(unitOf(hit, styleAt(hit)), op.text[k])
                        << "lesson " << c.lesson << " width " << c.width << " at " << x << "," << y;
                    Rect box{};
                    ASSERT_TRUE(TextView_CharBox(view_, hit, &box));
                    EXPECT_EQ(box, cell) << "lesson " << c.lesson << " offset " << hit;
                    ++glyphs;
                }
            }
            EXPECT_EQ(int(drawnChars().size()), glyphs) << "lesson " << c.lesson;
            if (view_->topLine >= view_->maxTopLine) break;
            TextView_ScrollBy(view_, view_->linesPainted, 0, 1);
        }
        EXPECT_GT(pages, 3) << "lesson " << c.lesson;
    }
    EXPECT_GT(labelled, 20) << "labelled lines were met";
    EXPECT_GT(mixed, 10) << "lines mixing Hebrew and Latin were met";
}

// The nearest character: beside a line its nearer end, between lines (on the empty line after
// a record) the line above, above the first line the first, below the last line the last.
TEST_F(Selection, TheNearestCharacterOfAPointOffTheText) {
    // "ABC" at y 0 from x 0 in 8-pixel glyphs, the empty line at 16, then the Hebrew at 32,
    // stored (and drawn from the left) as "cba".
    layout("[p latin after margin=0] ABC\n[p margin=0] \u05D0\u05D1\u05D2", 100);
    paint();
    struct Case {
        int x, y;
        char expected; // the byte of the character found
    } cases[] = {
        {4, 8, 'A'},   {20, 8, 'C'},  {90, 8, 'C'},   {-5, 8, 'A'},    {4, 20, 'A'},
        {30, 20, 'C'}, {-5, 40, 'c'}, {200, 40, 'a'}, {200, 300, 'a'}, {4, -10, 'A'},
    };
    for (const Case& c : cases) {
        int hit = TextView_NearestChar(view_, c.x, c.y);
        ASSERT_GE(hit, 0);
        EXPECT_EQ(char(view_->text[hit]), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(TextView_CharAt(view_, 50, 8), -1) << "no glyph there";
    EXPECT_EQ(TextView_CharAt(view_, 4, 20), -1) << "nor on the empty line";
}

// What a selection holds, in reading order: a Hebrew record's bytes from its last stored one
// down, a Latin record's up, records in the lesson's order.
TEST_F(Selection, ASelectionRunsInReadingOrderAcrossRecords) {
    // Read: a b c d (stored "dcba"), E F G H, i j k l (stored "lkji").
    layout("[p margin=0] \u05D0\u05D1\u05D2\u05D3\n[p latin margin=0] EFGH\n[p margin=0] "
           "\u05D8\u05D9\u05DA\u05DB",
           200);
    const uint8_t* t = view_->text;
    auto at = [&](char c) {
        int i = 0;
        while (t[i] != uint8_t(c))
            ++i;
        return i;
    };
    struct Case {
        char anchor, focus;
        const char* selected;
    } cases[] = {
        {'c', 'a', "abc"}, // within a Hebrew record
        {'a', 'c', "abc"}, // either way round
        {'b', 'F', "bcdEF"}, {'G', 'j', "GHij"}, {'d', 'i', "dEFGHi"}, {'F', 'F', "F"},
    };
    for (const Case& c : cases) {
        TextView_Select(view_, at(c.anchor), at(c.focus));
        std::string selected;
        for (char ch : std::string("abcdEFGHijkl")) {
            if (TextView_IsSelected(view_, at(ch))) selected += ch;
        }
        EXPECT_EQ(selected, c.selected) << c.anchor << " to " << c.focus;
    }
}

TEST_F(Selection, WordParagraphAllAndClear) {
    // The Hebrew is stored "fed cba".
    layout("[p latin margin=0] one two\n[p margin=0] \u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5", 400);
    const uint8_t* t = view_->text;
    // The selected bytes of the records' texts, in stored order.
    auto selectedText = [&] {
        std::string s;
        for (int i = 0; t[i] || t[i + 1]; ++i) {
            if (styleAt(i) && TextView_IsSelected(view_, i)) s += char(t[i]);
        }
        return s;
    };
    // The first `c`, or the last one.
    auto at = [&](char c) {
        int i = 0;
        while (t[i] != uint8_t(c))
            ++i;
        return i;
    };
    auto last = [&](char c) {
        int i = at('w');
        while (t[i] || t[i + 1])
            ++i;
        while (t[i] != uint8_t(c))
            --i;
        return i;
    };
    TextView_SelectWord(view_, at('w'));
    EXPECT_EQ(selectedText(), "two");
    TextView_SelectWord(view_, last('e'));
    EXPECT_EQ(selectedText(), "fed");
    TextView_SelectWord(view_, at('o') + 3);
    EXPECT_EQ(selectedText(), " ") << "a space selects the run of spaces";
    TextView_SelectRecord(view_, last('e'));
    EXPECT_EQ(selectedText(), "fed cba");
    TextView_SelectAll(view_);
    EXPECT_EQ(selectedText(), "one twofed cba");
    EXPECT_TRUE(TextView_ClearSelection(view_));
    EXPECT_EQ(selectedText(), "");
    EXPECT_FALSE(TextView_ClearSelection(view_)) << "nothing to clear";

    TextView_SelectAll(view_);
    ASSERT_EQ(TextView_Resize(view_, 300, 400), 0);
    EXPECT_FALSE(view_->hasSelection) << "a new layout lets the selection go";
}

// The selection is drawn over exactly the selected characters, in the selection's colours, and
// the search highlight beside it keeps its own; without a selection the page draws nothing of
// it.
TEST_F(Selection, PaintedOverExactlyTheSelectedCharacters) {
    showLesson(5, 240);
    paint();
    std::vector<DrawnChar> chars = drawnChars();
    ASSERT_GT(chars.size(), 200u);
    SelectionColours colours = selectionColours();
    auto selectionOps = [&] {
        std::vector<DrawOp> out;
        for (const DrawOp& op : ops(DrawOp::Text)) {
            if (op.backgroundColour == colours.back && op.textColour == colours.text)
                out.push_back(op);
        }
        return out;
    };
    EXPECT_TRUE(selectionOps().empty());
    view_->highlightStart = uint16_t(chars[5].offset);
    view_->highlightEnd = uint16_t(chars[5].offset + 3);
    TextView_Select(view_, chars[40].offset, chars[150].offset);
    paint();
    std::set<int> painted;
    for (const DrawOp& op : selectionOps()) {
        int a = advanceOf(op);
        for (size_t k = 0; k < op.text.size(); ++k) {
            int hit = TextView_CharAt(view_, op.rect.left + int(k) * a + a / 2, op.rect.top + 1);
            ASSERT_GE(hit, 0);
            EXPECT_TRUE(TextView_IsSelected(view_, hit)) << "offset " << hit;
            EXPECT_EQ(unitOf(hit, styleAt(hit)), op.text[k]);
            painted.insert(hit);
        }
    }
    std::set<int> selected;
    for (const DrawnChar& c : chars) {
        if (TextView_IsSelected(view_, c.offset)) selected.insert(c.offset);
    }
    EXPECT_GT(selected.size(), 50u);
    EXPECT_EQ(painted, selected);
    bool highlight = false;
    for (const DrawOp& op : ops(DrawOp::Text))
        highlight = highlight || (op.backgroundColour == pageColours().highlightBack &&
                                  op.textColour == pageColours().highlightText);
    EXPECT_TRUE(highlight) << "the search highlight is drawn in its own colours";
}

// The desktop's pair where it reads well (3:1, as desktops pair them), else its highlight with
// black or white text.
TEST(SelectionColoursTest, ReadableInEveryScheme) {
    struct Case {
        Colour back, text, expectedText;
    } cases[] = {
        {0xC68C30, 0xFFFFFF, 0xFFFFFF}, // a desktop's blue and white: kept
        {0x00FFFF, 0xFFFFFF, 0x000000}, // white on yellow: black instead
        {0x202020, 0x303030, 0xFFFFFF}, // grey on near black: white instead
    };
    for (const Case& c : cases) {
        SelectionColours s = readableSelection(c.back, c.text);
        EXPECT_EQ(s.back, c.back);
        EXPECT_EQ(s.text, c.expectedText) << std::hex << c.back;
        EXPECT_GE(contrastRatio(s.back, s.text), 3.0);
    }
}
} // namespace

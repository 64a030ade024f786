// A real page of a real lesson on the Qt surface, checked by its pixels: Hebrew letters drawn,
// the search highlight blue on yellow, the banner framed in red, a selection in the desktop's
// highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "content/resource.h"
#include "platform/draw.h"
#include "platform/gui.h"
#include "platform/memory.h"
#include "state/state.h"
#include "view/letters.h"
#include "view/page_colours.h"
#include "view/text_selection.h"
#include "view/text_view.h"
#include "view/title_banner.h"

namespace {
// Fixture that paints on an off-screen image of kWidth by kHeight pixels and counts pixels
// afterwards; SetUp starts headless graphics and resets appState before any font is chosen, so
// each test begins from the same global state.
class QtPicture : public testing::Test {
protected:
    void SetUp() override {
        startHeadlessGraphics();
        resetAppState();
        // The test stops here unless some installed family has Hebrew letters; firstHebrewFamily
        // writes that family's name into the font spec.
        ASSERT_TRUE(firstHebrewFamily(appState.fontSpec.FontName))
            << "a font with Hebrew letters is installed";
        // The preferred family replaces the found one only when installed; sizeof copies its
        // terminating zero too, ten units in all.
        const char16_t david[] = u"David CLM";
        if (fontFamilyInstalled(david))
            std::memcpy(appState.fontSpec.FontName, david, sizeof david);
        appState.fontSpec.FontSize = 18;
        appState.fontSpec.FontAsciiBase = 1488;
        // Every later pixel read and paint goes to this image; an assertion failure here stops the
        // test before any drawing.
        dc_ = createImageDc(kWidth, kHeight);
        ASSERT_NE(dc_, nullptr);
    }
    void TearDown() override {
        TextView_Destroy(view_);
        deleteDc(dc_);
    }

    // Counts pixels exactly equal to colour over a half-open rectangle: count(0, 637, 480, 638, c)
    // scans the single row 637, 480 pixels.
    int count(int left, int top, int right, int bottom, Colour colour) const {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                n += dcPixel(dc_, x, y) == colour;
        }
        return n;
    }
    // Counts every pixel that is not 0xFFFFFF over the same half-open rectangle, so any colour,
    // not only black, counts as ink.
    int ink(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                n += dcPixel(dc_, x, y) != 0xFFFFFF;
        }
        return n;
    }

    // The page size used by every test here, 307200 pixels in all.
    static constexpr int kWidth = 480, kHeight = 640;
    DcHandle dc_ = nullptr;
    TextView* view_ = nullptr;
};

TEST_F(QtPicture, HebrewLettersAreDrawnAsThemselves) {
    // Each letter of the alphabet leaves a picture of its own: no missing-glyph boxes.
    std::vector<std::vector<bool>> pictures;
    // A 40-unit font at weight 400, not italic, whose face is copied from the spec SetUp settled
    // on.
    FontDescription d{40, 400, false, {}};
    std::memcpy(d.face, appState.fontSpec.FontName, sizeof d.face);
    FontHandle font = createFont(d);
    FontHandle old = selectFont(dc_, font);
    // Each letter is drawn on a freshly whitened 60 by 60 cell, so no earlier letter's ink
    // survives into its picture of 3600 booleans.
    for (char16_t letter : {u'\u05D0', u'\u05D1', u'\u05D2', u'\u05E9', u'\u05EA'}) {
        fillRect(dc_, Rect{0, 0, 60, 60}, getStockBrush(WhiteBrush));
        drawTextCell(dc_, &letter, 1, Rect{0, 0, 60, 60});
        std::vector<bool> picture;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x)
                picture.push_back(dcPixel(dc_, x, y) != 0xFFFFFF);
        }
        EXPECT_GT(std::count(picture.begin(), picture.end(), true), 20);
        // Each new picture is compared with every earlier one, ten comparisons for the five
        // letters.
        for (const auto& other : pictures)
            EXPECT_NE(picture, other);
        pictures.push_back(picture);
    }
    selectFont(dc_, old);
    deleteFont(font);
}

TEST_F(QtPicture, ShapesAndCopies) {
    BrushHandle red = createSolidBrush(0x0000FF);
    fillRect(dc_, Rect{10, 10, 20, 20}, red);
    EXPECT_EQ(dcPixel(dc_, 10, 10), 0x0000FFu);
    EXPECT_EQ(dcPixel(dc_, 19, 19), 0x0000FFu);
    // fillRect covers 10 through 19 on each axis, so (20,20) stays white.
    EXPECT_EQ(dcPixel(dc_, 20, 20), 0xFFFFFFu) << "right and bottom are exclusive";
    PenHandle blue = createSolidPen(1, 0xFF0000);
    PenHandle oldPen = selectPen(dc_, blue);
    BrushHandle oldBrush = selectBrush(dc_, red);
    // With the pen and brush selected above, the 1-pixel outline lands on columns 30 and 39, the
    // fill inside it, and column 40 stays outside.
    drawRectangle(dc_, Rect{30, 30, 40, 40});
    EXPECT_EQ(dcPixel(dc_, 30, 30), 0xFF0000u) << "outline";
    EXPECT_EQ(dcPixel(dc_, 39, 35), 0xFF0000u);
    EXPECT_EQ(dcPixel(dc_, 35, 35), 0x0000FFu) << "inside";
    EXPECT_EQ(dcPixel(dc_, 40, 35), 0xFFFFFFu);
    selectBrush(dc_, oldBrush);
    selectPen(dc_, oldPen);
    deletePen(blue);

    DcHandle target = createImageDc(50, 50);
    // Copies a 15 by 15 block from (10,10) of the page to the target's origin, so target pixels 0
    // to 9 hold the filled square.
    copyBits(target, 0, 0, 15, 15, dc_, 10, 10);
    EXPECT_EQ(dcPixel(target, 0, 0), 0x0000FFu);
    EXPECT_EQ(dcPixel(target, 9, 9), 0x0000FFu);
    // Target (10,10) comes from page (20,20), which fillRect left white.
    EXPECT_EQ(dcPixel(target, 10, 10), 0xFFFFFFu);
    deleteDc(target);
    deleteBrush(red);
}

TEST_F(QtPicture, PageWithHighlightAndBanner) {
    uint8_t* text = LoadBookResource(17, nullptr);
    ASSERT_NE(text, nullptr);
    Rect area{0, 0, kWidth, kHeight};
    view_ = TextView_Create(dc_, &area, &appState.fontSpec, 100);
    ASSERT_EQ(TextView_SetText(view_, text, 0), 0);
    // Highlight the first body line: the first labelless right-aligned Hebrew line of height 18+.
    int y = 0, line = 0;
    // Walks the laid-out lines from the top, summing their drawn heights into y until a line
    // matches the style mask and is longer than 20 bytes.
    for (; line < view_->lineCount; ++line) {
        const LineRecord& l = view_->lines[line];
        if ((l.style & 0x77) == 0x30 && l.length > 20) break;
        // A line whose style has bit 0x80 set takes twice its height on the page, so y is the top
        // pixel of the chosen line.
        y += l.height * ((l.style & 0x80) ? 2 : 1);
    }
    ASSERT_LT(line, view_->lineCount);
    const LineRecord& body = view_->lines[line];
    view_->highlightStart = body.start;
    // Highlights the first ten stored bytes of that line; highlightEnd is cast because the field
    // is 16 bits.
    view_->highlightEnd = uint16_t(body.start + 10);
    ASSERT_EQ(TextView_Paint(view_, 1), 0);

    EXPECT_GT(ink(0, 0, kWidth, kHeight), 5000) << "the page has text on it";
    // Both counts look only inside the chosen line's rectangle, from body.x across body.width and
    // from y down body.height.
    int yellow = count(body.x, y, body.x + body.width, y + body.height, 0x00FFFF);
    int blue = count(body.x, y, body.x + body.width, y + body.height, 0xFF0000);
    EXPECT_GT(yellow, 50) << "highlight background";
    EXPECT_GT(blue, 5) << "highlight text";
    EXPECT_EQ(count(0, 0, kWidth, y, 0x00FFFF), 0) << "nothing highlighted above the hit's line";

    // Row kHeight - 3 is checked before and after DrawTitleBanner, so the red there must come from
    // the banner.
    EXPECT_EQ(count(0, kHeight - 3, kWidth, kHeight - 2, 0x0000FF), 0)
        << "no banner before it is drawn";
    DrawTitleBanner(view_);
    int redRow = count(0, kHeight - 3, kWidth, kHeight - 2, 0x0000FF);
    EXPECT_GT(redRow, 100) << "the banner's red frame along its bottom";
    EXPECT_GT(count(0, kHeight - 60, kWidth, kHeight - 5, 0x00FFFF), 1000) << "its yellow inside";
    // The painted page is also written as a PNG to the test's temporary directory.
    EXPECT_EQ(saveDcImage(dc_, (testing::TempDir() + "page.png").c_str()), 0);
}
} // namespace

namespace {
// A page in dark and in sepia: the paper covers what the text leaves, the strongest ink
// reads against it at 4.5:1 or more, and no white of the light page is left anywhere (a text
// cell, a rule, a frame or the banner still drawn in the book's own colours would leave it).
TEST_F(QtPicture, DarkAndSepiaPagesLeaveNoWhite) {
    // Each scheme rebuilds the view from scratch after setting appState.colourScheme, so the page
    // colours are taken from that scheme.
    for (ColourScheme scheme : {ColourScheme::Dark, ColourScheme::Sepia}) {
        SCOPED_TRACE(scheme == ColourScheme::Dark ? "dark" : "sepia");
        appState.colourScheme = scheme;
        const PageColours& colours = pageColours();
        TextView_Destroy(view_);
        uint8_t* text = LoadBookResource(5, nullptr);
        ASSERT_NE(text, nullptr);
        Rect area{0, 0, kWidth, kHeight};
        view_ = TextView_Create(dc_, &area, &appState.fontSpec, 100);
        ASSERT_EQ(TextView_SetText(view_, text, 0), 0);
        // Byte offsets 200 to 230 are highlighted so the highlight colour must appear on the page.
        view_->highlightStart = 200;
        view_->highlightEnd = 230;
        ASSERT_EQ(TextView_Paint(view_, 1), 0);
        DrawTitleBanner(view_);
        int paper = count(0, 0, kWidth, kHeight, colours.paper);
        // Paper must cover more than half the page, 153600 pixels.
        EXPECT_GT(paper, kWidth * kHeight / 2);
        EXPECT_EQ(count(0, 0, kWidth, kHeight, 0xFFFFFF), 0);
        // Starts at 1, the lowest contrast ratio, so the maximum stays valid even if every pixel
        // matches the paper.
        double strongest = 1;
        // Only rows 0 to 479 are scanned; the bottom quarter, where the banner is checked, is left
        // out.
        for (int y = 0; y < kHeight * 3 / 4; ++y) {
            for (int x = 0; x < kWidth; ++x)
                strongest = std::max(strongest, contrastRatio(dcPixel(dc_, x, y), colours.paper));
        }
        EXPECT_GE(strongest, 4.5);
        EXPECT_GT(count(0, 0, kWidth, kHeight, colours.highlightBack), 50) << "the highlight";
        EXPECT_GT(count(0, kHeight - 40, kWidth, kHeight, colours.bannerBack), 100) << "banner";
    }
    // Puts the scheme back after the loop, since appState is shared global state.
    appState.colourScheme = ColourScheme::FollowDesktop;
}
} // namespace

namespace {
// A selection of part of a line in each scheme: its colour fills exactly the boxes of the
// selected characters (nowhere else on the page), and the glyphs in it read against it.
TEST_F(QtPicture, ASelectionCoversItsCharactersInEveryScheme) {
    for (ColourScheme scheme : {ColourScheme::Light, ColourScheme::Dark, ColourScheme::Sepia}) {
        SCOPED_TRACE(int(scheme));
        appState.colourScheme = scheme;
        TextView_Destroy(view_);
        uint8_t* text = LoadBookResource(5, nullptr);
        ASSERT_NE(text, nullptr);
        Rect area{0, 0, kWidth, kHeight};
        view_ = TextView_Create(dc_, &area, &appState.fontSpec, 100);
        ASSERT_EQ(TextView_SetText(view_, text, 0), 0);
        ASSERT_EQ(TextView_Paint(view_, 1), 0);
        // Collects every character the painter reported drawing; the capture-free lambda receives
        // the vector through the void pointer.
        std::vector<DrawnChar> chars;
        TextView_VisitDrawnChars(
            view_,
            [](const DrawnChar& c, void* out) {
                static_cast<std::vector<DrawnChar>*>(out)->push_back(c);
            },
            &chars);
        ASSERT_GT(chars.size(), 300u);
        // Selects from the 121st to the 261st drawn character, which is why more than 300 are
        // required.
        TextView_Select(view_, chars[120].offset, chars[260].offset);
        SelectionColours colours = selectionColours();
        // A mask of the whole page indexed y * kWidth + x, marking the pixels of every selected
        // character's box.
        std::vector<bool> selected(size_t(kWidth * kHeight));
        size_t count = 0;
        for (const DrawnChar& c : chars) {
            if (!TextView_IsSelected(view_, c.offset)) continue;
            ++count;
            // Boxes are clamped to the page so a character partly off the image cannot index
            // outside the mask.
            for (int y = std::max(c.box.top, 0); y < std::min(c.box.bottom, kHeight); ++y) {
                for (int x = std::max(c.box.left, 0); x < std::min(c.box.right, kWidth); ++x)
                    selected[size_t(y * kWidth + x)] = true;
            }
        }
        // More than 50 selected characters keeps the pixel checks below meaningful.
        ASSERT_GT(count, 50u);
        int inside = 0, outside = 0;
        double strongest = 1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool in = selected[size_t(y * kWidth + x)];
                Colour pixel = dcPixel(dc_, x, y);
                // Pixels outside the mask may never be in the selection's background colour;
                // pixels inside feed both the coverage count and the contrast check.
                if (!in) {
                    outside += pixel == colours.back;
                    continue;
                }
                inside += pixel == colours.back;
                strongest = std::max(strongest, contrastRatio(pixel, colours.back));
            }
        }
        EXPECT_GT(inside, 2000) << "the selection's colour behind its characters";
        EXPECT_EQ(outside, 0) << "and nowhere else";
        EXPECT_GE(strongest, 3.0) << "its text reads against it";
    }
    // Restores the shared scheme after the three passes.
    appState.colourScheme = ColourScheme::FollowDesktop;
}
} // namespace

// What a screenshot of a reader's page shows: whether the page is drawn yet, and whether its
// glyph-sized marks are letters or the empty boxes a font without those letters leaves.
#pragma once

#include <cstdint>
#include <vector>

// A grey image, one byte per pixel (0 black, 255 white), rows top to bottom.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Converts 32-bit pixels (blue, green, red, unused: X's ZPixmap at depth 24) to grey. Returns
// an empty image when the buffer is not width * height * 4 bytes.
GreyImage greyFromBgrx(const std::uint8_t* data, std::size_t size, int width, int height);

// The page area of a window's picture: below the tool bar and clear of the window's edges and
// scroll bar (fractions of the window, the same for every program measured).
GreyImage pageArea(const GreyImage& window);

struct PageInk {
    double lightShare = 0; // pixels of the page's paper colour, over all
    int inkPixels = 0;     // dark pixels
    int glyphs = 0;        // marks of a letter's height (a word of frames counts each frame)
    int boxes = 0;         // closed rectangular frames among them
};

PageInk measureInk(const GreyImage& page);

// A page is drawn once most of it is paper and some ink is on it (an unpainted X window is
// black on a black root).
bool pageDrawn(const PageInk& ink);

// The page shows letters when fewer than half its glyph-sized marks are boxes; at least a few
// marks are needed to decide at all.
enum class PageText { Undecided, Letters, Boxes };
PageText pageText(const PageInk& ink);
const char* pageTextName(PageText text);

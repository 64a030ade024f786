#include "bench/peers/page_ink.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::uint8_t kInk = 110;   // darker than this is ink
constexpr std::uint8_t kPaper = 190; // lighter than this is paper
// Marks are traced through grey too: a frame's one-pixel sides are often drawn half a pixel
// off, as two grey columns.
constexpr std::uint8_t kMark = 200;

struct Box {
    int left, top, right, bottom; // inclusive
    int pixels;
    int frames = 0;
};

bool inside(const Box& inner, const Box& outer) {
    return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
           inner.bottom < outer.bottom;
}

bool inked(const GreyImage& page, const std::vector<int>& label, int id, int x, int y) {
    return label[std::size_t(y) * std::size_t(page.width) + std::size_t(x)] == id;
}

// Whether row y (or the row next to it, inward, as antialiasing spreads a one-pixel line over
// two) is ink from column a to column b.
bool closedRow(const GreyImage& page, const std::vector<int>& label, int id, const Box& b, int a,
               int z, int y, int inward) {
    int hits = 0;
    for (int x = a; x <= z; ++x) {
        bool hit = inked(page, label, id, x, y);
        int y2 = y + inward;
        if (!hit && y2 >= b.top && y2 <= b.bottom) hit = inked(page, label, id, x, y2);
        hits += hit;
    }
    return hits * 100 >= (z - a + 1) * 85;
}

// The closed rectangular frames in one mark. A font without a letter's glyph draws a frame in
// its place, and a word of them runs together into one mark, so the frames are counted cell by
// cell: two walls (columns of ink nearly the mark's height, one apart at least) with a closed
// top and bottom between them.
int frames(const GreyImage& page, const std::vector<int>& label, int id, const Box& b) {
    struct Wall {
        int x, top, bottom;
    };
    std::vector<Wall> walls;
    int height = b.bottom - b.top + 1;
    for (int x = b.left; x <= b.right; ++x) {
        int runTop = 0, best = 0, bestTop = 0, run = 0;
        for (int y = b.top; y <= b.bottom; ++y) {
            if (inked(page, label, id, x, y)) {
                if (run++ == 0) runTop = y;
                if (run > best) best = run, bestTop = runTop;
            } else {
                run = 0;
            }
        }
        if (best >= 6 && best * 10 >= height * 6) walls.push_back({x, bestTop, bestTop + best - 1});
    }
    int count = 0;
    for (std::size_t i = 1; i < walls.size(); ++i) {
        const Wall& l = walls[i - 1];
        const Wall& r = walls[i];
        if (r.x - l.x < 3) continue; // the same wall, two pixels thick
        int top = std::max(l.top, r.top), bottom = std::min(l.bottom, r.bottom);
        if (std::abs(l.top - r.top) > 2 || std::abs(l.bottom - r.bottom) > 2) continue;
        count += closedRow(page, label, id, b, l.x, r.x, top, 1) &&
                 closedRow(page, label, id, b, l.x, r.x, bottom, -1);
    }
    return count;
}
} // namespace

GreyImage greyFromBgrx(const std::uint8_t* data, std::size_t size, int width, int height) {
    GreyImage image;
    if (width <= 0 || height <= 0 || size != std::size_t(width) * std::size_t(height) * 4)
        return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t* p = data + i * 4;
        image.pixels[i] = std::uint8_t((p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8);
    }
    return image;
}

GreyImage pageArea(const GreyImage& window) {
    GreyImage page;
    int left = window.width * 5 / 100, right = window.width * 90 / 100;
    int top = window.height * 20 / 100, bottom = window.height * 95 / 100;
    if (right <= left || bottom <= top) return page;
    page.width = right - left;
    page.height = bottom - top;
    page.pixels.reserve(std::size_t(page.width) * std::size_t(page.height));
    for (int y = top; y < bottom; ++y) {
        auto row = window.pixels.begin() + std::ptrdiff_t(y) * window.width;
        page.pixels.insert(page.pixels.end(), row + left, row + right);
    }
    return page;
}

PageInk measureInk(const GreyImage& page) {
    PageInk ink;
    std::size_t n = page.pixels.size();
    if (n == 0) return ink;
    int paper = 0;
    for (std::uint8_t p : page.pixels) {
        paper += p > kPaper;
        ink.inkPixels += p < kInk;
    }
    ink.lightShare = double(paper) / double(n);
    // Connected marks (8 neighbours), labelled by a flood fill with an explicit stack.
    std::vector<int> label(n, 0);
    std::vector<int> stack;
    std::vector<Box> marks;
    int next = 0;
    for (int y0 = 0; y0 < page.height; ++y0) {
        for (int x0 = 0; x0 < page.width; ++x0) {
            std::size_t start = std::size_t(y0) * std::size_t(page.width) + std::size_t(x0);
            if (page.pixels[start] >= kMark || label[start]) continue;
            int id = ++next;
            Box b{x0, y0, x0, y0, 0};
            label[start] = id;
            stack.assign(1, int(start));
            while (!stack.empty()) {
                int at = stack.back();
                stack.pop_back();
                int x = at % page.width, y = at / page.width;
                ++b.pixels;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= page.width || ny >= page.height) continue;
                        std::size_t j = std::size_t(ny) * std::size_t(page.width) + std::size_t(nx);
                        if (page.pixels[j] >= kMark || label[j]) continue;
                        label[j] = id;
                        stack.push_back(int(j));
                    }
                }
            }
            int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
            if (h < 6 || h > 60 || w < 3 || b.pixels < 8) continue;
            b.frames = frames(page, label, id, b);
            marks.push_back(b);
        }
    }
    // What a frame holds (the hexadecimal code some fonts write in it) is part of it.
    for (const Box& m : marks) {
        if (m.frames) {
            ink.glyphs += m.frames;
            ink.boxes += m.frames;
        } else if (std::none_of(marks.begin(), marks.end(),
                                [&](const Box& f) { return f.frames && inside(m, f); })) {
            ++ink.glyphs;
        }
    }
    return ink;
}

bool pageDrawn(const PageInk& ink) {
    return ink.lightShare >= 0.5 && ink.inkPixels >= 200;
}

PageText pageText(const PageInk& ink) {
    if (ink.glyphs < 20) return PageText::Undecided;
    return ink.boxes * 2 < ink.glyphs ? PageText::Letters : PageText::Boxes;
}

const char* pageTextName(PageText text) {
    switch (text) {
    case PageText::Letters:
        return "letters";
    case PageText::Boxes:
        return "boxes";
    case PageText::Undecided:
        break;
    }
    return "undecided";
}

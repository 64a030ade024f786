// The left button on the reading page, as the platform delivers it: a drag selects, a double
// click a word (on the page it was made on), Shift+click extends, a plain click still pages and
// lets the selection go; Select All and Escape.
#include "resources/menus.h"
#include "tests/support/shell_fixture.h"
#include "view/text_selection.h"

namespace {
class Pointer : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        TextView_VisitDrawnChars(
            view(),
            [](const DrawnChar& c, void* out) {
                static_cast<std::vector<DrawnChar>*>(out)->push_back(c);
            },
            &chars_);
        ASSERT_GT(chars_.size(), 100u);
    }
    void send(PointerAction action, Point at, int clicks = 1, KeyModifiers m = NoModifiers) {
        events().pointer(window_, PointerEvent{action, at, clicks, m});
    }
    // A press and a release that did not move, and the tap the platform sends after them.
    void click(Point at, int clicks = 1, KeyModifiers m = NoModifiers) {
        send(PointerAction::Press, at, clicks, m);
        send(PointerAction::Release, at, clicks, m);
        if (clicks == 1 && !(m & ShiftModifier)) events().tap(window_, at);
    }
    static Point middle(const DrawnChar& c) {
        return {(c.box.left + c.box.right) / 2, (c.box.top + c.box.bottom) / 2};
    }
    std::vector<DrawnChar> chars_;
};

TEST_F(Pointer, ADragSelectsAndAPlainClickPagesAndLetsItGo) {
    const DrawnChar &a = chars_[30], &b = chars_[90];
    send(PointerAction::Press, middle(a));
    EXPECT_FALSE(view()->hasSelection) << "a press alone selects nothing";
    send(PointerAction::Drag, middle(b));
    send(PointerAction::Release, middle(b));
    ASSERT_TRUE(view()->hasSelection);
    EXPECT_EQ(view()->selectionAnchor, a.offset);
    EXPECT_EQ(view()->selectionFocus, b.offset);
    EXPECT_EQ(view()->topLine, 0) << "no page turned";

    // Shift+click moves the selection's far end, keeping where it began.
    const DrawnChar& c = chars_[120];
    click(middle(c), 1, ShiftModifier);
    EXPECT_EQ(view()->selectionAnchor, a.offset);
    EXPECT_EQ(view()->selectionFocus, c.offset);
    EXPECT_EQ(view()->topLine, 0);

    // A click in the lower half: the page turns, the selection goes.
    click({view()->area.left + 5, view()->area.top + view()->area.height - 5});
    EXPECT_FALSE(view()->hasSelection);
    EXPECT_GT(view()->topLine, 0);
}

TEST_F(Pointer, ADoubleClickSelectsAWordOnThePageItWasMadeOn) {
    // A letter inside a word in the lower half of the page, where a click pages forward.
    size_t i = 0;
    int half = view()->area.top + view()->area.height / 2;
    while (chars_[i].box.top < half || view()->text[chars_[i].offset] == ' ' ||
           view()->text[chars_[i].offset + 1] == ' ')
        ++i;
    Point at = middle(chars_[i]);
    click(at);
    EXPECT_GT(view()->topLine, 0) << "the first click pages";
    click(at, 2);
    EXPECT_EQ(view()->topLine, 0) << "the first click's page step is taken back";
    ASSERT_TRUE(view()->hasSelection);
    EXPECT_TRUE(TextView_IsSelected(view(), chars_[i].offset));
    for (int o = std::min(view()->selectionAnchor, view()->selectionFocus);
         o <= std::max(view()->selectionAnchor, view()->selectionFocus); ++o)
        EXPECT_NE(view()->text[o], ' ') << "one word";

    click(at, 3);
    EXPECT_GT(std::abs(view()->selectionFocus - view()->selectionAnchor), 20)
        << "a triple click takes the paragraph";
}

TEST_F(Pointer, DraggingBelowThePageScrolls) {
    send(PointerAction::Press, middle(chars_[10]));
    Point below{view()->area.left + 20, view()->area.top + view()->area.height + 8};
    for (int i = 0; i < 3; ++i)
        send(PointerAction::Drag, below);
    send(PointerAction::Release, below);
    EXPECT_EQ(view()->topLine, 3) << "a line for each drag below the page";
    EXPECT_TRUE(view()->hasSelection);
    EXPECT_EQ(view()->selectionAnchor, chars_[10].offset);
}

TEST_F(Pointer, SelectAllAndEscape) {
    EXPECT_FALSE(key(Key::Escape)) << "without a selection Escape is not the page's";
    command(CmdSelectAll);
    ASSERT_TRUE(view()->hasSelection);
    for (const DrawnChar& c : chars_)
        EXPECT_TRUE(TextView_IsSelected(view(), c.offset)) << c.offset;
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(view()->hasSelection);
}
} // namespace

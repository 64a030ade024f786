// Copy and Append of a selection: a piece of what the lesson's export gives, under each letter
// base and with Reverse, from the character the selection begins on to the one it ends on.
#include "content/resource.h"
#include "dialogs/rich_text.h"
#include "platform/utf8.h"
#include "tests/dialogs/export_fixture.h"
#include "view/text_selection.h"

namespace {
class SelectionExport : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        lesson_ = LoadBookResource(17, nullptr);
        ASSERT_NE(lesson_, nullptr);
        view_.text = lesson_;
        // The Hebrew letters of the lesson's Hebrew text records, in stored order.
        uint32_t pos = 0;
        LessonRecord r;
        while (nextLessonRecord(lesson_, &pos, &r)) {
            if (r.kind != RecordKind::Text || !(r.style & StyleHebrew)) continue;
            for (uint32_t i = r.textOffset; i < r.textOffset + r.textLength; ++i) {
                if (lesson_[i] >= 0x61 && lesson_[i] <= 0x7B) letters_.push_back(int(i));
            }
        }
    }
    void TearDown() override {
        plainFree(lesson_);
        ExportTest::TearDown();
    }
    std::u16string selectionText() {
        char16_t* text = exportSelectionText(&view_);
        std::u16string s = text ? text : u"";
        plainFree(text);
        return s;
    }
    std::u16string lessonText() {
        char16_t* text = exportLessonText(lesson_);
        std::u16string s = text ? text : u"";
        plainFree(text);
        return s;
    }
    uint8_t* lesson_ = nullptr;
    TextView view_{};
    std::vector<int> letters_;
};

// Pairs of letters across the lesson, near (in one record) and far (many records apart): the
// text is a piece of the lesson's, beginning with the letter read first and ending with the one
// read last, under every base, with Reverse and without.
TEST_F(SelectionExport, APieceOfTheExportFromEndToEnd) {
    ASSERT_GT(letters_.size(), 2000u);
    for (int base : {1488, 224, 97}) {
        for (bool reverse : {false, true}) {
            chooseBase(base, reverse);
            std::u16string whole = lessonText();
            ASSERT_FALSE(whole.empty());
            for (size_t i = 0; i + 1 < letters_.size(); i += 97) {
                for (size_t step : {size_t(3), size_t(40), size_t(1500)}) {
                    size_t j = (i + step) % letters_.size();
                    int a = letters_[i], b = letters_[j];
                    view_.selectionAnchor = uint16_t(a);
                    view_.selectionFocus = uint16_t(b);
                    view_.hasSelection = true;
                    std::u16string piece = selectionText();
                    ASSERT_FALSE(piece.empty());
                    EXPECT_NE(whole.find(piece), std::u16string::npos)
                        << "base " << base << " reverse " << reverse << " " << a << ".." << b;
                    // The export reads a Hebrew record from its right end where it turns it
                    // round (a Unicode base without Reverse, 224 with it): the selection's ends
                    // are the letters read first and last. Elsewhere it keeps stored order, and
                    // within one record the ends are the lower and the higher offset.
                    bool turned = base != LetterBaseLatin && reverse != isUnicodeBase(base);
                    int first = a, last = b;
                    if (turned) {
                        if (readingPlace(lesson_, a) > readingPlace(lesson_, b))
                            std::swap(first, last);
                    } else {
                        if (step != 3 ||
                            readingPlace(lesson_, a) + a != readingPlace(lesson_, b) + b)
                            continue; // not one record: place + offset differ between records
                        if (a > b) std::swap(first, last);
                    }
                    EXPECT_EQ(piece.front(), letterMap(base)[lesson_[first]])
                        << "base " << base << " reverse " << reverse << " " << a << ".." << b;
                    EXPECT_EQ(piece.back(), letterMap(base)[lesson_[last]])
                        << "base " << base << " reverse " << reverse << " " << a << ".." << b;
                }
            }
        }
    }
}
// Copy puts the selection's Rich Text and text where the lesson's would go, Append adds it
// behind what is there; without a selection both take the whole lesson as before.
TEST_F(SelectionExport, CopyAndAppendTakeTheSelection) {
    chooseBase(1488);
    view_.selectionAnchor = uint16_t(letters_[100]);
    view_.selectionFocus = uint16_t(letters_[400]);
    view_.hasSelection = true;
    std::u16string piece = selectionText();
    ASSERT_GT(piece.size(), 200u);
    copyLessonToClipboard(&view_, 0);
    size_t bytes = 0;
    char* document = richTextDocument(nullptr, 0, piece.c_str(), &bytes);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(richText(), document);
    plainFree(document);
    EXPECT_EQ(unicodeText(), piece);

    view_.hasSelection = false;
    copyLessonToClipboard(&view_, 1);
    EXPECT_EQ(unicodeText(), piece + lessonText()) << "Append without a selection: the lesson";

    chooseBase(224);
    view_.hasSelection = true;
    std::u16string piece224 = selectionText();
    copyLessonToClipboard(&view_, 0);
    copyLessonToClipboard(&view_, 1);
    EXPECT_EQ(unicodeText(), piece224 + piece224);
    EXPECT_TRUE(richText().empty()) << "text alone under base 224";
}

TEST_F(SelectionExport, NothingWithoutASelectionOrAShownCharacter) {
    EXPECT_EQ(exportSelectionText(&view_), nullptr);
    // A selection of the bytes between two records holds no character of the text.
    uint32_t pos = 0;
    LessonRecord r;
    ASSERT_TRUE(nextLessonRecord(lesson_, &pos, &r));
    view_.selectionAnchor = view_.selectionFocus = uint16_t(pos); // the next record's style byte
    view_.hasSelection = true;
    EXPECT_EQ(exportSelectionText(&view_), nullptr);
}
} // namespace

/*
 * Defines the five dialog templates the reader opens. Each template holds a number, a title, a
 * position and size, options, and a pointer to a table of item templates whose ids come from the
 * header. Words the user sees are marked with VW_TR in the "Dialogs" context, so the platform
 * layer translates them when it builds the dialog. The item tables sit in an unnamed namespace and
 * are reached only through the templates' pointers and counts, which countOf takes from the array
 * sizes at compile time.
 */
#include "resources/dialogs.h"

#include "platform/translate.h"
#include "resources/maker.h"

namespace {
// Only the version line and the link have ids; items with -1 are never looked up. The version text
// is joined from VW_VERSION at compile time, so the dialog's code must replace it, not extend it.
const DialogItemTemplate kAboutItems[] = {
    {DialogItemKind::Static, -1, u"", 0, 7, 7, 81, 8, ItemPlain},
    {DialogItemKind::StaticImage, -1, nullptr, 113, 88, 7, 47, 20, ItemPlain},
    // The version's line; About gives it its translated words.
    {DialogItemKind::Static, kAboutVersionId, u"Version " VW_WIDE(VW_VERSION), 0, 7, 24, 45, 8,
     ItemPlain},
    {DialogItemKind::Static, -1, VW_TR("Dialogs", "Talks on Exodus, by Quillmere"), 0, 7, 41, 80, 8,
     ItemPlain},
    {DialogItemKind::OwnerDrawButton, kAboutLinkId, kMakerHomePage, 0, 7, 58, 100, 8, ItemPlain},
};

// The preview shows its letters in the order they are held: highest code point at the left.
const DialogItemTemplate kFontItems[] = {
    {DialogItemKind::ListBox, FontFaceList, nullptr, 0, 7, 7, 107, 94,
     ListSort | ListNotify | ItemVScroll | ItemBorder, VW_TR("Dialogs", "Font")},
    {DialogItemKind::ListBox, FontSizeList, nullptr, 0, 120, 44, 25, 56,
     ListNotify | ItemVScroll | ItemBorder, VW_TR("Dialogs", "Size")},
    {DialogItemKind::Edit, FontPreview, nullptr, 0, 7, 106, 138, 50,
     EditMultiLine | EditRight | EditDisplayOrder | ItemBorder, VW_TR("Dialogs", "Preview")},
    {DialogItemKind::RadioButton, FontBase97, u"97", 0, 116, 7, 29, 10, ItemPlain,
     VW_TR("Dialogs", "Letter base 97")},
    {DialogItemKind::RadioButton, FontBase224, u"224", 0, 116, 19, 29, 10, ItemPlain,
     VW_TR("Dialogs", "Letter base 224")},
    {DialogItemKind::RadioButton, FontBase1488, u"5D0", 0, 116, 31, 29, 10, ItemPlain,
     VW_TR("Dialogs", "Letter base 5D0")},
};

// The box holds the word in reading order; the keyboard's picture sits at (7, 71).
const DialogItemTemplate kSearchItems[] = {
    {DialogItemKind::Static, -1, VW_TR("Dialogs", "Search"), 0, 7, 7, 112, 8, StaticCenter},
    {DialogItemKind::Edit, SearchBoxId, nullptr, 0, 7, 21, 112, 43,
     EditRight | EditAutoHScroll | ItemBorder},
    {DialogItemKind::StaticImage, SearchKeyboardId, nullptr, 119, 7, 71, 0, 0, ItemPlain,
     VW_TR("Dialogs", "Hebrew keyboard")},
    {DialogItemKind::CheckBox, SearchExactId, VW_TR("Dialogs", "Exact letters"), 0, 7, 134, 58, 10,
     ItemPlain},
    {DialogItemKind::Button, SearchFindAllId, VW_TR("Dialogs", "Find &All"), 0, 68, 131, 51, 14,
     ItemPlain},
};

// Every hit of the book, one row each: the lesson's title and the text around the hit.
const DialogItemTemplate kFindAllItems[] = {
    {DialogItemKind::ListBox, FindAllListId, nullptr, 0, 4, 4, 222, 192,
     ListNotify | ItemVScroll | ItemBorder, VW_TR("Dialogs", "Hits")},
};

// N is deduced from the array reference's type, so a count can never disagree with its table.
// Passing a pointer instead of an array does not compile.
template <int N> constexpr int countOf(const DialogItemTemplate (&)[N]) {
    return N;
}
} // namespace

// The field order is: the dialog number (103, as the header names it), the title, a zero position,
// a 130 by 85 size, the options, then the item table and its count.
const DialogTemplate kAboutDialog = {
    103,         VW_TR("Dialogs", "Versewell"), 0, 0, 130, 85, DialogOkCancel,
    kAboutItems, countOf(kAboutItems)};

// The null table goes with a zero count; the two must change together.
const DialogTemplate kChooseSectionDialog = {
    118, VW_TR("Dialogs", "Choose Section"), 0, 0, 130, 160, DialogPlain, nullptr, 0};

const DialogTemplate kChooseFontDialog = {105,
                                          VW_TR("Dialogs", "Choose Font"),
                                          0,
                                          0,
                                          152,
                                          167,
                                          DialogOkCancel,
                                          kFontItems,
                                          countOf(kFontItems)};

// Its title is the program's name, like About's; the centred static item at the top carries the
// word "Search".
const DialogTemplate kSearchDialog = {
    115,          VW_TR("Dialogs", "Versewell"), 0, 0, 126, 150, DialogOkCancel,
    kSearchItems, countOf(kSearchItems)};

// The single list sits 4 units in from each edge: 4 + 222 + 4 = 230 wide, 4 + 192 + 4 = 200 high.
const DialogTemplate kFindAllDialog = {
    120,           VW_TR("Dialogs", "Find All"), 0, 0, 230, 200, DialogOkCancel,
    kFindAllItems, countOf(kFindAllItems)};

/*
 * Builds the Go and View menus and the tool bar from tables of command ids and marked labels in
 * the "Menus" context. In a label, & marks the access letter and the part after \b is the
 * shortcut's text. Each {0, nullptr} row splits a menu into groups. The menu counts come from
 * sizeof, so rows can be added freely. The button array and the tip array must be kept in step by
 * hand, with one more tip than buttons.
 */
#include "resources/menus.h"

#include "platform/translate.h"

namespace {
// The rows appear in this order in the Go menu. Commands without a shortcut, such as Reverse or
// Bookmark, carry no \b part.
const MenuItemTemplate kGoItems[] = {
    {CmdAbout, VW_TR("Menus", "&About")},
    {CmdCheckForUpdates, VW_TR("Menus", "Check For &Updates")},
    {0, nullptr},
    {CmdFont, VW_TR("Menus", "F&ont\bCtrl+F")},
    {CmdReverse, VW_TR("Menus", "Re&verse")},
    {0, nullptr},
    {CmdThisWeek, VW_TR("Menus", "&This Week\bCtrl+Home")},
    {0, nullptr},
    {CmdIndex, VW_TR("Menus", "&Index\bCtrl+D")},
    {CmdBookmark, VW_TR("Menus", "&Bookmark")},
    {CmdPreviousLesson, VW_TR("Menus", "&Previous Article")},
    {CmdNextLesson, VW_TR("Menus", "&Next Article")},
    {CmdBack, VW_TR("Menus", "Bac&k\bAlt+Left")},
    {CmdForward, VW_TR("Menus", "&Forward\bAlt+Right")},
    {0, nullptr},
    {CmdSearch, VW_TR("Menus", "&Search\bAlt+F3")},
    {CmdSearchAgain, VW_TR("Menus", "Search A&gain\bF3")},
    {CmdSearchBack, VW_TR("Menus", "Searc&h Back\bShift+F3")},
    {0, nullptr},
    {CmdSelectAll, VW_TR("Menus", "Se&lect All\bCtrl+A")},
    {CmdCopy, VW_TR("Menus", "&Copy\bCtrl+C")},
    {CmdAppend, VW_TR("Menus", "&Append to ClipBoard\bCtrl+E")},
    {0, nullptr},
    {CmdExit, VW_TR("Menus", "E&xit\bCtrl+Q")},
};

// The four colour rows follow the order of ColourScheme, as their command ids do. Zoom In lists
// two shortcuts, separated by "; ".
const MenuItemTemplate kViewItems[] = {
    {CmdColoursDesktop, VW_TR("Menus", "Follow the &Desktop")},
    {CmdColoursLight, VW_TR("Menus", "&Light")},
    {CmdColoursDark, VW_TR("Menus", "Dar&k")},
    {CmdColoursSepia, VW_TR("Menus", "&Sepia")},
    {0, nullptr},
    {CmdZoomIn, VW_TR("Menus", "Zoom &In\bCtrl+=; Ctrl++")},
    {CmdZoomOut, VW_TR("Menus", "Zoom &Out\bCtrl+-")},
    {CmdZoomReset, VW_TR("Menus", "&Chosen Size\bCtrl+0")},
    {0, nullptr},
    {CmdStatusLine, VW_TR("Menus", "Status &Line")},
};
} // namespace

// The count is the table's size divided by one row's size, so it stays right when rows are added.
const MenuTemplate kViewMenu = {103, VW_TR("Menus", "&View"), kViewItems,
                                int(sizeof kViewItems / sizeof kViewItems[0])};

const MenuTemplate kGoMenu = {102, VW_TR("Menus", "&Go"), kGoItems,
                              int(sizeof kGoItems / sizeof kGoItems[0])};

// The first field is the image index in bitmap 114, running 0 to 6 in array order.
const BarButton kToolButtons[7] = {
    {0, CmdPreviousLesson}, {1, CmdThisWeek},    {2, CmdNextLesson},   {3, CmdFont},
    {4, CmdSearch},         {5, CmdSearchAgain}, {6, CmdChooseLesson},
};

// Index 0 is the menu button's empty tip, so button i takes kToolTips[i + 1]. For example, button
// 3 (CmdFont) takes index 4, "Choose Font", and button 6 (CmdChooseLesson) takes index 7, "Choose
// Article".
const char16_t* const kToolTips[8] = {u"",
                                      VW_TR("Menus", "Previous Article"),
                                      VW_TR("Menus", "This Week"),
                                      VW_TR("Menus", "Next Article"),
                                      VW_TR("Menus", "Choose Font"),
                                      VW_TR("Menus", "Search"),
                                      VW_TR("Menus", "Search Again"),
                                      VW_TR("Menus", "Choose Article")};

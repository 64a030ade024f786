/*
 * Connects the view held in appState to the main window and its menus. Repaints and the scroll bar
 * follow the view, and the View menu's marks follow the state record. Each repaint ends with a
 * scroll-bar sync, which also tells a screen reader the text moved. When a lesson's text fails to
 * lay out, the lesson, position and flags kept from before it are put back.
 */
#include "view/reader_window.h"

#include "platform/accessibility.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "resources/menus.h"
#include "state/state.h"

void keepShowingOldText(WindowHandle window) {
    TextView* view = appState.view;
    if (!view || !view->text) return;
    // Lays out the kept text again without releasing it, since a failed layout leaves the view
    // with no lines. If even that fails, memory is reported and nothing is repainted.
    if (TextView_SetText(view, view->text, 0) != 0) {
        outOfMemory();
        return;
    }
    repaintView(window, RepaintAll);
}

void syncScrollBar(WindowHandle window) {
    // Whatever moved the scroll bar moved the page: a screen reader hears of it.
    accessibleTextMoved(appState.mainWindow);
    if (!(appState.Flags & (FlagScrollBar | FlagScrollBarAlt)) || !appState.view) return;
    // The thumb goes at topLine within 0 to maxTopLine, counted in line units.
    setScrollRange(window, 0, appState.view->maxTopLine, appState.view->topLine, true);
}

void paintView(DcHandle, WindowHandle, int flags) {
    // The view draws with the context it keeps, whatever context the paint came with.
    if ((flags & RepaintView) && appState.view) TextView_Paint(appState.view, flags & RepaintErase);
}

void repaintView(WindowHandle window, int flags) {
    if (!window) window = appState.mainWindow;
    DcHandle dc = getWindowDc(window);
    paintView(dc, window, flags);
    releaseWindowDc(window, dc);
    syncScrollBar(window);
}

MenuHandle getGoMenu() {
    return appState.MenuBarOnBottom ? menuBarSubMenu(appState.barWindow, CmdGoButton)
                                    : commandBarMenu(appState.barWindow, 0);
}

MenuHandle getViewMenu() {
    return commandBarMenu(appState.barWindow, 1);
}

void syncViewMenu(WindowHandle) {
    MenuHandle menu = getViewMenu();
    // Relies on the four scheme commands running from CmdColoursDesktop in the order of
    // ColourScheme's values.
    for (int i = 0; i < 4; ++i)
        setMenuItemChecked(menu, CmdColoursDesktop + i, int(appState.colourScheme) == i);
    setMenuItemChecked(menu, CmdStatusLine, appState.statusLine);
}

Place readerPlace() {
    return {appState.Lesson, appState.view ? appState.view->topLine : appState.LastPosition};
}

void recordJump(Place from) {
    historyJump(appState.history, from, readerPlace());
    syncHistoryItems(nullptr);
}

void syncHistoryItems(WindowHandle) {
    MenuHandle menu = getGoMenu();
    setMenuItemEnabled(menu, CmdBack, canStep(appState.history, -1));
    setMenuItemEnabled(menu, CmdForward, canStep(appState.history, 1));
}

int setMenuCheck(MenuHandle menu, int setMode, int command, int state) {
    // A nonzero setMode sets the mark to state, and zero toggles it, so a checked item becomes
    // unchecked and 0 is returned. Either way the result is the new mark.
    if (setMode) {
        setMenuItemChecked(menu, command, state != 0);
        return state != 0 ? 1 : 0;
    }
    bool checked = menuItemChecked(menu, command);
    setMenuItemChecked(menu, command, !checked);
    return checked ? 0 : 1;
}

void syncBookmarkCheck(WindowHandle) {
    setMenuCheck(getGoMenu(), 1, CmdBookmark, isBookmarked());
}

void syncReverseCheck(WindowHandle, int mode) {
    // The flag follows the menu's mark: mode 0 flips both, and a nonzero mode copies the flag into
    // the mark.
    int r = setMenuCheck(getGoMenu(), mode, CmdReverse, int(appState.Flags & FlagReverse));
    appState.Flags = r ? (appState.Flags | FlagReverse) : (appState.Flags & ~uint32_t(FlagReverse));
}

LessonPlace currentLessonPlace() {
    return {appState.Lesson, appState.LastPosition, appState.Flags};
}

void chooseLesson(uint16_t lesson) {
    appState.Flags |= FlagLessonChosen;
    // Choosing the lesson already chosen keeps its position; another lesson starts at 0.
    if (appState.Lesson != lesson) {
        appState.Lesson = lesson;
        appState.LastPosition = 0;
    }
}

int showLessonText(TextView* view, uint8_t* text, const LessonPlace& kept, WindowHandle window) {
    int result = text ? TextView_SetText(view, text, 1) : ViewNoText;
    // On success the view keeps text. Otherwise text is freed and the kept values come back, and a
    // malformed lesson leaves the old layout untouched.
    if (result == 0) return 0;
    plainFree(text);
    appState.Lesson = kept.lesson;
    appState.LastPosition = kept.position;
    appState.Flags = kept.flags;
    // Memory ran out half-way through the layout: the lesson on screen is laid out again.
    if (result == ViewOutOfMemory) keepShowingOldText(window);
    return result;
}

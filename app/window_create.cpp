/*
 * Fills the main window when it is created: first the command or menu bar, then the text view in
 * the space the bar leaves, then the menu checks. createMainView reads appState.barHeight, which
 * createBars sets, so the bars must come first.
 */
#include "app/window_create.h"

#include "app/navigation.h"
#include "content/resource.h"
#include "dialogs/accessible_page.h"
#include "platform/bars.h"
#include "platform/draw.h"
#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/menus.h"
#include "state/state.h"
#include "view/status_line.h"
#include "view/text_view.h"

void createBars(WindowHandle window) {
    // With MenuBarOnBottom 0 a command bar goes on top; otherwise a menu bar is made. Its height
    // measures the space the view gives up.
    if (appState.MenuBarOnBottom == 0) {
        appState.barWindow = createCommandBar(window, 1);
        appState.barHeight = commandBarHeight(appState.barWindow);
        commandBarInsertMenu(appState.barWindow, &kGoMenu, 0);
        commandBarInsertMenu(appState.barWindow, &kViewMenu, 1);
    } else {
        WindowHandle bar = createMenuBar(window, &kGoMenu, 0x4);
        // If the menu bar cannot be made, barWindow keeps its earlier value.
        if (bar) appState.barWindow = bar;
        commandBarInsertMenu(appState.barWindow, &kViewMenu, 1);
        Rect r = windowRect(appState.barWindow);
        appState.barHeight = r.bottom - r.top;
        // The menu bar is narrowed by the scroll bar's width, leaving that strip at the right
        // uncovered.
        moveWindow(appState.barWindow, r.left, r.top,
                   r.right - r.left - systemMetric(Metric::ScrollBarWidth), r.bottom - r.top, true);
    }
    barSetToolTips(appState.barWindow, kToolTips, 8);
    barAddBitmap(appState.barWindow, kToolBitmap, 7, 16, 16);
    barAddButtons(appState.barWindow, kToolButtons, 7);
    // Adornments are added only in full screen with the bar on top.
    if (appState.FullScreen && appState.MenuBarOnBottom == 0) barAddAdornments(appState.barWindow);
    barShow(appState.barWindow);
    // The bar's final height is known once its buttons are on it.
    if (appState.MenuBarOnBottom == 0) appState.barHeight = commandBarHeight(appState.barWindow);
}

void createMainView(WindowHandle window) {
    DcHandle dc = getWindowDc(window);
    Rect r = clientRect(window);
    if (appState.MenuBarOnBottom) {
        r.bottom -= appState.barHeight;
    } else {
        r.top += appState.barHeight;
    }
    int g = appState.SurroundingGutter;
    // The gutter is applied to the top and left only, and only when the area exceeds twice its
    // size. With g = 4 and a height of 6, no top gutter is added.
    if (r.bottom - r.top > 2 * g) r.top += g;
    if (r.right - r.left > 2 * g) r.left += g;
    appState.view = TextView_Create(dc, &r, &appState.fontSpec, 100);
    if (!appState.view) return;
    if (appState.statusLine) {
        appState.view->painted = drawStatusLine;
        // The status line takes its height from the bottom of the page area.
        appState.view->area.height -= statusLineHeight(appState.view);
    }
    uint8_t* text = LoadBookResource(appState.Lesson, nullptr);
    if (!text) {
        showMessageBox(window, VW_TR("Messages", "Resource not found"), VW_TR("Messages", "Error"),
                       MessageBoxIconWarning);
        return;
    }
    // The return link is shown only when there is a previous lesson to return to.
    appState.view->viewFlags = appState.PreviousLesson ? ReturnLinkShown : 0;
    if (TextView_SetText(appState.view, text, 0) != 0) {
        // Malformed, or no memory to lay it out: as for a lesson that cannot be loaded.
        plainFree(text);
        showMessageBox(window, VW_TR("Messages", "Resource not found"), VW_TR("Messages", "Error"),
                       MessageBoxIconWarning);
        return;
    }
    // The saved position is restored only after the text is set. When loading fails, the view
    // keeps no text.
    appState.view->topLine = appState.LastPosition;
    syncScrollBar(window);
}

void onCreate(WindowHandle window) {
    appState.mainWindow = window;
    setAccessibleText(window, &kReadingPage);
    appState.desktopDark = desktopIsDark();
    createBars(window);
    createMainView(window);
    syncReverseCheck(window, 1);
    syncBookmarkCheck(window);
    syncHistoryItems(window);
    syncViewMenu(window);
}

#include "app/pointer.h"

#include "dialogs/clipboard_export.h"
#include "state/state.h"
#include "view/reader_window.h"
#include "view/text_selection.h"

namespace {
// A press with two or more clicks: the first click's page step undone, then the word (two) or
// the paragraph (three or more) under the pointer selected.
void selectByClicks(WindowHandle window, TextView* view, const PointerEvent& event) {
    if (appState.tapPagedFrom >= 0) {
        TextView_ScrollBy(view, appState.tapPagedFrom - view->topLine, 1, 0);
        syncScrollBar(window);
    }
    appState.tapPagedFrom = -1;
    appState.pressChar = -1;
    // Below the page (the status line) there is nothing to select.
    if (event.at.y >= view->area.top + view->area.height) return;
    int c = TextView_NearestChar(view, event.at.x, event.at.y);
    if (c < 0) return;
    if (event.clicks == 2) {
        TextView_SelectWord(view, c);
    } else {
        TextView_SelectRecord(view, c);
    }
    publishSelection(view);
}

void press(WindowHandle window, TextView* view, const PointerEvent& event) {
    appState.pressDragged = false;
    if (event.clicks >= 2) {
        selectByClicks(window, view, event);
        return;
    }
    appState.tapPagedFrom = -1;
    int c = TextView_NearestChar(view, event.at.x, event.at.y);
    appState.pressChar = c;
    if (c < 0 || !(event.modifiers & ShiftModifier)) return;
    // Shift+click: the selection runs on from its anchor to here (from here, without one).
    int anchor = view->hasSelection ? view->selectionAnchor : c;
    appState.pressChar = anchor;
    TextView_Select(view, anchor, c);
    publishSelection(view);
}

// A drag: the selection from the pressed character to the one nearest the pointer; above or
// below the page the view scrolls a line first.
void drag(WindowHandle window, TextView* view, const PointerEvent& event) {
    if (appState.pressChar < 0) return;
    appState.pressDragged = true;
    const ViewArea& a = view->area;
    int step = event.at.y < a.top ? -1 : event.at.y >= a.top + a.height ? 1 : 0;
    if (step) {
        TextView_ScrollBy(view, step, 1, 1);
        syncScrollBar(window);
    }
    int c = TextView_NearestChar(view, event.at.x, event.at.y);
    if (c >= 0) TextView_Select(view, appState.pressChar, c);
}

void release(TextView* view, const PointerEvent& event) {
    bool dragged = appState.pressDragged;
    appState.pressDragged = false;
    if (event.clicks != 1) return;
    if (dragged || (event.modifiers & ShiftModifier)) {
        publishSelection(view);
    } else {
        // A plain click lets the selection go, and then does what it always did.
        TextView_ClearSelection(view);
    }
    appState.pressChar = -1;
}
} // namespace

void onPointer(WindowHandle window, const PointerEvent& event) {
    TextView* view = appState.view;
    if (!view || !view->text) return;
    switch (event.action) {
    case PointerAction::Press:
        press(window, view, event);
        break;
    case PointerAction::Drag:
        drag(window, view, event);
        break;
    case PointerAction::Release:
        release(view, event);
        break;
    }
}

void selectWholeLesson(WindowHandle) {
    TextView* view = appState.view;
    if (!view || !view->text) return;
    TextView_SelectAll(view);
    publishSelection(view);
}

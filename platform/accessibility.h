// What a window that draws its own text tells assistive technology (a screen reader): its text,
// where each line and character of it stands, and where reading goes on. The window answers
// only when one asks; while none listens nothing is made or sent.
#pragma once
#include <cstdint>

#include "platform/events.h"
#include "platform/handles.h"

// The questions a screen reader asks of a window's text. Offsets count UTF-16 units of the
// text; boxes and points are client pixels.
struct AccessibleText {
    // Which text the window shows: a value that changes whenever its text or name does.
    uintptr_t (*version)(WindowHandle window);
    // The text, `*length` units (no ending 0); owned by the window, valid until the version
    // changes. Null with *length 0 when there is none.
    const char16_t* (*text)(WindowHandle window, int* length);
    // The window's name (what it shows, and whose it is), 0-terminated; null: none.
    const char16_t* (*name)(WindowHandle window);
    // The line that holds `offset`: [*start, *end). False outside the text.
    bool (*lineAt)(WindowHandle window, int offset, int* start, int* end);
    // The box of the character at `offset` where it is drawn; false when it is not on screen.
    bool (*characterBox)(WindowHandle window, int offset, Rect* box);
    // The offset of the character drawn at `at`, or -1.
    int (*offsetAt)(WindowHandle window, Point at);
    // Where reading goes on: the offset of the first character of the top line on screen.
    int (*caret)(WindowHandle window);
};

// The parts of a dialog item that draws several things a person presses, such as the keys of a
// keyboard's picture: each a button for a screen reader. `owner` is the item's dialog.
struct AccessibleParts {
    int (*count)(WindowHandle owner);
    // Part `part`'s name, 0-terminated, in `name` (room for `capacity` units).
    void (*name)(WindowHandle owner, int part, char16_t* name, int capacity);
    // Part `part`'s box in the item, pixels from its top left corner.
    Rect (*box)(WindowHandle owner, int part);
    // Presses part `part`, as a tap on it would.
    void (*press)(WindowHandle owner, int part);
    // With it, the parts are the rows of a list rather than buttons: each row's state, of
    // AccessibleRowState's flags.
    unsigned (*rowState)(WindowHandle owner, int part) = nullptr;
};

// A list row's state: a heading that opens and closes the rows below it (open or closed),
// the row of what the window shows now, the row the keyboard has marked.
enum AccessibleRowState : unsigned { RowHeading = 1, RowOpen = 2, RowCurrent = 4, RowMarked = 8 };

// The keyboard has moved to part `part` of the window's parts: assistive technology hears of
// it (a focus change), so that a screen reader says the part. Nothing while none listens.
void accessiblePartFocused(WindowHandle window, int part);

// Gives dialog item `item`, or a dialog that draws its own client area, its parts for
// assistive technology (null takes them back); `parts` must outlive the window.
void setAccessibleParts(WindowHandle item, const AccessibleParts* parts);

// Gives `window` (a main window) its text for assistive technology; null takes it back.
// `text` must outlive the window.
void setAccessibleText(WindowHandle window, const AccessibleText* text);
// The window's text, name or reading position may have changed: assistive technology hears of
// what did (a new text and name, or a caret moved). Nothing happens while none listens.
void accessibleTextMoved(WindowHandle window);

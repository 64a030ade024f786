// The left button on the reading page: a drag selects, a double click a word, a triple click a
// paragraph, Shift+click extends the selection; a plain click is a tap.
#pragma once
#include "platform/events.h"
#include "platform/handles.h"

// The main window's pointer handler.
void onPointer(WindowHandle window, const PointerEvent& event);
// Select All: the whole lesson selected and made the primary selection.
void selectWholeLesson(WindowHandle window);

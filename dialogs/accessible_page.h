// The reading page for assistive technology: the reading view's lesson as text in reading order
// (as Copy gives it under a Unicode base, a link's line holding its caption), its lines as the
// view breaks them, its characters where the page draws them, and the lesson's title as the
// window's name. Made on a screen reader's first question about a lesson, never before.
#pragma once

#include "platform/accessibility.h"

// The answers for the reader's main window (registered with setAccessibleText).
extern const AccessibleText kReadingPage;

// The translation as Qt strings, for the platform layer's menus, bars, dialogs and boxes.
// Private to platform/qt.
#pragma once
#include <QString>

// `text` (UTF-16, as marked) translated in `context`, or as it is when there is no translation.
QString uiText(const char* context, const char16_t* text);

// True when a translation is loaded: the standard buttons (OK, Cancel, Yes, No), which Qt names
// in English itself, are then given their translated names.
bool uiTranslated();

// Gives the application Qt's own texts in the loaded translation's language (an edit box's
// menu, for one); nothing without a translation. Called once the application exists.
void installQtTranslation();

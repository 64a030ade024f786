// The interface's language. Every text the user sees is written in English where it is
// defined, marked with VW_TR (UTF-16) or VW_TR8 (UTF-8) and a context; the platform layer
// translates it where it is shown (menus, tool tips, dialog templates, message boxes) and the
// command line asks for its messages with translateText. lupdate finds the marks through its
// -tr-function-alias option (QT_TRANSLATE_NOOP+=VW_TR, QT_TRANSLATE_NOOP+=VW_TR8), so a new
// marked text lands in resources/translations/versewell_he.ts, where the build's check asks for
// its Hebrew.
#pragma once
#include <initializer_list>
#include <string>

// The marks: each stands for its English text. The contexts in use are "Menus" (menu items,
// menu titles, tool tips), "Dialogs" (dialog titles and items, their OK and Cancel),
// "Messages" (message boxes) and "CommandLine" (what the command line prints).
#define VW_TR(context, text) u"" text
#define VW_TR8(context, text) text

// Loads the translation into the user's language (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG)
// when the program carries one; without one every text stays English. Called once at start,
// before anything is printed or shown. Returns true when a translation was loaded.
bool loadTranslation();

// True when the loaded translation's language is written right to left (Hebrew): the windows
// are then laid out from the right.
bool translationRightToLeft();

// The translation of `text` (UTF-8, as marked) in `context`, or `text` itself when there is
// none; each %1 to %9 in it is then replaced by the matching argument (UTF-8).
std::string translateText(const char* context, const char* text,
                          std::initializer_list<std::string> arguments = {});

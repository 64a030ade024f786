/*
 * Starts the reading application. appMain reads a few registry options and the command line into
 * appState. launchInstance then claims the single-instance place, opens graphics, loads settings,
 * picks the first lesson and creates the main window before the message loop runs. A later start
 * reaches onSecondStart in the running instance, and appMain releases the claim on every return.
 */
#include "app/app_main.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/navigation.h"
#include "app/settings.h"
#include "calendar/weekly_lesson.h"
#include "content/resource.h"
#include "dialogs/choose_font.h"
#include "platform/bars.h"
#include "platform/draw.h"
#include "platform/gui.h"
#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/quit.h"
#include "platform/single_instance.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/menus.h"
#include "state/registry_values.h"
#include "state/state.h"
#include "view/text_view.h"

// True only when the whole command line is "/today" in any letter case: "/TODAY" passes, "/todays"
// fails on the trailing 's', and "/to" fails when its terminator meets 'd'.
bool isTodayCommandLine(const char16_t* commandLine) {
    if (!commandLine) return false;
    const char16_t* today = u"/today";
    int i = 0;
    for (; today[i]; ++i) {
        char16_t c = commandLine[i];
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
        if (c != today[i]) return false;
    }
    return commandLine[i] == 0;
}

void registerMainClass(const char16_t* className) {
    registerWindowClass(className, &kMainWindowEvents);
}

// Runs in the first instance when another start reaches it. If the main window itself is
// foreground, it jumps to this week. If the foreground's top-level ancestor is some other window,
// the main window is brought forward. A dialog whose parent chain reaches the main window gets
// neither.
void onSecondStart() {
    WindowHandle main = appState.mainWindow;
    if (!main) return;
    WindowHandle foreground = foregroundWindow();
    WindowHandle top = foreground;
    while (top && parentWindow(top))
        top = parentWindow(top);
    if (foreground == main) onCommand(main, CmdThisWeek);
    if (top != main) setForegroundWindow(main);
}

WindowHandle launchInstance() {
    InstanceClaim claim = claimSingleInstance(onSecondStart);
    // Another instance answered and took the request, so nothing is started here.
    if (claim == InstanceClaim::Other) return nullptr;
    if (claim == InstanceClaim::NoAnswer) {
        // A live reader holds the place; a second window beside it would fight it over the
        // settings.
        std::fprintf(stderr, "versewell: %s\n",
                     translateText("CommandLine",
                                   VW_TR8("CommandLine", "%1; not starting a second one"),
                                   {instanceProblem()})
                         .c_str());
        return nullptr;
    }
    // Without a working check the reader still starts, after a warning.
    if (claim == InstanceClaim::Unguarded)
        std::fprintf(
            stderr, "versewell: %s\n",
            translateText("CommandLine",
                          VW_TR8("CommandLine", "%1; running without the one-reader check"),
                          {instanceProblem()})
                .c_str());
    // Only the reader itself opens the display: a crowd of later starts never reaches it.
    if (!startGraphics(appState.graphicsArgc, appState.graphicsArgv)) {
        std::fprintf(
            stderr, "versewell: %s\n",
            translateText("CommandLine",
                          VW_TR8("CommandLine", "no display to open the reading window on; "
                                                "--render writes a page to a PNG instead"))
                .c_str());
        appState.exitCode = 2;
        return nullptr;
    }
    loadSettings();
    // Loading settings can ask to quit, and then no window is made.
    if (quitRequested()) return nullptr;
    selectLesson(0, appState.todayLaunch);
    registerMainClass(kMainClass);
    WindowOptions options =
        (appState.Flags & (FlagScrollBar | FlagScrollBarAlt)) ? WindowVScroll : WindowPlain;
    WindowHandle window = createWindow(kMainClass, kMainClass, options);
    if (!window) return nullptr;
    if (appState.FullScreen) fullScreenRequest(window, FullScreenAll);
    showWindow(window);
    updateWindow(window);
    if (appState.fontSpec.FontName[0] == 0) {
        // The first run asks for a font; whatever the answer, the view takes the record.
        runFontDialog(window, &appState.fontSpec);
        // A return of 1 from TextView_SetFont is treated as running out of memory.
        if (TextView_SetFont(appState.view, &appState.fontSpec) == 1) outOfMemory();
        syncScrollBar(window);
    }
    return window;
}

int appMain(const char16_t* commandLine, int* argc, char** argv) {
    resetAppState();
    appState.graphicsArgc = argc;
    appState.graphicsArgv = argv;
    appState.IgnoreActivate = readNumberValue(kMakerKey, u"IgnoreActivate", 0);
    appState.FullScreen = readNumberValue(kMakerKey, u"FullScreen", 0);
    appState.AllowSipInHebrewSearch = readNumberValue(kMakerKey, u"AllowSipInHebrewSearch", 1);
    appState.MenuBarOnBottom = readNumberValue(kMakerKey, u"MenuBarOnBottom", 0);
    appState.SurroundingGutter = readNumberValue(kMakerKey, u"SurroundingGutter", 0);
    if (commandLine && commandLine[0] && isTodayCommandLine(commandLine)) appState.todayLaunch = 1;
    WindowHandle window = launchInstance();
    // No window was made: the exit code is whatever launchInstance left in appState, 2 when no
    // display could be opened.
    if (!window) {
        releaseSingleInstance();
        return appState.exitCode;
    }
    int code = runMessageLoop();
    releaseSingleInstance();
    return code;
}

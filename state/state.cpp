/*
 * Holds the one AppState and the helpers around it: resetting it with its owned buffers freed,
 * looking up the current lesson among the bookmarks, and the out-of-memory stop behind
 * checkedAlloc.
 */
#include "state/state.h"

#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/quit.h"
#include "platform/translate.h"

AppState appState;

void resetAppState() {
    plainFree(appState.letterConversion.convBuffer);
    plainFree(appState.foundHits);
    plainFree(appState.readingText.units);
    plainFree(appState.readingText.sources);
    plainFree(appState.readingText.unitOf);
    // The shell's requests survive the reset because the shell fills them only once.
    ShellRequests shell = appState.shell;
    appState = AppState{};
    appState.shell = shell;
}

int isBookmarked() {
    if (!appState.bookmarks) return 0;
    // The list ends at its first 0. Lessons run from 1, so the terminator never matches.
    for (const uint16_t* p = appState.bookmarks; *p; ++p) {
        if (*p == appState.Lesson) return 1;
    }
    return 0;
}

void outOfMemory() {
    showMessageBox(nullptr, VW_TR("Messages", "There is not enough memory, aborting"),
                   VW_TR("Messages", "Error"), MessageBoxIconStop);
    // Without the shell (a tool that links only the lower subsystems) there is nothing to save.
    if (appState.shell.saveSettingsAndQuit) {
        appState.shell.saveSettingsAndQuit();
    } else {
        postQuitMessage(0);
    }
}

// The quit is only posted, not carried out, so each caller must check for null and abandon its
// operation.
void* checkedAlloc(size_t bytes) {
    void* block = plainAlloc(bytes);
    if (block) return block;
    outOfMemory();
    return nullptr;
}

/*
 * Runs the About dialog and builds the web addresses the application opens. The creation handler
 * fills in the translated version line and makes an underlined link font, kept in
 * appState.aboutLinkFont. The draw handler paints the link button in that font, and the command
 * handler deletes it when OK or Cancel ends the dialog. Addresses are assembled with append into
 * zeroed 200-unit buffers.
 */
#include "app/about.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/translate.h"
#include "platform/utf8.h"
#include "platform/window.h"
#include "resources/dialogs.h"
#include "resources/maker.h"
#include "state/state.h"

namespace {
// Adds text after the buffer's existing terminator and stops at capacity - 1 units, so the result
// stays terminated. With capacity 200 and 198 units present, only one more unit is copied.
void append(char16_t* buffer, int capacity, const char16_t* text) {
    int n = 0;
    while (buffer[n])
        ++n;
    for (; *text && n < capacity - 1; ++text)
        buffer[n++] = *text;
    buffer[n] = 0;
}
} // namespace

// Builds an underlined, heavier copy of the link button's font and sizes the button to its text
// plus an edge on each side. Returns null without a button or a font; the caller owns the font.
FontHandle makeLinkFont(WindowHandle dialog) {
    WindowHandle button = dialogItem(dialog, kAboutLinkId);
    if (!button) return nullptr;
    DcHandle dc = getWindowDc(button);
    FontDescription d = fontDescription(itemFont(button));
    d.underline = true;
    if (d.face[0] == 0) std::memcpy(d.face, u"Tahoma", sizeof(u"Tahoma"));
    // No height given: 10 points become pixels, so 96 pixels per inch gives 960 / 72 = 13.
    if (d.height == 0) d.height = (10 * pixelsPerInchY(dc)) / 72;
    d.weight = 800;
    FontHandle font = createFont(d);
    // The DC is released on this early return as on the normal path.
    if (!font) {
        releaseWindowDc(button, dc);
        return nullptr;
    }
    selectFont(dc, font);
    char16_t text[101];
    int n = getItemText(button, text, 101);
    setItemFont(button, font);
    int cx = 0, cy = 0;
    textExtent(dc, text, n, &cx, &cy);
    resizeItem(button, cx + 2 * systemMetric(Metric::EdgeWidth),
               cy + 2 * systemMetric(Metric::EdgeHeight));
    releaseWindowDc(button, dc);
    return font;
}

// Owner-draw handler: fills the item white, then draws the button's text half an edge width in,
// using the link font when one was made.
void drawLinkButton(WindowHandle dialog, int controlId, const DrawItem* item) {
    WindowHandle button = dialogItem(dialog, controlId);
    if (!button || !item) return;
    char16_t text[101];
    int n = getItemText(button, text, 101);
    setTextColour(item->dc, 0xFF0000);
    setBackgroundColour(item->dc, 0xFFFFFF);
    if (appState.aboutLinkFont) selectFont(item->dc, appState.aboutLinkFont);
    fillRect(item->dc, item->rect, getStockBrush(WhiteBrush));
    int w = 0, h = 0;
    textExtent(item->dc, text, n, &w, &h);
    int x = systemMetric(Metric::EdgeWidth) / 2;
    drawTextCell(item->dc, text, n, Rect{x, 0, x + w, h});
}

namespace {
void onCreated(WindowHandle dialog) {
    std::string version =
        translateText("Dialogs", VW_TR8("Dialogs", "Version %1"), {unitsToUtf8(kProductVersion)});
    setItemText(dialogItem(dialog, kAboutVersionId), utf8ToUnits(version).c_str());
    appState.aboutLinkFont = makeLinkFont(dialog);
}

void onDrawItem(WindowHandle dialog, const DrawItem& item) {
    drawLinkButton(dialog, item.controlId, &item);
}
} // namespace

// Returns 1 when the command ends the dialog; the font pointer is cleared there so that no later
// use sees a deleted handle.
int onAboutCommand(WindowHandle dialog, int item) {
    if (item == DialogOk || item == DialogCancel) {
        endDialog(dialog, item);
        deleteFont(appState.aboutLinkFont);
        appState.aboutLinkFont = nullptr;
        return 1;
    }
    if (item == kAboutLinkId) openHomePage(dialogItem(dialog, kAboutLinkId));
    return 0;
}

const WindowEvents kAboutDialogEvents = {
    .created = onCreated,
    .itemCommand = [](WindowHandle dialog, int item,
                      ItemNotification) { onAboutCommand(dialog, item); },
    .drawItem = onDrawItem,
};

void openHomePage(WindowHandle owner) {
    char16_t address[200] = {};
    append(address, 200, u"http://");
    append(address, 200, kMakerHomePage);
    openUrl(owner, address);
}

// Digits, ASCII letters, '.' and '/' go in as they are and a space becomes '+'. Any other unit
// becomes '%' and at least two upper-case hex digits, so '-' gives %2D and 0x5D0 gives %5D0.
void appendEscaped(char16_t* buffer, int capacity, const char16_t* text) {
    for (const char16_t* c = text; *c; ++c) {
        char16_t one[2] = {*c, 0};
        bool plain = (*c >= u'0' && *c <= u'9') || (*c >= u'A' && *c <= u'Z') ||
                     (*c >= u'a' && *c <= u'z') || *c == u'.' || *c == u'/';
        if (*c == u' ') {
            append(buffer, capacity, u"+");
        } else if (plain) {
            append(buffer, capacity, one);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%%%.2X", unsigned(*c));
            char16_t wide[16] = {};
            for (int i = 0; hex[i]; ++i)
                wide[i] = char16_t(hex[i]);
            append(buffer, capacity, wide);
        }
    }
}

void buildUpdateAddress(char16_t address[200]) {
    // Zeroed first because append looks for the existing terminator.
    std::memset(address, 0, 200 * sizeof(char16_t));
    append(address, 200, u"http://");
    append(address, 200, kMakerWebHost);
    append(address, 200, u"/cgi-bin/upgrade?p=arm/");
    appendEscaped(address, 200, kProductPath);
    append(address, 200, u"&v=");
    append(address, 200, kProductVersion);
}

void checkForUpdates(WindowHandle owner) {
    char16_t address[200];
    buildUpdateAddress(address);
    openUrl(owner, address);
}

void openUrl(WindowHandle, const char16_t* address) {
    openAddress(address);
}

intptr_t runAboutDialog(WindowHandle owner) {
    return runDialog(&kAboutDialog, owner, &kAboutDialogEvents, nullptr);
}

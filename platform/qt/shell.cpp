// Requests to the desktop: opening an address, full screen, system metrics and version.
#include <QApplication>
#include <QDesktopServices>
#include <QPalette>
#include <QStyle>
#include <QUrl>

#include "platform/qt/qt_window.h"

namespace {
// While set, openAddress keeps each address here instead of handing it to the desktop.
bool gRecordAddresses = false;
std::vector<std::u16string> gOpenedAddresses;
} // namespace

void openAddress(const char16_t* address) {
    if (gRecordAddresses) {
        // In recording mode the address waits for takeOpenedAddresses, and the desktop is never
        // asked.
        gOpenedAddresses.push_back(address);
        return;
    }
    // The desktop's handler opens it; nothing is reported when there is none.
    QDesktopServices::openUrl(QUrl(QString::fromUtf16(address)));
}

void recordOpenedAddresses(bool on) {
    gRecordAddresses = on;
    // The list is emptied whenever recording is switched, on or off, so a later take sees only the
    // addresses recorded since the last switch.
    gOpenedAddresses.clear();
}

std::vector<std::u16string> takeOpenedAddresses() {
    std::vector<std::u16string> taken;
    // Swapping hands over the whole list and leaves the global one empty, so each recorded address
    // is taken once.
    taken.swap(gOpenedAddresses);
    return taken;
}

void fullScreenRequest(WindowHandle window, uint32_t flags) {
    // Hiding the task bar is the desktop's full screen; the input panel and start icon have
    // nothing to hide here.
    if (window && window->kind == PlatformWindow::Main && (flags & FullScreenHideTaskBar) &&
        !window->widget->isFullScreen()) {
        window->widget->showFullScreen();
    }
}

int systemMetric(Metric metric) {
    switch (metric) {
    case Metric::ScrollBarWidth:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case Metric::EdgeWidth:
    case Metric::EdgeHeight:
        return 2;
    }
    // Any metric not handled above gives 0.
    return 0;
}

#include <unistd.h>

#include "platform/process.h"

int programPath(char16_t* buffer, int capacity) {
    // With no room even for the terminator nothing is written.
    if (capacity <= 0) return 0;
    char link[4096];
    // readlink writes no terminator; its length n is used instead, and a failure (-1) or empty
    // result gives an empty path.
    ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
    std::u16string path =
        n > 0 ? QString::fromLocal8Bit(link, qsizetype(n)).toStdU16String() : std::u16string();
    // A path that cannot fit with its terminator becomes empty: with capacity 10, a 10-character
    // path writes only the terminator and returns 0.
    if (path.size() >= size_t(capacity)) path.clear();
    std::copy(path.begin(), path.end(), buffer);
    buffer[path.size()] = 0;
    return int(path.size());
}

bool desktopIsDark() {
    // Without a QApplication there is no palette to ask, and the desktop counts as light.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QPalette palette = QApplication::palette();
    // Dark means the window background is less light than its text, as with the test palette's
    // 0x20 grey under white.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

void desktopHighlightColours(Colour* back, Colour* text) {
    // Red goes in the low byte, green in the next and blue in the third, so (48, 140, 198) packs
    // to 48 + 140·256 + 198·65536.
    auto colour = [](const QColor& c) { return Colour(c.red() | c.green() << 8 | c.blue() << 16); };
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        *back = colour(QColor(48, 140, 198));
        *text = colour(Qt::white);
        return;
    }
    QPalette palette = QApplication::palette();
    *back = colour(palette.color(QPalette::Active, QPalette::Highlight));
    *text = colour(palette.color(QPalette::Active, QPalette::HighlightedText));
}

void setDesktopPaletteForTest(bool dark) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // This changes the palette for the whole application, which desktopIsDark then reads.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    QApplication::setPalette(palette);
}

#include "platform/qt/surface_widget.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include <cmath>

#include "platform/qt/qt_events.h"
#include "platform/qt/qt_window.h"

SurfaceWidget::SurfaceWidget(PlatformWindow* window, QWidget* parent)
    : QWidget(parent), window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent, window->kind == PlatformWindow::Main);
    dragRepeat_.setInterval(50);
    connect(&dragRepeat_, &QTimer::timeout, this, [this] { repeatDrag(); });
}

void fitSurface(PlatformWindow* window) {
    QtImageDc* dc = window->surface;
    QWidget* client = window->client;
    if (!dc || !client) return;
    double ratio = client->devicePixelRatioF();
    QSize size(int(std::ceil(client->width() * ratio)), int(std::ceil(client->height() * ratio)));
    // The first show of a window sized as made: its surface fits already (a new one would cost
    // a start its megabytes of fresh pages twice over, to fill and to copy).
    if (dc->image.size() == size && dc->image.devicePixelRatio() == ratio) return;
    QImage fitted(size, QImage::Format_RGB32);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(Qt::white);
    {
        QPainter p(&fitted);
        p.drawImage(0, 0, dc->image);
    }
    dc->image = fitted;
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QtImageDc* dc = window_->surface;
    // A dialog shows its surface only once it draws itself (it has asked for its context).
    if (!dc) return;
    if (dc->image.devicePixelRatio() != devicePixelRatioF()) {
        // On a screen of another pixel density: a surface at its device pixels, drawn afresh.
        fitSurface(window_);
        window_->invalid = true;
        window_->eraseNeeded = window_->kind != PlatformWindow::Main;
    }
    if (window_->invalid && !window_->destroyed) {
        bool erase = window_->eraseNeeded;
        window_->invalid = false;
        window_->eraseNeeded = false;
        dc->quiet = true;
        const WindowEvents* events = window_->events;
        bool erased =
            erase && events && events->eraseBackground && events->eraseBackground(window_, dc);
        if (erase && !erased)
            fillRect(dc, Rect{0, 0, width(), height()}, getStockBrush(WhiteBrush));
        if (events && events->paint) events->paint(window_);
        dc->quiet = false;
    }
    QPainter p(this);
    p.drawImage(0, 0, dc->image);
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    fitSurface(window_);
    window_->invalid = true;
    if (window_->kind == PlatformWindow::Main) {
        placeBars(window_);
    } else {
        window_->eraseNeeded = true;
        placeDialogScrollBar(window_);
    }
    const WindowEvents* events = liveEvents(window_);
    if (events && events->size) events->size(window_, width(), height());
}

void SurfaceWidget::keyPressEvent(QKeyEvent* e) {
    std::optional<Key> key = keyOf(e->key());
    const WindowEvents* events = liveEvents(window_);
    auto handled = [&] {
        return key && events && events->key &&
               events->key(window_, *key, modifiersOf(e->modifiers()));
    };
    if (window_->kind != PlatformWindow::Main) {
        // Return, Escape and Tab belong to the dialog (OK, Cancel, the next item); a key the
        // handler leaves goes on to the dialog too.
        bool dialogKey = key == Key::Return || key == Key::Escape || key == Key::Tab;
        if (dialogKey || !handled()) e->ignore();
        return;
    }
    handled();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
    const WindowEvents* events = liveEvents(window_);
    if (e->button() == Qt::BackButton || e->button() == Qt::ForwardButton) {
        if (events && events->sideButton)
            events->sideButton(window_, e->button() == Qt::BackButton ? SideButton::Back
                                                                      : SideButton::Forward);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (events && events->pointer) {
        pointerPress(e);
        return;
    }
    QPoint at = e->position().toPoint();
    if (events && events->tap) events->tap(window_, Point{at.x(), at.y()});
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // The press count is kept here (Qt counts no further than two), so a double click's second
    // press is a press like the others.
    mousePressEvent(e);
}

void SurfaceWidget::pointerPress(QMouseEvent* e) {
    QPoint at = e->position().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    bool inRow = clicks_ > 0 &&
                 e->timestamp() - lastPressTime_ <= quint64(hints->mouseDoubleClickInterval()) &&
                 (at - lastPressAt_).manhattanLength() <= hints->mouseDoubleClickDistance();
    clicks_ = inRow ? clicks_ + 1 : 1;
    lastPressTime_ = e->timestamp();
    lastPressAt_ = at;
    held_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = at;
    pressModifiers_ = e->modifiers();
    deliverPointer(PointerAction::Press, at);
}

void SurfaceWidget::deliverPointer(PointerAction action, QPoint at) {
    const WindowEvents* events = liveEvents(window_);
    if (!events || !events->pointer) return;
    events->pointer(window_, PointerEvent{action, Point{at.x(), at.y()}, clicks_,
                                          modifiersOf(pressModifiers_)});
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!held_ || !(e->buttons() & Qt::LeftButton)) return;
    QPoint at = e->position().toPoint();
    QPoint moved = at - pressAt_;
    if (!dragging_ && std::abs(moved.x()) <= kDragTolerance &&
        std::abs(moved.y()) <= kDragTolerance)
        return;
    dragging_ = true;
    lastAt_ = at;
    deliverPointer(PointerAction::Drag, at);
    bool outside = at.y() < 0 || at.y() >= height();
    if (outside && !dragRepeat_.isActive()) dragRepeat_.start();
    if (!outside) dragRepeat_.stop();
}

void SurfaceWidget::repeatDrag() {
    if (!held_ || !dragging_) {
        dragRepeat_.stop();
        return;
    }
    deliverPointer(PointerAction::Drag, lastAt_);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !held_) return;
    held_ = false;
    dragRepeat_.stop();
    QPoint at = e->position().toPoint();
    deliverPointer(PointerAction::Release, dragging_ ? at : pressAt_);
    const WindowEvents* events = liveEvents(window_);
    if (!dragging_ && clicks_ == 1 && !(pressModifiers_ & Qt::ShiftModifier) && events &&
        events->tap)
        events->tap(window_, Point{pressAt_.x(), pressAt_.y()});
    dragging_ = false;
}

void SurfaceWidget::wheelEvent(QWheelEvent* e) {
    // The wheel scrolls three lines a notch (120 units of angle), as the scroll bar's arrows
    // would. Touchpads and fine wheels send smaller steps, or pixels (taken as 20 to a line):
    // they add up, and what is not yet worth a line waits for the next event.
    constexpr int kPerLine = 120 / 3, kPixelsPerLine = 20;
    KeyModifiers modifiers = modifiersOf(e->modifiers());
    const WindowEvents* events = liveEvents(window_);
    if (modifiers != NoModifiers && events && events->wheel) {
        // With a modifier held a notch is one step of whatever the handler does with it.
        modifiedRest_ += e->angleDelta().y() != 0 ? e->angleDelta().y() : e->pixelDelta().y() * 6;
        int notches = modifiedRest_ / 120;
        modifiedRest_ -= notches * 120;
        if (notches == 0 || events->wheel(window_, notches, modifiers)) return;
    }
    int pixels = e->pixelDelta().y();
    wheelRest_ += pixels != 0 ? pixels * kPerLine / kPixelsPerLine : e->angleDelta().y();
    int lines = wheelRest_ / kPerLine;
    wheelRest_ -= lines * kPerLine;
    if (lines == 0) return;
    int position = window_->scrollBar ? window_->scrollBar->sliderPosition() : 0;
    for (int i = 0; i < std::abs(lines); ++i)
        deliverScroll(window_, lines > 0 ? ScrollRequest::LineUp : ScrollRequest::LineDown,
                      position);
    deliverScroll(window_, ScrollRequest::EndScroll, position);
}

// The client area of a main window or of a dialog that draws itself: it shows the window's
// persistent surface and turns Qt's events into calls on its handlers. Private to platform/qt.
#pragma once
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "platform/events.h"

struct PlatformWindow;

class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(PlatformWindow* window, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The left button for a window with a pointer handler: press, drag, release, and the tap.
    void pointerPress(QMouseEvent* e);
    void deliverPointer(PointerAction action, QPoint at);
    void repeatDrag();

    PlatformWindow* window_;
    // The left button while held: where it went down, with which modifiers, whether it has
    // become a drag, where it is; the presses in a row and when and where the last one was.
    bool held_ = false, dragging_ = false;
    QPoint pressAt_, lastAt_;
    Qt::KeyboardModifiers pressModifiers_;
    int clicks_ = 0;
    quint64 lastPressTime_ = 0;
    QPoint lastPressAt_;
    QTimer dragRepeat_;    // a drag held above or below the area, repeated
    int wheelRest_ = 0;    // turning not yet worth a line, in 1/120 notches
    int modifiedRest_ = 0; // the same with a modifier held, not yet worth a notch
};

// Grows or shrinks `window`'s surface to its client widget's size (the old picture kept at the
// top left, the rest white).
void fitSurface(PlatformWindow* window);

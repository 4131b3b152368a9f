/*
 * Connects a Qt widget to a shared VxControl in both directions. Mouse and key handlers turn Qt's
 * buttons, modifiers and keys into small integer codes and pass them to the control. The control
 * calls back through two hooks, one asking for a repaint and one showing the world view. Painting
 * goes through a kept pixmap, so a repaint can be answered without reading the document. Panning
 * and zooming change the document's viewport directly and then ask for a repaint themselves.
 */
#include "vxeditor/qt/VxView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "vxeditor/qt/VxPainter.h"
#include "vxeditor/qt/VxWorldView.h"

namespace vxeditor {

namespace {

int16_t buttonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

// Unlike buttonCode, which names the one button that changed, this is a mask of the buttons held
// during a move: left and middle together give 1 + 4 = 5.
int16_t buttonsCode(Qt::MouseButtons b) {
    return static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

int16_t shiftCode(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

}  // namespace

VxView::VxView(std::shared_ptr<VxControl> control, QWidget* parent) : QWidget(parent), control_(std::move(control)) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A twip is 1/1440 inch, so 96 dpi gives 15 twips per pixel; the max keeps a reported 0 dpi
    // from dividing by zero.
    control_->setTwipsPerPixel(1440.0 / std::max(1, logicalDpiX()));
    control_->repaintHook = [this] { update(); };
    control_->worldViewHook = [this](bool shown) { showWorldView(shown); };
    control_->viewResized(width(), height());
}

VxView::~VxView() {
    // The control is shared and can outlive this widget, and both hooks capture this, so they must
    // be cleared here.
    control_->repaintHook = nullptr;
    control_->worldViewHook = nullptr;
}

void VxView::showWorldView(bool shown) {
    // Built on the first request and kept; being a child of this widget, Qt deletes it with the
    // view.
    if (!world_) world_ = new VxWorldView(*control_, this);
    world_->place(shown);
}

void VxView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Both sizes are in device pixels, so 900 x 700 at ratio 2 compares as 1800 x 1400. A changed
    // size forces a new picture even with drawing off.
    if (control_->document().display.drawingOn || frame_.size() != pixels) {
        frame_ = QPixmap(pixels);
        frame_.setDevicePixelRatio(ratio);
        frame_.fill(Qt::black);
        QPainter f(&frame_);
        VxPainter(control_->document()).paint(f, control_->document().display.viewport, true);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, frame_);
    if (world_ && world_->isVisible()) world_->update();
}

void VxView::resizeEvent(QResizeEvent*) { control_->viewResized(width(), height()); }

void VxView::mousePressEvent(QMouseEvent* e) {
    setFocus();
    const QPointF at = e->position();
    if (e->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = at;
    }
    control_->viewMouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), at.x(), at.y());
}

void VxView::mouseMoveEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    if (panning_) {
        auto& vp = control_->document().display.viewport;
        const double dx = (at.x() - panFrom_.x()) / vp.scale, dy = (at.y() - panFrom_.y()) / vp.scale;
        // Pixels over scale give drawing units: at scale 2 a 10 pixel drag to the right lowers
        // centreX by 5, or raises it by 5 when mirrored. Screen y runs downwards, hence the plus
        // for centreY.
        vp.centreX -= vp.mirrored ? -dx : dx;
        vp.centreY += dy;
        panFrom_ = at;
        update();
    }
    control_->viewMouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), at.x(), at.y());
}

void VxView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) panning_ = false;
    const QPointF at = e->position();
    control_->viewMouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), at.x(), at.y());
}

void VxView::wheelEvent(QWheelEvent* e) {
    auto& vp = control_->document().display.viewport;
    const QPointF at = e->position();
    double x, y;
    vp.toDrawing(at.x(), at.y(), x, y);
    vp.zoomBy(e->angleDelta().y() > 0 ? 1.25 : 0.8);
    double x2, y2;
    vp.toDrawing(at.x(), at.y(), x2, y2);
    // Moves the centre by what the zoom shifted under the cursor: a point that read 100 before and
    // 80 after adds 20, so 100 is under it again.
    vp.centreX += x - x2;
    vp.centreY += y - y2;
    update();
}

void VxView::keyPressEvent(QKeyEvent* e) {
    const int16_t vk = virtualKey(e->key());
    if (vk) control_->viewKeyDown(vk);
    update();
}

int16_t VxView::virtualKey(int k) {
    // Letters, digits and function keys are consecutive in both numberings, so an offset is
    // enough: F5 is 112 + 4 = 116.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(65 + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<int16_t>(48 + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<int16_t>(112 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

}  // namespace vxeditor

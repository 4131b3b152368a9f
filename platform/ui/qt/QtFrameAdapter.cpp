/*
 * Shows a Frame as a group box that can carry one canvas over its full rectangle. The box reports
 * sizes that hold both its own caption and border and the canvas, and follows the canvas when its
 * needs change. The adapter copies caption and border into the box and turns presses on it into
 * clicks.
 */
#include "ui/qt/QtFrameAdapter.h"

#include <QEvent>

#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
// A group box whose one face (a canvas) lies over all of it and whose least
// size holds that face.
class FrameBox : public QGroupBox {
public:
    void holdFace(QWidget* face) {
        face_ = face;
        face->setParent(this);
        face->setGeometry(rect());
        updateGeometry();
    }
    QSize minimumSizeHint() const override {
        // Taken per dimension: a box of 80x30 with a face of 60x120 asks for 80x120.
        const QSize own = QGroupBox::minimumSizeHint();
        return face_ ? own.expandedTo(face_->minimumSize()) : own;
    }
    QSize sizeHint() const override {
        const QSize own = QGroupBox::sizeHint();
        return face_ ? own.expandedTo(face_->sizeHint()) : own;
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QGroupBox::resizeEvent(e);
        if (face_) face_->setGeometry(rect());
    }
    bool event(QEvent* e) override {
        // the face's least size changed: the box's container fits the box again
        if (e->type() == QEvent::LayoutRequest && face_) {
            if (auto* canvas = qobject_cast<QtCanvasWidget*>(parentWidget()))
                canvas->fit(this);
            else
                updateGeometry();
        }
        return QGroupBox::event(e);
    }

private:
    // Becomes null when the canvas is destroyed, and the box then falls back to its own sizes.
    QPointer<QWidget> face_;
};
}  // namespace

QtFrameAdapter::QtFrameAdapter(Frame& frame, QtFormHost& host)
    : QtControlAdapter(frame, new FrameBox, host), frame_(frame), box_(static_cast<QGroupBox*>(widget())) {}

// The cast holds because the constructor makes the widget as a FrameBox.
void QtFrameAdapter::holdCanvas(QWidget* canvas) { static_cast<FrameBox*>(box_)->holdFace(canvas); }

void QtFrameAdapter::sync() {
    box_->setTitle(shownText(frame_.caption()));
    box_->setFlat(frame_.borderStyle() == 0);
}

bool QtFrameAdapter::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse button counts, and the event still goes on to the base filter.
    if (control() && watched == box_ && event->type() == QEvent::MouseButtonPress) frame_.user().click();
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

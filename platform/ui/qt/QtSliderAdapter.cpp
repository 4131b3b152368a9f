/*
 * Turns the slider's signals and keys into calls on the Slider's user face, and sync copies range
 * and value back. A mouse drag arrives as many drag calls and one release; a page or single step
 * makes both calls at once.
 */
#include "ui/qt/QtSliderAdapter.h"

#include <QKeyEvent>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtSliderAdapter::QtSliderAdapter(Slider& slider, QtFormHost& host)
    : QtControlAdapter(slider, new QSlider(Qt::Horizontal), host), slider_(slider),
      qslider_(static_cast<QSlider*>(widget())) {
    connect(qslider_, &QSlider::sliderMoved, this, [this](int v) {
        if (control()) slider_.user().drag(v);
    });
    connect(qslider_, &QSlider::sliderReleased, this, [this] {
        if (control()) slider_.user().release();
    });
    connect(qslider_, &QSlider::actionTriggered, this, [this](int action) {
        // Moves by dragging are already reported through sliderMoved, and releasing here would end
        // the drag at each step.
        if (!control() || action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction) return;
        // Qt emits this signal before it updates value(), so the new place is read from
        // sliderPosition().
        slider_.user().drag(qslider_->sliderPosition());
        slider_.user().release();
    });
}

void QtSliderAdapter::sync() {
    QSignalBlocker block(qslider_);
    // The model's ends may be reversed: 10 to 0 is shown as 0 to 10.
    qslider_->setRange(std::min(slider_.min(), slider_.max()), std::max(slider_.min(), slider_.max()));
    qslider_->setValue(slider_.value());
}

bool QtSliderAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && watched == qslider_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (movesFocus(*k)) return false;
        if (pressFormButton(*k)) return true;
        slider_.user().key(keyCode(*k));
        if (control()) sync();
        return true;
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

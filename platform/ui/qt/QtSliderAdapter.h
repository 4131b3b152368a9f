#pragma once
// A Slider over a QSlider: dragging moves the model's value silently, the
// release (or a key or a page step) raises the one Change.

#include <QSlider>

#include "ui/Slider.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtSliderAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtSliderAdapter(Slider& slider, QtFormHost& host);

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Slider& slider_;
    QSlider* qslider_;
};

}  // namespace ui::qt

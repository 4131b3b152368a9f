#include "ui/qt/QtFrameAdapter.h"

#include <QEvent>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtFrameAdapter::QtFrameAdapter(Frame& frame, QtFormHost& host)
    : QtControlAdapter(frame, new QGroupBox, host), frame_(frame), box_(static_cast<QGroupBox*>(widget())) {}

void QtFrameAdapter::sync() {
    box_->setTitle(shownText(frame_.caption()));
    box_->setFlat(frame_.borderStyle() == 0);
}

bool QtFrameAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && watched == box_ && event->type() == QEvent::MouseButtonPress) frame_.user().click();
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

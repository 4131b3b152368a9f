/*
 * Stacks two arrow buttons in a plain widget and passes each click to the control's user().up() or
 * user().down().
 */
#include "ui/qt/QtUpDownAdapter.h"

#include <QVBoxLayout>

namespace ui::qt {

QtUpDownAdapter::QtUpDownAdapter(UpDown& upDown, QtFormHost& host)
    : QtControlAdapter(upDown, new QWidget, host), upDown_(upDown), up_(new QToolButton), down_(new QToolButton) {
    auto* box = new QVBoxLayout(widget());
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    box->addWidget(up_);
    box->addWidget(down_);
    watch(up_);
    watch(down_);
    connect(up_, &QToolButton::clicked, this, [this] {
        // upDown_ is a reference and can't be tested itself, so a click is dropped once control()
        // is null.
        if (control()) upDown_.user().up();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (control()) upDown_.user().down();
    });
}

}  // namespace ui::qt

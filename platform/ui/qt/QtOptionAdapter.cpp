/*
 * Mirrors an Option into a radio button and sends its clicks to the user face.
 */
#include "ui/qt/QtOptionAdapter.h"

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtOptionAdapter::QtOptionAdapter(Option& option, QtFormHost& host)
    : QtControlAdapter(option, new QRadioButton, host), option_(option), radio_(static_cast<QRadioButton*>(widget())) {
    radio_->setAutoExclusive(false);
    connect(radio_, &QRadioButton::clicked, this, [this] {
        if (!control()) return;
        option_.user().click();
        // With exclusivity off, Qt unchecks a checked button when it is clicked; sync puts the
        // model's value back.
        if (control()) sync();
    });
}

void QtOptionAdapter::sync() {
    QSignalBlocker block(radio_);
    radio_->setText(shownText(option_.caption()));
    radio_->setChecked(option_.value());
}

}  // namespace ui::qt

/*
 * Wraps a check control in a Qt button chosen by its style, hands each click to the model's user
 * face and then redraws the button from the model.
 */
#include "ui/qt/QtCheckAdapter.h"

#include <QCheckBox>
#include <QPushButton>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
QAbstractButton* makeButton(Check& c) {
    if (c.style() == CheckStyle::Graphical) {
        auto* b = new QPushButton;
        b->setCheckable(true);
        return b;
    }
    auto* b = new QCheckBox;
    b->setTristate(true);
    return b;
}
}  // namespace

QtCheckAdapter::QtCheckAdapter(Check& check, QtFormHost& host)
    : QtControlAdapter(check, makeButton(check), host), check_(check),
      button_(static_cast<QAbstractButton*>(widget())) {
    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (!control()) return;
        check_.user().click();
        // Tested again because the click can run code that detaches this adapter.
        if (control()) sync();
    });
}

void QtCheckAdapter::sync() {
    QSignalBlocker block(button_);
    button_->setText(shownText(check_.caption()));
    button_->setLayoutDirection(check_.alignment() == CheckAlignment::CaptionLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // 0 is unchecked, 1 checked, anything else partial; a push button has no third state, so 2
    // shows as pressed.
    int v = check_.value();
    if (auto* box = qobject_cast<QCheckBox*>(button_))
        box->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
    else
        button_->setChecked(v != 0);
}

}  // namespace ui::qt

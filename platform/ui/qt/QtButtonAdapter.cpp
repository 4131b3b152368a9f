#include "ui/qt/QtButtonAdapter.h"

#include <QKeyEvent>

#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtButtonAdapter::QtButtonAdapter(Button& button, QtFormHost& host)
    : QtControlAdapter(button, new QPushButton, host), button_(button), push_(static_cast<QPushButton*>(widget())) {
    push_->setAutoDefault(false);
    connect(push_, &QPushButton::clicked, this, [this] {
        if (control()) button_.user().click();
    });
}

void QtButtonAdapter::sync() {
    QSignalBlocker block(push_);
    push_->setText(shownText(button_.caption()));
    // Qt's own hint leaves less than the style's margin beside the caption (a
    // canvas widens its items itself)
    if (!qobject_cast<QtCanvasWidget*>(push_->parentWidget())) push_->setMinimumWidth(QtCanvasWidget::textWidth(push_));
    push_->setDefault(button_.defaultButton());
    push_->setFlat(false);
}

bool QtButtonAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && watched == push_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        keyPressed(*k);
        // Enter presses the focused button itself, not the form's default
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            button_.user().click();
            return true;
        }
    }
    if (control() && watched == push_ && event->type() == QEvent::KeyRelease) {
        // a key pressed elsewhere (in a dialog its press closed) is released
        // here as the focus came back: no key of the button's
        auto* k = static_cast<QKeyEvent*>(event);
        if (releaseOfOwnPress(*k) && !k->isAutoRepeat()) button_.user().keyRelease(keyCode(*k), shiftMask(k->modifiers()));
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

/*
 * Ties one control to one widget for the adapters built on it. Changes of the model arrive in
 * changed and are written into the widget, while the event filter reports focus and layout
 * geometry back to the model. control_ turns null once the control is gone, and the methods that
 * reach the model test it first. The key and selection helpers serve the derived adapters.
 */
#include "ui/qt/QtControlAdapter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "ui/Form.h"
#include "ui/Forms.h"
#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtFormHost.h"

namespace ui::qt {

QtControlAdapter::QtControlAdapter(Control& control, QWidget* widget, QtFormHost& host)
    : host_(host), control_(&control), widget_(widget) {
    control.setView(this);
    widget->setObjectName(toQ(control.name()));
    watch(widget);
}

QtControlAdapter::~QtControlAdapter() {
    // The view is cleared only while it is still this adapter, so one attached later is left
    // alone.
    if (control_ && control_->view() == this) control_->setView(nullptr);
}

void QtControlAdapter::watch(QWidget* w) { w->installEventFilter(this); }

void QtControlAdapter::start() {
    if (!control_ || !widget_) return;
    applyCommon();
    sync();
}

void QtControlAdapter::detached() { control_ = nullptr; }

void QtControlAdapter::changed(const Change& change) {
    if (!control_ || !widget_) return;
    if (change.kind == ChangeKind::Common)
        applyCommon();
    else
        onChange(change);
}

void QtControlAdapter::applyCommon() {
    Control& c = *control_;
    widget_->setEnabled(c.enabled());
    widget_->setVisible(c.visible());
    widget_->setToolTip(toQ(c.toolTipText()));
    // A placed widget takes its geometry from the model; any other belongs to its layout, and
    // eventFilter reports where it ended up.
    if (placed_) {
        widget_->setGeometry(toPixels(c.left()), toPixels(c.top()), toPixels(c.width()), toPixels(c.height()));
        if (auto* canvas = qobject_cast<QtCanvasWidget*>(widget_->parentWidget())) canvas->fit(widget_);
    }
}

bool QtControlAdapter::pressFormButton(const QKeyEvent& e) {
    if (!control_ || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return control_->form().user().enterKey();
    if (e.key() == Qt::Key_Escape) return control_->form().user().escapeKey();
    return false;
}

bool QtControlAdapter::movesFocus(const QKeyEvent& e) {
    return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void QtControlAdapter::passKey(QWidget& w, QKeyEvent& e, char32_t typed, char32_t handled) {
    QObject& target = w;  // QWidget::event is not public
    if (handled == typed) {
        target.event(&e);
        return;
    }
    const bool back = handled == U'\b';
    // Returns with the event undelivered: a handler's 13 in place of a typed letter, say, types
    // nothing.
    if (!back && handled < 32) return;
    // The key code stays that of the original press and only the text changes: "a" turned into "B"
    // is still Key_A, but carries the text "B".
    QKeyEvent changed(QEvent::KeyPress, back ? Qt::Key_Backspace : e.key(), back ? Qt::NoModifier : e.modifiers(),
                      back ? QString() : QString::fromUcs4(&handled, 1), e.isAutoRepeat());
    target.event(&changed);
    e.setAccepted(changed.isAccepted());
}

void QtControlAdapter::LineSelection::remember(const QLineEdit& line) {
    caret = line.cursorPosition();
    // A caret at the selection's start means it was made backwards: 2..5 with the caret at 2 gives
    // anchor 5.
    anchor = !line.hasSelectedText()                ? caret
             : caret == line.selectionStart()       ? line.selectionEnd()
                                                    : line.selectionStart();
}

void QtControlAdapter::showSelection(QLineEdit& line, int start, int end, const LineSelection& made) {
    const bool selected = line.hasSelectedText();
    const int a = selected ? line.selectionStart() : line.cursorPosition();
    const int b = selected ? line.selectionEnd() : a;
    if (a == start && b == end) return;
    // A negative length leaves the caret at the start: for 2..5 made backwards the call is
    // setSelection(5, -3).
    if (end == start)
        line.setCursorPosition(start);
    else if (made.caret == start && made.anchor == end)
        line.setSelection(end, start - end);
    else
        line.setSelection(start, end - start);
}

void QtControlAdapter::keyPressed(const QKeyEvent& e) {
    // a key held since its press in another window repeats here: no press of ours
    if (e.isAutoRepeat()) return;
    if (std::find(pressedKeys_.begin(), pressedKeys_.end(), e.key()) == pressedKeys_.end()) pressedKeys_.push_back(e.key());
}

bool QtControlAdapter::releaseOfOwnPress(const QKeyEvent& e) {
    auto it = std::find(pressedKeys_.begin(), pressedKeys_.end(), e.key());
    if (it == pressedKeys_.end()) return false;
    // An auto-repeat's release keeps the entry, since the key is still held down.
    if (!e.isAutoRepeat()) pressedKeys_.erase(it);
    return true;
}

// Real focus changes reach the model (presses and clicks of the controls whose
// user face takes them move the focus in the model themselves); the duplicates
// Qt sends are dropped.
bool QtControlAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (!control_) return false;
    if (event->type() == QEvent::FocusIn) {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byPress = reason == Qt::MouseFocusReason && pressMovesFocus();
        if (!byPress && reason != Qt::PopupFocusReason && !host_.settingFocus() &&
            control_->canFocus() && !control_->hasFocus()) {
            // When the model does not take the move, Qt's focus goes back to the control the model
            // names as focused.
            if (!Forms::moveFocus(*control_)) host_.focusChanged(Forms::focused());
        }
    } else if (event->type() == QEvent::FocusOut) {
        pressedKeys_.clear();
    } else if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched == widget_ && !placed_) {
        QRect g = widget_->geometry();
        // Placed widgets are left out, as rounding would alter their designed twips: at 15 twips a
        // pixel, 100 twips become 7 pixels and would return as 105.
        control_->placedByLayout(toTwips(g.x()), toTwips(g.y()), toTwips(g.width()), toTwips(g.height()));
    }
    // Events are only observed here, so the widget still handles them.
    return false;
}

}  // namespace ui::qt

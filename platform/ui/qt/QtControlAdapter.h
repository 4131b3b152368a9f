#pragma once
// Base of the adapters that show one control in one Qt widget. The model is the
// only authority: an adapter turns what a person does into calls of the
// control's user() face, and mirrors every change the model reports into the
// widget with the widget's signals blocked, raising nothing itself.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/Change.h"
#include "ui/Control.h"

class QKeyEvent;
class QLineEdit;

namespace ui::qt {

class QtFormHost;

class QtControlAdapter : public QObject, public ControlView {
    Q_OBJECT
public:
    QtControlAdapter(Control& control, QWidget* widget, QtFormHost& host);
    ~QtControlAdapter() override;

    Control* control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // The widget placed at the control's designed twips (a canvas item).
    void setPlacedOnCanvas(bool on) { placed_ = on; }
    // First mirror of the whole control, once the widget is in its form.
    void start();

    void changed(const Change& change) override;
    void detached() override;

protected:
    // Everything but the common members, model into widget.
    virtual void sync() = 0;
    virtual void onChange(const Change&) { sync(); }
    void applyCommon();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Watches focus and geometry of w (the widget or a child taking the focus).
    void watch(QWidget* w);
    // Whether the control's press or click on its user face moves the model's
    // focus itself; else a focus change by the mouse is reported like any other.
    virtual bool pressMovesFocus() const { return false; }
    // Enter and Escape press the form's default or cancel button when it has
    // one that takes the press, wherever the focus is on the form; true when pressed.
    bool pressFormButton(const QKeyEvent& e);
    // Tab and Shift+Tab, which move the focus: no control keeps them.
    static bool movesFocus(const QKeyEvent& e);
    // Hands a key the model let through to the editor widget's own handling,
    // which no filter sees again: the key as it came, or, when a KeyPress
    // handler changed the character it types, a key typing the handler's
    // character (Backspace for 8; nothing for another control character). A
    // key the widget does not use stays ignored, and Qt takes it on to the
    // widget's parents.
    static void passKey(QWidget& w, QKeyEvent& e, char32_t typed, char32_t handled);
    // A line editor's selection as the user last made it (anchor and caret,
    // UTF-16 places).
    struct LineSelection {
        int anchor = -1, caret = -1;
        void remember(const QLineEdit& line);
    };
    // Shows the selection start..end (UTF-16 places) in a line editor unless
    // it shows it already: the caret at its end, or where the user had it
    // when code selects what the user had selected (a handler that takes the
    // selection and gives it back keeps the end Shift moves).
    static void showSelection(QLineEdit& line, int start, int end, const LineSelection& made);
    // A key's press that reached the control's widget, kept until its release
    // or until the widget loses the focus (its auto-repeats are no presses).
    void keyPressed(const QKeyEvent& e);
    // Whether a release is of a key whose press reached the widget while it
    // had the focus (not a press in another window that closed and sent the
    // focus here); the press is then done with.
    bool releaseOfOwnPress(const QKeyEvent& e);

    QtFormHost& host_;
    Control* control_;
    QPointer<QWidget> widget_;
    bool placed_ = false;
    std::vector<int> pressedKeys_;
};

}  // namespace ui::qt

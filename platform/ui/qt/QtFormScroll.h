#pragma once
// The holder of a form that scrolls the form where it gets less room than the
// form needs (a docked form in its pane, a dialog on a small screen). It takes
// no focus, so that Tab moves between the form's controls only, and asks its
// container again when the form's needs change.

#include <QScrollArea>

namespace ui::qt {

class QtFormScroll : public QScrollArea {
public:
    explicit QtFormScroll(QWidget* form);
    // The least size at which the form shows whole.
    QSize formNeed() const;
    // The size at which the form would be shown whole, as it asks.
    QSize formWhole() const;

protected:
    // Called when the form's needs changed, before the container is asked again.
    virtual void needsChanged() {}
    // The form's needs changed (its widget has no layout to say so): ask the
    // container again and fit the form to the viewport.
    bool viewportEvent(QEvent* e) override;
};

}  // namespace ui::qt

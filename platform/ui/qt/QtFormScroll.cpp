/*
 * Holds a form's widget in a frameless scroll area and works out how much room it needs. A layout
 * request arriving at the viewport runs the needsChanged hook, then asks the container again, then
 * refits the form.
 */
#include "ui/qt/QtFormScroll.h"

#include <QEvent>
#include <QLayout>

namespace ui::qt {

QtFormScroll::QtFormScroll(QWidget* form) {
    // a form that moves from another holder (a pane's, a dialog's) leaves it,
    // else both would size it
    QWidget* viewport = form->parentWidget();
    if (auto* old = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr); old && old->widget() == form)
        old->takeWidget();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(form);
}

QSize QtFormScroll::formNeed() const {
    QWidget* form = widget();
    if (!form) return {0, 0};
    // The larger of each dimension wins: 200x0 set, 150x120 hinted and 180x140 from the layout
    // give 200x140.
    QSize need = form->minimumSize().expandedTo(form->minimumSizeHint());
    if (QLayout* l = form->layout()) need = need.expandedTo(l->totalMinimumSize());
    return need;
}

QSize QtFormScroll::formWhole() const {
    QWidget* form = widget();
    return form ? form->sizeHint().expandedTo(formNeed()) : QSize(0, 0);
}

bool QtFormScroll::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::LayoutRequest) return QScrollArea::viewportEvent(e);
    needsChanged();
    updateGeometry();
    // The request went to the viewport, so the area gets one of its own to resize the form and
    // scroll bars.
    QEvent relayout(QEvent::LayoutRequest);
    QScrollArea::event(&relayout);
    return true;
}

}  // namespace ui::qt

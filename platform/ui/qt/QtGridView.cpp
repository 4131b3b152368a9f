/*
 * Switches off the view's own editing, sorting and dragging. Its mouse and key handlers pass the
 * event to the adapter and never call the QTableView versions, so whatever a press or key changes
 * has to come from the adapter.
 */
#include "ui/qt/QtGridView.h"

#include "ui/qt/QtGridAdapter.h"

namespace ui::qt {

QtGridView::QtGridView(QtGridAdapter& adapter) : adapter_(adapter) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setDragEnabled(false);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
}

void QtGridView::mousePressEvent(QMouseEvent* e) { adapter_.mouse(e, QtGridAdapter::Press, 0); }
void QtGridView::mouseReleaseEvent(QMouseEvent* e) { adapter_.mouse(e, QtGridAdapter::Release, 0); }
void QtGridView::mouseDoubleClickEvent(QMouseEvent* e) { adapter_.mouse(e, QtGridAdapter::DoubleClick, 0); }
void QtGridView::mouseMoveEvent(QMouseEvent* e) { adapter_.mouse(e, QtGridAdapter::Move, 0); }
void QtGridView::keyPressEvent(QKeyEvent* e) { adapter_.key(e); }

}  // namespace ui::qt

/*
 * Replaces QTreeView's press and key handling without calling the base versions, so arrows, clicks
 * and box presses take effect only through the adapter.
 */
#include "ui/qt/QtTreeView.h"

#include <QMouseEvent>

#include "ui/qt/QtTreeAdapter.h"

namespace ui::qt {

QtTreeView::QtTreeView(QtTreeAdapter& adapter) : adapter_(adapter) {
    setHeaderHidden(true);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    // One row's height serves for all.
    setUniformRowHeights(true);
}

void QtTreeView::mousePressEvent(QMouseEvent* e) { adapter_.press(e); }
void QtTreeView::keyPressEvent(QKeyEvent* e) { adapter_.key(e); }

}  // namespace ui::qt

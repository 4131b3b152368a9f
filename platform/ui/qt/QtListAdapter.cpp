/*
 * Sends presses, double clicks and keys to the List's user face and then runs sync, which copies
 * items, selection and current row back. The events handled here are consumed, so QListWidget
 * never applies a selection of its own and what it shows comes from the model.
 */
#include "ui/qt/QtListAdapter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtListAdapter::QtListAdapter(List& list, QtFormHost& host)
    : QtControlAdapter(list, new QListWidget, host), list_(list), qlist_(static_cast<QListWidget*>(widget())) {
    // An item view gets its mouse events on the viewport, while keys arrive at the list widget
    // itself.
    qlist_->viewport()->installEventFilter(this);
    qlist_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void QtListAdapter::sync() {
    QSignalBlocker block(qlist_);
    // The selection model is an object of its own, so blocking the list's signals doesn't silence
    // it.
    QSignalBlocker blockSel(qlist_->selectionModel());
    // Rows are dropped or added at the end until the counts agree: 5 rows against 3 items lose
    // rows 4 and 3. After that row i stands for item i.
    int n = list_.listCount();
    while (qlist_->count() > n) delete qlist_->takeItem(qlist_->count() - 1);
    while (qlist_->count() < n) qlist_->addItem(QString());
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = qlist_->item(i);
        QString t = toQ(list_.list(i));
        if (item->text() != t) item->setText(t);
        item->setSelected(list_.selected(i));
    }
    if (list_.listIndex() >= 0)
        qlist_->selectionModel()->setCurrentIndex(qlist_->model()->index(list_.listIndex(), 0),
                                                  QItemSelectionModel::NoUpdate);
}

bool QtListAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control()) {
        if (watched == qlist_->viewport()) {
            auto type = event->type();
            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
                auto* m = static_cast<QMouseEvent*>(event);
                QModelIndex idx = qlist_->indexAt(m->position().toPoint());
                // A press below the last item is passed on as -1.
                int i = idx.isValid() ? idx.row() : -1;
                if (type == QEvent::MouseButtonDblClick)
                    list_.user().doubleClick(i);
                else
                    list_.user().press(i, m->button() == Qt::RightButton ? 2 : 1, shiftMask(m->modifiers()),
                                       static_cast<float>(toTwips(static_cast<int>(m->position().x()))),
                                       static_cast<float>(toTwips(static_cast<int>(m->position().y()))));
                // The user call may end with the control gone, so control() is asked again before
                // the model is read.
                if (control()) sync();
                return true;
            }
            // Swallowed so that a drag can't extend the widget's selection past the model's.
            if (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) return true;
        } else if (watched == qlist_ && event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Returning false leaves the key to Qt, which moves the focus.
            if (movesFocus(*k)) return false;
            if (pressFormButton(*k)) return true;
            list_.user().key(keyCode(*k), shiftMask(k->modifiers()));
            if (control()) sync();
            return true;
        }
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

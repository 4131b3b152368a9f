/*
 * Keeps a QTreeView in step with a Tree and passes presses and keys to the tree's user face. Input
 * does not touch the view's selection or expansion directly: the tree decides, and its
 * notifications come back through onChange. Structural changes go to the QtTreeModel first,
 * because the view can only expand or select rows the model has already announced.
 */
#include "ui/qt/QtTreeAdapter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/qt/QtConvert.h"
#include "ui/qt/QtTreeModel.h"
#include "ui/qt/QtTreeView.h"

namespace ui::qt {

namespace {
QtTreeView* makeView(QtTreeAdapter& a) { return new QtTreeView(a); }
}  // namespace

// The view is made before the base class exists, so its constructor may only store the adapter
// reference, not call it. view_ is read back from widget(), which the base has set by then.
QtTreeAdapter::QtTreeAdapter(Tree& tree, QtFormHost& host)
    : QtControlAdapter(tree, makeView(*this), host), tree_(tree), view_(static_cast<QtTreeView*>(widget())) {
    model_ = new QtTreeModel(tree, this);
    view_->setModel(model_);
}

// The model is a QObject child and is deleted after this body, so it drops its tree pointer first
// and answers as empty from then on.
QtTreeAdapter::~QtTreeAdapter() { model_->detach(); }

void QtTreeAdapter::sync() {
    applyExpansion();
    applySelection();
    view_->viewport()->update();
}

void QtTreeAdapter::applyExpansion() {
    // An explicit stack replaces recursion, so deep trees do not use up the call stack. Collapsed
    // nodes are walked too, which restores the state of nodes hidden beneath them.
    std::vector<Node*> stack;
    for (auto& r : tree_.roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->children() == 0) continue;
        QModelIndex i = model_->indexOf(n);
        if (view_->isExpanded(i) != n->expanded()) view_->setExpanded(i, n->expanded());
        for (auto& k : n->childNodes()) stack.push_back(k.get());
    }
}

void QtTreeAdapter::applySelection() {
    QItemSelectionModel* sm = view_->selectionModel();
    QItemSelection sel;
    auto& selected = tree_.selectedNodes();
    for (int i = 1; i <= selected.count(); ++i) {
        QModelIndex idx = model_->indexOf(selected.item(i).get());
        sel.select(idx, idx);
    }
    // The change comes from the tree, so the selection model's signals are held back. The view
    // does not hear of it either, hence the explicit repaint at the end.
    QSignalBlocker block(sm);
    sm->select(sel, QItemSelectionModel::ClearAndSelect);
    auto item = tree_.selectedItem();
    // NoUpdate moves the current index without disturbing the multi-selection just set.
    sm->setCurrentIndex(item ? model_->indexOf(item.get()) : QModelIndex(), QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
}

void QtTreeAdapter::onChange(const Change& c) {
    switch (c.kind) {
        case ChangeKind::Selection:
            applySelection();
            break;
        case ChangeKind::NodeExpanded: {
            auto* n = static_cast<const Node*>(c.item);
            QModelIndex i = model_->indexOf(n);
            if (view_->isExpanded(i) != n->expanded()) view_->setExpanded(i, n->expanded());
            break;
        }
        case ChangeKind::NodeEnsureVisible:
            view_->scrollTo(model_->indexOf(static_cast<const Node*>(c.item)));
            break;
        case ChangeKind::Redraw:
            view_->setUpdatesEnabled(c.a == 1);
            break;
        case ChangeKind::Content:
            sync();
            break;
        default:
            // True means the model was reset. A reset makes the view forget expansion and
            // selection, so both are applied again.
            if (model_->change(c)) sync();
            if (c.kind == ChangeKind::NodeInserted) {
                // a node added under a collapsed or expanded parent keeps the parent's state
                if (auto* parent = static_cast<const Node*>(c.item); parent && parent->expanded())
                    view_->setExpanded(model_->indexOf(parent), true);
            }
            break;
    }
}

void QtTreeAdapter::press(QMouseEvent* e) {
    if (!control()) return;
    QPoint p = e->position().toPoint();
    QModelIndex idx = view_->indexAt(p);
    std::shared_ptr<Node> node;
    bool onBox = false;
    if (idx.isValid()) {
        Node* n = QtTreeModel::nodeOf(idx);
        node = n->shared_from_this();
        // The expand box lies in the indent left of the item's rectangle. With the rectangle
        // starting at x = 40, a press at 25 is on the box if the node has children.
        onBox = n->children() > 0 && p.x() < view_->visualRect(idx).x();
    }
    // Every button other than the right one is reported as 1.
    int button = e->button() == Qt::RightButton ? 2 : 1;
    tree_.user().press(node, button, shiftMask(e->modifiers()), static_cast<float>(toTwips(p.x())),
                       static_cast<float>(toTwips(p.y())), onBox);
    e->accept();
}

void QtTreeAdapter::key(QKeyEvent* e) {
    if (!control()) return;
    e->accept();
    if (pressFormButton(*e)) return;
    tree_.user().key(keyCode(*e), shiftMask(e->modifiers()));
}

}  // namespace ui::qt

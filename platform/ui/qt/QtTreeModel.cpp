/*
 * Presents a Tree's nodes to Qt as a one-column item model without copying them. Indexes hold raw
 * node pointers, so they are only good while the node lives. The tree's notifications reach
 * change(), which turns each before/after pair into Qt's begin/end calls; the tree must change its
 * lists between the two.
 */
#include "ui/qt/QtTreeModel.h"

#include <QApplication>
#include <QPalette>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtTreeModel::QtTreeModel(Tree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(&tree) {}

// An invalid parent stands for the level above the roots. A row past the end gives an invalid
// index: with 3 children, rows 0 to 2 exist.
QModelIndex QtTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!tree_ || column != 0 || row < 0) return {};
    const auto& list = parent.isValid() ? nodeOf(parent)->childNodes() : tree_->roots();
    if (row >= static_cast<int>(list.size())) return {};
    return createIndex(row, 0, list[row].get());
}

QModelIndex QtTreeModel::parent(const QModelIndex& child) const {
    if (!tree_ || !child.isValid()) return {};
    auto p = nodeOf(child)->parent();
    return p ? indexOf(p.get()) : QModelIndex();
}

// The row is the node's present place among its siblings, so an index made before an insert or
// removal may carry an old row.
QModelIndex QtTreeModel::indexOf(const Node* node) const {
    if (!node) return {};
    return createIndex(node->siblingIndex(), 0, const_cast<Node*>(node));
}

int QtTreeModel::rowCount(const QModelIndex& parent) const {
    if (!tree_) return 0;
    if (!parent.isValid()) return static_cast<int>(tree_->roots().size());
    return nodeOf(parent)->children();
}

QVariant QtTreeModel::data(const QModelIndex& index, int role) const {
    if (!tree_ || !index.isValid()) return {};
    Node* n = nodeOf(index);
    // The highlighted node takes the highlight colours in place of its own, whether or not the
    // view has it selected.
    bool marked = tree_->highlighted().get() == n;
    switch (role) {
        case Qt::DisplayRole: return toQ(n->text());
        case Qt::BackgroundRole:
            return toQColor(marked ? colours::Highlight : n->backColor(), QApplication::palette());
        case Qt::ForegroundRole:
            return toQColor(marked ? colours::HighlightText : n->foreColor(), QApplication::palette());
        default: return {};
    }
}

bool QtTreeModel::change(const Change& c) {
    switch (c.kind) {
        case ChangeKind::NodeAboutToInsert: {
            // The item here is the parent, since the new node is not in the tree yet; null means a
            // new root. c.a is the row it will take.
            QModelIndex parent = indexOf(static_cast<const Node*>(c.item));
            beginInsertRows(parent, c.a, c.a);
            return false;
        }
        case ChangeKind::NodeInserted:
            endInsertRows();
            return false;
        case ChangeKind::NodeAboutToRemove: {
            auto* n = static_cast<const Node*>(c.item);
            // Here the item is the node itself, still linked, so its parent can be asked for. This
            // must come before the tree unlinks it.
            auto p = n->parent();
            beginRemoveRows(p ? indexOf(p.get()) : QModelIndex(), c.a, c.a);
            return false;
        }
        case ChangeKind::NodeRemoved:
            endRemoveRows();
            return false;
        case ChangeKind::NodesAboutToReset:
            beginResetModel();
            return false;
        case ChangeKind::NodesReset:
            endResetModel();
            // Only a reset returns true, telling the adapter to restore the view's state.
            return true;
        case ChangeKind::NodeChanged: {
            QModelIndex i = indexOf(static_cast<const Node*>(c.item));
            emit dataChanged(i, i);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace ui::qt

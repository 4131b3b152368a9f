#pragma once
// A Tree's nodes as a QAbstractItemModel (internal pointer = the node); inserts,
// removals and resets follow the tree's notifications exactly.

#include <QAbstractItemModel>

#include "ui/Change.h"
#include "ui/Tree.h"

namespace ui::qt {

class QtTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit QtTreeModel(Tree& tree, QObject* parent = nullptr);
    void detach() { tree_ = nullptr; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;

    QModelIndex indexOf(const Node* node) const;
    static Node* nodeOf(const QModelIndex& index) { return static_cast<Node*>(index.internalPointer()); }
    // A structural notification; true when the model was reset.
    bool change(const Change& c);

private:
    Tree* tree_;
};

}  // namespace ui::qt

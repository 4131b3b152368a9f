#pragma once
// A Tree over a QTreeView and a QAbstractItemModel. The ordered multi-selection,
// the selected item and the highlighted node live in the model; the view's
// selection and current index only mirror them.

#include "ui/Tree.h"
#include "ui/qt/QtControlAdapter.h"

class QMouseEvent;
class QKeyEvent;

namespace ui::qt {

class QtTreeModel;
class QtTreeView;

class QtTreeAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtTreeAdapter(Tree& tree, QtFormHost& host);
    ~QtTreeAdapter() override;

    QtTreeView* view() const { return view_; }
    QtTreeModel* model() const { return model_; }
    void press(QMouseEvent* e);
    void key(QKeyEvent* e);

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;
    void onChange(const Change& c) override;

private:
    void applySelection();
    void applyExpansion();

    Tree& tree_;
    QtTreeModel* model_;
    QtTreeView* view_;
};

}  // namespace ui::qt

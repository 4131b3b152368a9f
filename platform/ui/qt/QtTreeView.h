#pragma once
// The QTreeView of a Tree: presses (with the expand box told apart) and keys go
// to the adapter; the view never selects, expands or drags on its own.

#include <QMouseEvent>
#include <QTreeView>

namespace ui::qt {

class QtTreeAdapter;

class QtTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit QtTreeView(QtTreeAdapter& adapter);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    QtTreeAdapter& adapter_;
};

}  // namespace ui::qt

#pragma once
// The QTableView of a grid. Presses, releases, double clicks, moves and keys go
// to the adapter once, before the view could move its current index or its
// selection; the view never edits, selects or sorts on its own.

#include <QTableView>

namespace ui::qt {

class QtGridAdapter;

class QtGridView : public QTableView {
    Q_OBJECT
public:
    explicit QtGridView(QtGridAdapter& adapter);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QtGridAdapter& adapter_;
};

}  // namespace ui::qt

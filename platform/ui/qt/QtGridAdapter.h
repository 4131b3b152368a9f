#pragma once
// A Grid over a QTableView and a QAbstractTableModel: no widget or item per
// cell. Mouse and keys reach the grid's user face; the current cell, the
// selection, hidden rows and columns, widths and the cell editor follow the
// model. An editor the model closes from inside a handler is closed after the
// handler has returned, never inside the Qt signal, and a pick from a cell's
// list reaches the grid only after the list's own signal has returned.

#include <QPersistentModelIndex>
#include <QPointer>
#include <vector>

#include "ui/Grid.h"
#include "ui/qt/QtControlAdapter.h"

class QMouseEvent;
class QKeyEvent;
class QLineEdit;

namespace ui::qt {

class QtGridModel;
class QtGridView;
class QtGridDelegate;

class QtGridAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    enum MouseKind { Press, Release, DoubleClick, Move };

    QtGridAdapter(Grid& grid, QtFormHost& host);
    ~QtGridAdapter() override;

    QtGridView* view() const { return view_; }
    QtGridModel* model() const { return model_; }
    // The open Qt editor (a QLineEdit or a QComboBox), or null.
    QWidget* editorWidget() const { return editor_; }
    // The view's index of a grid cell (invalid for fixed cells).
    QModelIndex indexOf(int r, int c) const;

    // From the view and its headers (header: 0 cells, 1 top header, 2 side header).
    void mouse(QMouseEvent* e, MouseKind kind, int header);
    void key(QKeyEvent* e);
    // From the delegate.
    QWidget* createEditor(QWidget* parent);
    void fillEditor(QWidget* editor);
    bool editorKey(QKeyEvent* e);

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;
    void onChange(const Change& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyHeaders();
    void applyColumns();
    void applyRowFlags(int r1, int r2);
    void applySelection();
    void openEditor(int r, int c);
    // Scrolls the cell into sight; with keepAcross the grid keeps its sideways
    // place while part of the cell is in sight across.
    void bringIntoSight(const QModelIndex& idx, bool keepAcross);
    void closeEditorsLater();
    void followLine(QLineEdit* line);
    // The open editor's line: the line editor, or an editable list's line.
    QLineEdit* editorLine() const;
    void showList(bool dropped);
    // Columns as wide as their header and content need (the grid is told the
    // widths), once the changes of the moment are done; the rows measured are
    // the grid rows first..last that changed (-1: all).
    void scheduleFit(int first = -1, int last = -1);
    void fitColumns();
    int contentWidth(int section, int first, int last) const;

    Grid& grid_;
    QtGridModel* model_;
    QtGridView* view_;
    QtGridDelegate* delegate_;
    QPersistentModelIndex editorIndex_;
    QPointer<QWidget> editor_;
    std::vector<QPersistentModelIndex> closing_;
    LineSelection made_;  // in the open editor's line
    bool picked_ = false;
    bool hidingList_ = false;
    bool applyingColumns_ = false;
    bool fitPending_ = false;
    bool fitAll_ = false;
    int fitFirst_ = 0, fitLast_ = -1;
};

}  // namespace ui::qt

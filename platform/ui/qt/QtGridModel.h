#pragma once
// The grid's cells as a QAbstractTableModel: fixed row 0 and fixed column 0 are
// the view's headers, data rows and columns follow. It keeps its own row and
// column counts, moved only by the grid's change notifications, and reads every
// cell from the grid with a bounds check, so a view painting while the grid's
// painting is switched off never reads past the grid.

#include <QAbstractTableModel>

#include "ui/Change.h"
#include "ui/Grid.h"

namespace ui::qt {

class QtGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int CheckRole = Qt::UserRole + 1;

    explicit QtGridModel(Grid& grid, QObject* parent = nullptr);
    void detach() { grid_ = nullptr; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    // A notification of the grid; true when the view's rows or columns were reset.
    bool change(const Change& c);
    // While deferred (painting off) structural changes only mark the model dirty.
    bool setDeferred(bool on);
    void reset();

private:
    bool inGrid(int r, int c) const;

    Grid* grid_;
    int rows_ = 0, cols_ = 0;
    int fixedRows_ = 0, fixedCols_ = 0;
    bool deferred_ = false;
    bool dirty_ = false;
    bool inserting_ = false, removing_ = false, resetting_ = false;
    int pendingCount_ = 0;
};

}  // namespace ui::qt

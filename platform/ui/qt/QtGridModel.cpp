/*
 * Presents the grid's non-fixed cells to Qt as a table, with the first fixed row and column as
 * headers. Texts and colours are read from the grid on demand, but the row and column counts are
 * cached, because Qt must see the old counts until a structural change is announced. The grid
 * reports changes in pairs, before and after, and change() turns each pair into Qt's begin and end
 * calls. While deferred, structural changes only set dirty_, and ending the deferral makes up for
 * them with one reset.
 */
#include "ui/qt/QtGridModel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
// Alignments other than the two named fall back to left, centred vertically.
Qt::Alignment alignmentOf(Alignment a) {
    switch (a) {
        case Alignment::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

QtGridModel::QtGridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {
    fixedRows_ = grid.fixedRows();
    fixedCols_ = grid.fixedCols();
    rows_ = grid.rows() - fixedRows_;
    cols_ = grid.cols() - fixedCols_;
}

// A valid parent has no rows, since a table has no children; the max keeps the count from going
// negative when fixed rows outnumber rows.
int QtGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(0, rows_); }
int QtGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(0, cols_); }

// Tests against the grid's live size, not the cached counts, so an index that outlived a shrink
// yields no data.
bool QtGridModel::inGrid(int r, int c) const {
    return grid_ && r >= 0 && c >= 0 && r < grid_->rows() && c < grid_->cols();
}

QVariant QtGridModel::data(const QModelIndex& index, int role) const {
    int r = index.row() + fixedRows_, c = index.column() + fixedCols_;
    if (!index.isValid() || !inGrid(r, c)) return {};
    bool check = grid_->colDataType(c) == ColType::Boolean;
    switch (role) {
        // Boolean columns give no display text; their value goes out under CheckRole, which is how
        // the delegate recognises them.
        case Qt::DisplayRole: return check ? QVariant() : QVariant(toQ(grid_->text(r, c)));
        case CheckRole: return check ? QVariant(toQ(grid_->text(r, c))) : QVariant();
        case Qt::BackgroundRole: return toQColor(grid_->cellBackColor(r, c), QApplication::palette());
        case Qt::ForegroundRole: return toQColor(grid_->cellForeColor(r, c), QApplication::palette());
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(grid_->cellAlignment(r, c)));
        case Qt::FontRole: return toQFont(grid_->font());
        default: return {};
    }
}

QVariant QtGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_) return {};
    int r = orientation == Qt::Horizontal ? 0 : section + fixedRows_;
    int c = orientation == Qt::Horizontal ? section + fixedCols_ : 0;
    // Without fixed rows or columns, row 0 or column 0 is ordinary data and must not appear as a
    // header.
    bool shown = orientation == Qt::Horizontal ? fixedRows_ > 0 : fixedCols_ > 0;
    if (!shown || !inGrid(r, c)) return {};
    switch (role) {
        case Qt::DisplayRole: return shownText(grid_->text(r, c));
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(grid_->fixedAlignment(c)));
        case Qt::ForegroundRole: return toQColor(grid_->foreColorFixed(), QApplication::palette());
        default: return {};
    }
}

Qt::ItemFlags QtGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void QtGridModel::reset() {
    beginResetModel();
    if (grid_) {
        fixedRows_ = grid_->fixedRows();
        fixedCols_ = grid_->fixedCols();
        rows_ = grid_->rows() - fixedRows_;
        cols_ = grid_->cols() - fixedCols_;
    }
    endResetModel();
    dirty_ = false;
}

// Returns true if ending the deferral caused a reset, after which the view has lost its current
// cell and selection.
bool QtGridModel::setDeferred(bool on) {
    deferred_ = on;
    if (!on && dirty_) {
        reset();
        return true;
    }
    return false;
}

// Returns true when the model was reset during this call, false when rows were moved in place or
// only data changed.
bool QtGridModel::change(const Change& c) {
    switch (c.kind) {
        case ChangeKind::RowsAboutToInsert:
            // An insert among the fixed rows shifts the header instead of adding model rows, so it
            // is left to a full reset in RowsInserted.
            if (deferred_ || c.a < fixedRows_) {
                dirty_ = true;
                return false;
            }
            // With 1 fixed row, inserting 2 rows at grid row 3 announces model rows 2 to 3.
            beginInsertRows(QModelIndex(), c.a - fixedRows_, c.a - fixedRows_ + c.b - 1);
            inserting_ = true;
            pendingCount_ = c.b;
            return false;
        case ChangeKind::RowsInserted:
            // Tested before deferred_, so an insert already begun is always ended; the count grows
            // just before endInsertRows, as Qt requires.
            if (inserting_) {
                rows_ += pendingCount_;
                inserting_ = false;
                endInsertRows();
                return false;
            }
            if (!deferred_) reset();
            return !deferred_;
        case ChangeKind::RowsAboutToRemove:
            if (deferred_ || c.a < fixedRows_) {
                dirty_ = true;
                return false;
            }
            beginRemoveRows(QModelIndex(), c.a - fixedRows_, c.a - fixedRows_ + c.b - 1);
            removing_ = true;
            pendingCount_ = c.b;
            return false;
        case ChangeKind::RowsRemoved:
            if (removing_) {
                rows_ -= pendingCount_;
                removing_ = false;
                endRemoveRows();
                return false;
            }
            if (!deferred_) reset();
            return !deferred_;
        case ChangeKind::LayoutAboutToChange:
            if (deferred_) {
                dirty_ = true;
                return false;
            }
            // The reset stays open until LayoutChanged, and the cached counts keep their old
            // values meanwhile.
            beginResetModel();
            resetting_ = true;
            return false;
        case ChangeKind::LayoutChanged:
            // Without a begun reset there is nothing to end, as when the change was deferred.
            if (!resetting_) return false;
            resetting_ = false;
            if (grid_) {
                fixedRows_ = grid_->fixedRows();
                fixedCols_ = grid_->fixedCols();
                rows_ = grid_->rows() - fixedRows_;
                cols_ = grid_->cols() - fixedCols_;
            }
            endResetModel();
            return true;
        case ChangeKind::Cells: {
            if (deferred_) return false;
            int r1 = c.a, c1 = c.b, r2 = c.c, c2 = c.d;
            if (r1 < fixedRows_ && cols_ > 0)
                emit headerDataChanged(Qt::Horizontal, std::max(0, c1 - fixedCols_), std::max(0, c2 - fixedCols_));
            if (c1 < fixedCols_ && rows_ > 0)
                emit headerDataChanged(Qt::Vertical, std::max(0, r1 - fixedRows_), std::max(0, r2 - fixedRows_));
            // Clips the changed block to the model's cells. With 1 fixed row and column, grid
            // cells (0, 0) to (2, 3) become (0, 0) to (1, 2); a change in row 0 alone gives a last
            // row of -1, so no dataChanged goes out.
            int fr = std::max(r1, fixedRows_) - fixedRows_, lr = r2 - fixedRows_;
            int fc = std::max(c1, fixedCols_) - fixedCols_, lc = c2 - fixedCols_;
            lr = std::min(lr, rows_ - 1);
            lc = std::min(lc, cols_ - 1);
            if (fr <= lr && fc <= lc) emit dataChanged(index(fr, fc), index(lr, lc));
            return false;
        }
        case ChangeKind::Content:
        case ChangeKind::Columns:
            // Both counts must be positive, or there is no last cell to name in the signal.
            if (deferred_ || rows_ <= 0 || cols_ <= 0) return false;
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
            if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
            return false;
        default:
            return false;
    }
}

}  // namespace ui::qt

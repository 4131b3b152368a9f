#pragma once
// Draws check cells as check boxes and creates the cell editors the grid asks
// for (a line editor or a drop-down list). It never commits: the editor's keys
// go to the grid's user face, and focus loss closes nothing, so a refusing
// ValidateEdit keeps the editor open with the grid's editText.

#include <QStyledItemDelegate>

namespace ui::qt {

class QtGridAdapter;

class QtGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    QtGridDelegate(QtGridAdapter& adapter, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    QtGridAdapter& adapter_;
};

}  // namespace ui::qt

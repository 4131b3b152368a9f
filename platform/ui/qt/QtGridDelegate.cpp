/*
 * Paints cells and passes editor work to the adapter, which builds the editor, fills it and gets
 * its key presses first. A cell whose CheckRole data is valid gets a centred check box; other
 * cells take the stock painting.
 */
#include "ui/qt/QtGridDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridModel.h"

namespace ui::qt {

QtGridDelegate::QtGridDelegate(QtGridAdapter& adapter, QObject* parent) : QStyledItemDelegate(parent), adapter_(adapter) {}

void QtGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QVariant check = index.data(QtGridModel::CheckRole);
    if (!check.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With the text cleared, the style still draws the background and selection, and the box goes
    // on top.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    QStyleOptionButton box;
    QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, opt.widget);
    // An indicator 16 by 16 in a cell centred at (50, 10) starts at (42, 2).
    box.rect = QRect(opt.rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2), indicator.size());
    QString t = check.toString();
    box.state = QStyle::State_Enabled | (t == "-1" ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, opt.widget);
}

QWidget* QtGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    return adapter_.createEditor(parent);
}

void QtGridDelegate::setEditorData(QWidget* editor, const QModelIndex&) const { adapter_.fillEditor(editor); }

// The base filter is not called, so its own handling of Tab, Enter, Escape and focus loss does not
// run.
bool QtGridDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) return adapter_.editorKey(static_cast<QKeyEvent*>(event));
    // Accepting the override makes the key arrive as a KeyPress instead of firing a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    (void)editor;
    return false;
}

}  // namespace ui::qt

#include "ui/qt/QtCanvasWidget.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
// Twips of one grid row as the forms are designed.
constexpr int kDesignedRowTwips = 240;

// The height a grid needs for the rows its designed height held (the header
// counting as one), whatever it holds now.
int gridHeight(QTableView* view, int designedHeight) {
    const int designedRows = toTwips(designedHeight) / kDesignedRowTwips;
    QHeaderView* top = view->horizontalHeader();
    const bool header = !top->isHidden();
    const int rows = std::max(0, designedRows - (header ? 1 : 0));
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    const int bar = view->horizontalScrollBar()->isVisible() ? view->horizontalScrollBar()->height() : 0;
    return 2 * view->frameWidth() + (header ? top->sizeHint().height() : 0) + rows * rowHeight + bar;
}
}  // namespace

int QtCanvasWidget::textWidth(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty()) return 0;
        return label->sizeHint().width();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title().isEmpty() ? 0 : box->minimumSizeHint().width();
    if (auto* view = qobject_cast<QTableView*>(w)) {
        int width = 2 * view->frameWidth();
        if (view->verticalHeader()->isVisible()) width += view->verticalHeader()->width();
        for (int c = 0; view->model() && c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c)) width += view->columnWidth(c);
        return width;
    }
    return 0;
}

void QtCanvasWidget::addItem(QWidget* w, QRect designed, bool keepHeight) {
    w->setParent(this);
    w->setGeometry(designed);
    items_.push_back({w, designed, keepHeight});
    designedSize_ = designedSize_.expandedTo(QSize(designed.right() + 1, designed.bottom() + 1));
    setMinimumSize(scale_ ? QSize(0, 0) : designedSize_);
}

const QtCanvasWidget::Item* QtCanvasWidget::itemOf(QWidget* w) const {
    for (auto& item : items_)
        if (item.widget == w) return &item;
    return nullptr;
}

void QtCanvasWidget::fit(QWidget* w) {
    if (!w || w->parentWidget() != this) return;
    QRect g = w->geometry();
    const int need = textWidth(w);
    if (need > g.width()) g.setWidth(need);
    if (auto* view = qobject_cast<QTableView*>(w)) {
        const Item* item = itemOf(w);
        const int needH = gridHeight(view, item ? item->designed.height() : g.height());
        if (needH > g.height()) g.setHeight(needH);
    }
    if (g != w->geometry()) {
        // a declared fixed size is the least the item gets, not the most
        if (g.width() > w->maximumWidth()) w->setFixedWidth(g.width());
        if (g.height() > w->maximumHeight()) w->setFixedHeight(g.height());
        fitting_ = true;
        w->setGeometry(g);
        fitting_ = false;
    }
    grow();
}

// The canvas holds every item as it is now.
void QtCanvasWidget::grow() {
    QSize need = scale_ ? QSize(0, 0) : designedSize_;
    for (auto& item : items_) {
        if (!item.widget->isVisibleTo(this)) continue;
        const QRect g = item.widget->geometry();
        if (scale_) {
            // scaled items ask only for what lies beyond their designed share,
            // and items of a kept height for that height below their designed top
            if (g.width() > item.designed.width() || textWidth(item.widget) > item.designed.width())
                need = need.expandedTo(QSize(item.designed.x() + std::max(g.width(), textWidth(item.widget)), 0));
            if (item.keepHeight) need = need.expandedTo(QSize(0, item.designed.y() + g.height()));
        } else {
            need = need.expandedTo(QSize(g.right() + 1, g.bottom() + 1));
        }
    }
    if (need != minimumSize()) setMinimumSize(need);
}

bool QtCanvasWidget::event(QEvent* e) {
    // A child's text or contents changed its size hint: fit it again.
    if (e->type() == QEvent::LayoutRequest && !fitting_) {
        for (auto& item : items_) fit(item.widget);
        return true;
    }
    return QWidget::event(e);
}

void QtCanvasWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!scale_ || designedSize_.width() <= 0 || designedSize_.height() <= 0) return;
    double sx = double(width()) / designedSize_.width(), sy = double(height()) / designedSize_.height();
    for (auto& item : items_) {
        QRect d = item.designed;
        int h = item.keepHeight ? d.height() : int(d.height() * sy);
        fitting_ = true;
        item.widget->setGeometry(int(d.x() * sx), int(d.y() * sy), int(d.width() * sx), h);
        fitting_ = false;
        fit(item.widget);
    }
}

}  // namespace ui::qt

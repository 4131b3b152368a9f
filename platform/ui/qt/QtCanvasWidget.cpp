#include "ui/qt/QtCanvasWidget.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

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

// Most pixels kept between an item that grew and the one it moves.
constexpr int kMovedGap = 6;
// Pixels a grid grown taller keeps above the item placed below it.
constexpr int kBelowGap = 3;

// How far each item moves right so that no item that grew covers one placed
// beside it: an item moves clear of every item on its left that shares its
// rows and did not overlap it as placed (a frame drawn behind controls stays).
std::vector<int> moves(const std::vector<QRect>& base, const std::vector<QRect>& own, const std::vector<bool>& shown) {
    std::vector<size_t> order(base.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return base[a].left() < base[b].left(); });
    std::vector<int> move(base.size(), 0);
    for (size_t a = 0; a < order.size(); ++a) {
        const size_t i = order[a];
        if (!shown[i]) continue;
        for (size_t b = 0; b < a; ++b) {
            const size_t j = order[b];
            if (!shown[j] || base[j].right() >= base[i].left()) continue;
            if (base[j].bottom() < base[i].top() || base[i].bottom() < base[j].top()) continue;
            const int gap = std::min(base[i].left() - base[j].right() - 1, kMovedGap);
            move[i] = std::max(move[i], own[j].right() + move[j] + 1 + gap - base[i].left());
        }
    }
    return move;
}
}  // namespace

int QtCanvasWidget::textWidth(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty()) return 0;
        return label->sizeHint().width();
    }
    if (auto* push = qobject_cast<QPushButton*>(w)) {
        if (push->text().isEmpty()) return 0;
        // Qt's own hint leaves less than the button margin beside the caption
        const QFontMetrics m = push->fontMetrics();
        int widest = 0;
        for (const QString& line : withoutMnemonics(push->text()).split(QChar('\n')))
            widest = std::max(widest, m.horizontalAdvance(line));
        const int margins = 2 * push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push);
        return std::max(push->sizeHint().width(), widest + margins);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title().isEmpty() ? 0 : box->minimumSizeHint().width();
    return 0;
}

void QtCanvasWidget::addItem(QWidget* w, QRect designed, bool keepHeight) {
    w->setParent(this);
    w->setGeometry(designed);
    items_.push_back({w, designed, keepHeight, designed, designed, designed});
    designedSize_ = designedSize_.expandedTo(QSize(designed.right() + 1, designed.bottom() + 1));
    setMinimumSize(scale_ ? QSize(0, 0) : designedSize_);
}

void QtCanvasWidget::setDesignedSize(QSize size) {
    designedSize_ = designedSize_.expandedTo(size);
    setMinimumSize(scale_ ? QSize(0, 0) : designedSize_);
}

QtCanvasWidget::Item* QtCanvasWidget::itemOf(QWidget* w) {
    for (auto& item : items_)
        if (item.widget == w) return &item;
    return nullptr;
}

QRect QtCanvasWidget::fitted(const Item& item, QRect base) const {
    const int need = textWidth(item.widget);
    if (need > base.width()) base.setWidth(need);
    if (auto* view = qobject_cast<QTableView*>(item.widget)) {
        const int needH = gridHeight(view, item.designed.height());
        if (needH > base.height()) base.setHeight(needH);
    }
    return base;
}

QRect QtCanvasWidget::scaled(const Item& item, double sx, double sy) const {
    const QRect d = item.designed;
    return QRect(int(d.x() * sx), int(d.y() * sy), int(d.width() * sx), item.keepHeight ? d.height() : int(d.height() * sy));
}

// Where the items stand from the given places: each fitted (own), then moved
// clear of the items that grew on its left.
std::vector<QRect> QtCanvasWidget::arranged(const std::vector<QRect>& base, std::vector<QRect>& own) const {
    own.clear();
    std::vector<bool> visible;
    for (size_t i = 0; i < items_.size(); ++i) {
        own.push_back(fitted(items_[i], base[i]));
        visible.push_back(items_[i].widget->isVisibleTo(this));
    }
    // A grid grown taller stops short of what is placed below it, and of the
    // bottom of a scaled canvas or of a container of a fixed height (it scrolls).
    const QWidget* holder = parentWidget();
    int bottom = -1;
    if (scale_ && height() > 0)
        bottom = height();
    else if (holder && !holder->layout() && holder->minimumHeight() == holder->maximumHeight())
        bottom = holder->maximumHeight();
    for (size_t i = 0; i < items_.size(); ++i) {
        if (own[i].height() <= base[i].height() || !qobject_cast<QTableView*>(items_[i].widget)) continue;
        if (bottom >= 0) {
            const int room = bottom - kBelowGap - base[i].top();
            if (room < own[i].height()) own[i].setHeight(std::max(base[i].height(), room));
        }
        for (size_t j = 0; j < items_.size(); ++j) {
            if (j == i || !visible[j] || base[j].top() <= base[i].bottom()) continue;
            if (base[j].right() < base[i].left() || base[i].right() < base[j].left()) continue;
            const int room = base[j].top() - kBelowGap - base[i].top();
            if (room < own[i].height()) own[i].setHeight(std::max(base[i].height(), room));
        }
    }
    const std::vector<int> move = moves(base, own, visible);
    std::vector<QRect> shown;
    for (size_t i = 0; i < own.size(); ++i) shown.push_back(own[i].translated(move[i], 0));
    return shown;
}

void QtCanvasWidget::fit(QWidget* w) {
    Item* item = w && w->parentWidget() == this ? itemOf(w) : nullptr;
    if (!item) return;
    // from where it was placed, so that a need that shrank gives the room back
    if (w->geometry() != item->shown) item->base = w->geometry();
    placeItems();
    grow();
}

void QtCanvasWidget::placeItems() {
    std::vector<QRect> base, own;
    for (auto& item : items_) base.push_back(item.base);
    const std::vector<QRect> shown = arranged(base, own);
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        QWidget* w = item.widget;
        const QRect& g = shown[i];
        if (g != w->geometry()) {
            // a declared fixed size is the least the item gets, not the most
            if (g.width() > w->maximumWidth()) w->setFixedWidth(g.width());
            if (g.height() > w->maximumHeight()) w->setFixedHeight(g.height());
            fitting_ = true;
            w->setGeometry(g);
            fitting_ = false;
        }
        item.own = own[i];
        item.shown = w->geometry();
    }
}

// The canvas holds every item as it is now. A scaled canvas asks only for what
// its items need beyond their designed share: the least width at which the
// items, scaled with it, hold their texts side by side; and items of a kept
// height for that height below their designed top.
void QtCanvasWidget::grow() {
    QSize need = scale_ ? QSize(0, 0) : designedSize_;
    if (scale_) {
        int width = 0;
        for (int round = 0; round < 8; ++round) {
            const double s = width > designedSize_.width() ? double(width) / designedSize_.width() : 1.0;
            std::vector<QRect> base, own;
            for (auto& item : items_) base.push_back(scaled(item, s, 1.0));
            const std::vector<QRect> shown = arranged(base, own);
            int least = 0;
            for (size_t i = 0; i < items_.size(); ++i)
                if (items_[i].widget->isVisibleTo(this) && (shown[i].x() > base[i].x() || shown[i].width() > base[i].width()))
                    least = std::max(least, shown[i].right() + 1);
            if (least <= width) break;
            width = least;
        }
        need.setWidth(width);
        // an item of a kept height whose top scales with the canvas: the least
        // height at which its scaled top and its height fit
        const int designedHeight = designedSize_.height();
        for (auto& item : items_)
            if (item.keepHeight && item.widget->isVisibleTo(this)) {
                const int kept = item.widget->height(), room = designedHeight - item.designed.y();
                int least = item.designed.y() + kept;
                if (room > 0) least = std::max(least, int(std::ceil(double(kept) * designedHeight / room)));
                // nor does an item placed below it rise onto it
                for (auto& below : items_) {
                    const QRect& b = below.designed;
                    if (!below.widget->isVisibleTo(this) || b.top() <= item.designed.bottom()) continue;
                    if (b.right() < item.designed.left() || item.designed.right() < b.left()) continue;
                    least = std::max(least, int(std::ceil(double(kept) * designedHeight / (b.top() - item.designed.y()))));
                }
                need = need.expandedTo(QSize(0, least));
            }
    } else {
        for (auto& item : items_)
            if (item.widget->isVisibleTo(this)) need = need.expandedTo(QSize(item.shown.right() + 1, item.shown.bottom() + 1));
    }
    if (need == minimumSize()) return;
    setMinimumSize(need);
    // a container without a layout hears of it even while hidden (Qt tells only shown ones)
    if (QWidget* p = parentWidget(); p && !p->layout()) QCoreApplication::postEvent(p, new QEvent(QEvent::LayoutRequest));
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
    scaleItems();
}

// Every item from its scaled place, fitted and placed in one pass: a canvas
// that grows meanwhile scales them all again, and no item keeps an earlier scale.
void QtCanvasWidget::scaleItems() {
    const double sx = double(width()) / designedSize_.width(), sy = double(height()) / designedSize_.height();
    for (auto& item : items_) item.base = scaled(item, sx, sy);
    placeItems();
    grow();
}

}  // namespace ui::qt

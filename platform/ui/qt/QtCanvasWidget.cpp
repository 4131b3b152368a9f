#include "ui/qt/QtCanvasWidget.h"

#include <QResizeEvent>

namespace ui::qt {

void QtCanvasWidget::addItem(QWidget* w, QRect designed, bool keepHeight) {
    w->setParent(this);
    w->setGeometry(designed);
    items_.push_back({w, designed, keepHeight});
    designedSize_ = designedSize_.expandedTo(QSize(designed.right() + 1, designed.bottom() + 1));
    setMinimumSize(scale_ ? QSize(0, 0) : designedSize_);
}

void QtCanvasWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!scale_ || designedSize_.width() <= 0 || designedSize_.height() <= 0) return;
    double sx = double(width()) / designedSize_.width(), sy = double(height()) / designedSize_.height();
    for (auto& item : items_) {
        QRect d = item.designed;
        int h = item.keepHeight ? d.height() : int(d.height() * sy);
        item.widget->setGeometry(int(d.x() * sx), int(d.y() * sy), int(d.width() * sx), h);
    }
}

}  // namespace ui::qt

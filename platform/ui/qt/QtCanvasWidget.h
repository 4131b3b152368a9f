#pragma once
// A canvas of controls at their designed twips. Scaled with its size when the
// arrangement says scaleWithPane (as the form resizer did), except items with a
// fixed height or marked noStretch, which keep their designed height.

#include <QWidget>
#include <vector>

namespace ui::qt {

class QtCanvasWidget : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QWidget* widget;
        QRect designed;  // pixels
        bool keepHeight;
    };

    QtCanvasWidget(bool scale, QWidget* parent = nullptr) : QWidget(parent), scale_(scale) {}
    void addItem(QWidget* w, QRect designed, bool keepHeight);
    QSize sizeHint() const override { return designedSize_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool scale_;
    std::vector<Item> items_;
    QSize designedSize_{0, 0};
};

}  // namespace ui::qt

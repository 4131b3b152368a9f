#pragma once
// A canvas of controls at their designed twips. Scaled with its size when the
// arrangement says scaleWithPane (as the form resizer did), except items with a
// fixed height or marked noStretch, which keep their designed height. No item
// is narrower than its text needs in its own font (a button, label, check box,
// option or frame caption; a grid's columns), nor is a grid lower than the rows
// its designed height was meant to show; the canvas grows to hold them.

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
    QSize sizeHint() const override { return minimumSize().expandedTo(designedSize_); }
    // Widens (and for grids heightens) a child to what its text needs, then
    // lets the canvas grow to hold it.
    void fit(QWidget* w);

    // The width w's text needs in w's font, chrome included (0: no such need).
    static int textWidth(QWidget* w);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void grow();
    const Item* itemOf(QWidget* w) const;

    bool scale_;
    bool fitting_ = false;
    std::vector<Item> items_;
    QSize designedSize_{0, 0};
};

}  // namespace ui::qt

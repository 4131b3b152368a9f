#pragma once
// A canvas of controls at their designed twips. Scaled with its size when the
// arrangement says scaleWithPane (as the form resizer did), except items with a
// fixed height or marked noStretch, which keep their designed height. No item
// is narrower than its text needs in its own font (a button, label, check box,
// option or frame caption, a button's with the style's margin either side),
// nor is a grid lower than the rows its designed height was meant to show (a
// grid wider than its place scrolls); an item that grew moves the items beside it on its right
// rather than covering them, and the canvas grows to hold them.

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
        QRect base;   // as last placed from outside (design, scale or code)
        QRect own;    // base widened to what its text needs
        QRect shown;  // own, moved right by the items that grew on its left
    };

    QtCanvasWidget(bool scale, QWidget* parent = nullptr) : QWidget(parent), scale_(scale) {}
    void addItem(QWidget* w, QRect designed, bool keepHeight);
    // The size the items were designed in when it exceeds their extent (a
    // frame's canvas is designed as large as its frame).
    void setDesignedSize(QSize size);
    QSize sizeHint() const override { return minimumSize().expandedTo(designedSize_); }
    // Widens (and for grids heightens) a child from where it was placed to
    // what its text needs now, then lets the canvas hold it.
    void fit(QWidget* w);

    // The width w's text needs in w's font, chrome included (0: no such need).
    static int textWidth(QWidget* w);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    QRect fitted(const Item& item, QRect base) const;
    QRect scaled(const Item& item, double sx, double sy) const;
    std::vector<QRect> arranged(const std::vector<QRect>& base, std::vector<QRect>& own) const;
    // Every item where arranged() puts it from its base.
    void placeItems();
    void grow();
    void scaleItems();
    Item* itemOf(QWidget* w);

    bool scale_;
    bool fitting_ = false;
    std::vector<Item> items_;
    QSize designedSize_{0, 0};
};

}  // namespace ui::qt

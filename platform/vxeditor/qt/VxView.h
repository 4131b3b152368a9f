#pragma once
// The widget of the viewer control: draws the shown files of the control's
// document and turns a person's mouse and key work into the control's events
// (press, move, release, clicks that pick, the zoom-window drag). The wheel
// zooms about the cursor and a middle-button drag pans. It holds no CAD data;
// everything it draws comes from the document at paint time, except while
// drawing is off (31 False): then a repaint the window asks for (a box
// closed over the view) shows the last picture drawn, never a document half
// way through its changes.

#include <QPixmap>
#include <QWidget>
#include <memory>

#include "vxeditor/VxControl.h"

namespace vxeditor {

class VxWorldView;

class VxView : public QWidget {
    Q_OBJECT
public:
    explicit VxView(std::shared_ptr<VxControl> control, QWidget* parent = nullptr);
    ~VxView() override;

    VxControl& control() { return *control_; }
    VxWorldView* worldView() const { return world_; }

    // Windows virtual-key number of a Qt key (0 when it has none).
    static int16_t virtualKey(int qtKey);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void showWorldView(bool shown);

    std::shared_ptr<VxControl> control_;
    VxWorldView* world_ = nullptr;
    bool panning_ = false;
    QPointF panFrom_;
    QPixmap frame_;  // the last picture drawn
};

}  // namespace vxeditor

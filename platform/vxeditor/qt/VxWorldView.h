#pragma once
// The world-view window: the whole drawing at a glance with the part the main
// view shows outlined. Closing it with the window's own controls raises the
// control's world-view state event.

#include <QWidget>

#include "vxeditor/VxControl.h"

namespace vxeditor {

class VxWorldView : public QWidget {
    Q_OBJECT
public:
    VxWorldView(VxControl& control, QWidget* parent);

    // Shows or hides the window without raising the event (the member asked for it).
    void place(bool shown);

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    VxControl& control_;
    bool closingByMember_ = false;
};

}  // namespace vxeditor

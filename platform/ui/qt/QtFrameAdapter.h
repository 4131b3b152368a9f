#pragma once
// A Frame over a QGroupBox that holds the frame's part of the arrangement; a
// press on the frame itself is its Click.

#include <QGroupBox>

#include "ui/Frame.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtFrameAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtFrameAdapter(Frame& frame, QtFormHost& host);
    QGroupBox* box() const { return box_; }

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Frame& frame_;
    QGroupBox* box_;
};

}  // namespace ui::qt

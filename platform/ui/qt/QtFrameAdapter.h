#pragma once
// A Frame over a QGroupBox that holds the frame's part of the arrangement; a
// press on the frame itself is its Click. A canvas held by the frame covers
// the whole box: its places count from the frame's corner, border and caption
// included, as they were designed, rather than from the box's inner area.

#include <QGroupBox>
#include <QPointer>

#include "ui/Frame.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtFrameAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtFrameAdapter(Frame& frame, QtFormHost& host);
    QGroupBox* box() const { return box_; }
    // The canvas laid over the whole box; the box is at least its minimum size.
    void holdCanvas(QWidget* canvas);

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Frame& frame_;
    QGroupBox* box_;
};

}  // namespace ui::qt

#pragma once
// An UpDown as two arrow buttons; each press goes to the user face.

#include <QToolButton>

#include "ui/UpDown.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtUpDownAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtUpDownAdapter(UpDown& upDown, QtFormHost& host);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void sync() override {}

private:
    UpDown& upDown_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace ui::qt

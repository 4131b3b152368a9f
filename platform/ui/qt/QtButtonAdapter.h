#pragma once
// A Button over a QPushButton: a click and a key released go to the button's user face.

#include <QPushButton>

#include "ui/Button.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtButtonAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtButtonAdapter(Button& button, QtFormHost& host);

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Button& button_;
    QPushButton* push_;
};

}  // namespace ui::qt

#pragma once
// A Check over a QCheckBox (a checkable QPushButton in graphical style); Qt's own
// toggle is put back from the model after the user face has acted.

#include <QAbstractButton>

#include "ui/Check.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtCheckAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtCheckAdapter(Check& check, QtFormHost& host);

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;

private:
    Check& check_;
    QAbstractButton* button_;
};

}  // namespace ui::qt

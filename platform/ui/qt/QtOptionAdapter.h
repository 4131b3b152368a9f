#pragma once
// An Option over a QRadioButton; the group rule lives in the model, so Qt's own
// exclusivity is off.

#include <QRadioButton>

#include "ui/Option.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtOptionAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtOptionAdapter(Option& option, QtFormHost& host);

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;

private:
    Option& option_;
    QRadioButton* radio_;
};

}  // namespace ui::qt

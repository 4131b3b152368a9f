#pragma once
// A Combo over a QComboBox: a pick from the open list and typed keys go to the
// user face (no wheel while closed, no Qt prefix search); the entries and the
// selection are mirrored from the model.

#include <QComboBox>

#include "ui/Combo.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtComboAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtComboAdapter(Combo& combo, QtFormHost& host);

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Combo& combo_;
    QComboBox* qcombo_;
};

}  // namespace ui::qt

#pragma once
// A List over a QListWidget: presses, double clicks and keys go to the user
// face; the items and their selection are mirrored from the model.

#include <QListWidget>

#include "ui/List.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtListAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtListAdapter(List& list, QtFormHost& host);

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    List& list_;
    QListWidget* qlist_;
};

}  // namespace ui::qt

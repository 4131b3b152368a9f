#pragma once
// Tabs over a QTabWidget whose pages hold the declared arrangement; a press on a
// tab goes to the user face and the widget follows the model.

#include <QTabWidget>

#include "ui/Tabs.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtTabsAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtTabsAdapter(Tabs& tabs, QtFormHost& host);
    QTabWidget* tabWidget() const { return tabWidget_; }

protected:
    bool pressMovesFocus() const override { return true; }
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tabs& tabs_;
    QTabWidget* tabWidget_;
};

}  // namespace ui::qt

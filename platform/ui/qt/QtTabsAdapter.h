#pragma once
// Tabs over a QTabWidget whose pages hold the declared arrangement; a press on a
// tab, Left and Right on the bar, and Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and
// Ctrl+PgUp on the pages go to the user face and the widget follows the model.

#include <QTabWidget>

class QKeyEvent;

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
    void step(int delta, bool wrap);
    bool pageKey(QObject* watched, const QKeyEvent& k);

    Tabs& tabs_;
    QTabWidget* tabWidget_;
};

}  // namespace ui::qt

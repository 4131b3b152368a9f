#include "ui/qt/QtTabsAdapter.h"

#include <QMouseEvent>
#include <QTabBar>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtTabsAdapter::QtTabsAdapter(Tabs& tabs, QtFormHost& host)
    : QtControlAdapter(tabs, new QTabWidget, host), tabs_(tabs), tabWidget_(static_cast<QTabWidget*>(widget())) {
    tabWidget_->tabBar()->installEventFilter(this);
}

void QtTabsAdapter::sync() {
    // the tab bar's signals stay on: they turn the tab widget's pages
    QSignalBlocker block(tabWidget_);
    for (int i = 0; i < tabWidget_->count() && i < tabs_.tabCount(); ++i)
        tabWidget_->setTabText(i, shownText(tabs_.tabCaption(i)));
    if (tabs_.tab() < tabWidget_->count()) tabWidget_->setCurrentIndex(tabs_.tab());
}

bool QtTabsAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && watched == tabWidget_->tabBar()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            int i = tabWidget_->tabBar()->tabAt(m->position().toPoint());
            if (i >= 0 && i < tabs_.tabCount() && m->button() == Qt::LeftButton) tabs_.user().clickTab(i);
            if (control()) sync();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel) return true;
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

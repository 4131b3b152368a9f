#include "ui/qt/QtTabsAdapter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtTabsAdapter::QtTabsAdapter(Tabs& tabs, QtFormHost& host)
    : QtControlAdapter(tabs, new QTabWidget, host), tabs_(tabs), tabWidget_(static_cast<QTabWidget*>(widget())) {
    tabWidget_->tabBar()->installEventFilter(this);
    // the page keys come from whichever control on the pages has the focus
    qApp->installEventFilter(this);
}

void QtTabsAdapter::sync() {
    // the tab bar's signals stay on: they turn the tab widget's pages
    QSignalBlocker block(tabWidget_);
    for (int i = 0; i < tabWidget_->count() && i < tabs_.tabCount(); ++i)
        tabWidget_->setTabText(i, shownText(tabs_.tabCaption(i)));
    if (tabs_.tab() < tabWidget_->count()) tabWidget_->setCurrentIndex(tabs_.tab());
}

// Shows the tab `delta` tabs on, round from the last to the first when `wrap`.
void QtTabsAdapter::step(int delta, bool wrap) {
    const int n = std::min(tabs_.tabCount(), tabWidget_->count());
    if (n < 2) return;
    int i = tabs_.tab() + delta;
    if (wrap) i = ((i % n) + n) % n;
    if (i < 0 || i >= n) return;
    tabs_.user().clickTab(i);
    if (!control()) return;
    sync();
    // the focus stays on the tab control when its control went with the page
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !focus->isVisible() || !tabWidget_->isAncestorOf(focus)) tabWidget_->tabBar()->setFocus(Qt::TabFocusReason);
}

// Ctrl+Tab and Ctrl+PgDn show the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the
// one before, round, from the bar or any control on the pages, unless a tab
// control nested in the page holds that control.
bool QtTabsAdapter::pageKey(QObject* watched, const QKeyEvent& k) {
    const Qt::KeyboardModifiers m = k.modifiers();
    if (!(m & Qt::ControlModifier) || (m & Qt::AltModifier)) return false;
    int delta = 0;
    switch (k.key()) {
        case Qt::Key_Tab: delta = (m & Qt::ShiftModifier) ? -1 : 1; break;
        case Qt::Key_Backtab:
        case Qt::Key_PageUp: delta = -1; break;
        case Qt::Key_PageDown: delta = 1; break;
        default: return false;
    }
    QWidget* w = qobject_cast<QWidget*>(watched);
    while (w && !qobject_cast<QTabWidget*>(w) && !w->isWindow()) w = w->parentWidget();
    if (w != tabWidget_) return false;
    step(delta, true);
    return true;
}

bool QtTabsAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && event->type() == QEvent::KeyPress && pageKey(watched, *static_cast<QKeyEvent*>(event))) return true;
    if (watched != tabWidget_ && watched != tabWidget_->tabBar()) return false;  // the application's other events
    if (control() && watched == tabWidget_->tabBar()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            int i = tabWidget_->tabBar()->tabAt(m->position().toPoint());
            if (i >= 0 && i < tabs_.tabCount() && m->button() == Qt::LeftButton) tabs_.user().clickTab(i);
            if (control()) sync();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // the bar keeps Left and Right, which show the tab beside
            auto* k = static_cast<QKeyEvent*>(event);
            if (movesFocus(*k)) return false;
            if (pressFormButton(*k)) return true;
            const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
            if (plain && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right))
                step(k->key() == Qt::Key_Left ? -1 : 1, false);
            return true;
        }
        if (event->type() == QEvent::Wheel) return true;
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt

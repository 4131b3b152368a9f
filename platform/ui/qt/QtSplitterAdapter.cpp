#include "ui/qt/QtSplitterAdapter.h"

#include <QEvent>
#include <QTimer>

#include "ui/Form.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtFormHost.h"

namespace ui::qt {

QtSplitterAdapter::QtSplitterAdapter(Splitter& splitter, QtFormHost& host)
    : QtControlAdapter(splitter, new QSplitter(Qt::Horizontal), host), splitter_(splitter),
      outer_(static_cast<QSplitter*>(widget())) {
    left_ = new QSplitter(Qt::Vertical);
    right_ = new QSplitter(Qt::Vertical);
    for (auto& p : panes_) p = new QStackedWidget;
    left_->addWidget(panes_[0]);
    left_->addWidget(panes_[2]);
    right_->addWidget(panes_[1]);
    right_->addWidget(panes_[3]);
    outer_->addWidget(left_);
    outer_->addWidget(right_);
    for (QSplitter* s : {outer_, left_, right_}) {
        s->setChildrenCollapsible(false);
        connect(s, &QSplitter::splitterMoved, this, [this](int, int) { report(); });
    }
}

void QtSplitterAdapter::report() {
    if (!control() || applying_) return;
    for (int i = 0; i < Splitter::PaneCount; ++i) {
        QWidget* p = panes_[static_cast<std::size_t>(i)];
        // a column with a hidden pane keeps the sizes it had with both
        if (p->isHidden() || panes_[static_cast<std::size_t>(i ^ 2)]->isHidden()) continue;
        splitter_.user().paneResized(i, toTwips(p->width()), toTwips(p->height()));
    }
}

void QtSplitterAdapter::dock(int pane, QWidget* formWidget, bool show) {
    QStackedWidget* stack = panes_[static_cast<std::size_t>(pane)];
    if (stack->indexOf(formWidget) < 0) {
        stack->addWidget(formWidget);
        formWidget->installEventFilter(this);
    }
    if (show) stack->setCurrentWidget(formWidget);
    fitPanes();
}

bool QtSplitterAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) fitPanes();
    return QtControlAdapter::eventFilter(watched, event);
}

// Once the events of a change are done (a form hidden for the next one shown
// in its place keeps the pane), each pane is shown while a form shows in it.
void QtSplitterAdapter::fitPanes() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        for (QStackedWidget* stack : panes_) {
            QWidget* shown = stack->currentWidget();
            const bool room = shown && !shown->isHidden();
            if (stack->isHidden() == room) stack->setVisible(room);
        }
    });
}

void QtSplitterAdapter::sync() {
    applying_ = true;
    for (int i = 0; i < Splitter::PaneCount; ++i) {
        Form* f = splitter_.pane(i).form();
        if (f && f->isLoaded() && f->visible())
            if (QWidget* w = host_.contentOf(*f)) dock(i, w, true);
    }
    auto heights = [&](int top, int bottom, QSplitter* s) {
        int a = splitter_.pane(top).height(), b = splitter_.pane(bottom).height();
        if (a <= 0 && b <= 0) return;
        int total = s->height() > 0 ? s->height() : toPixels(a + b);
        int pa = a > 0 ? toPixels(a) : total - toPixels(b);
        s->setSizes({pa, std::max(1, total - pa)});
    };
    heights(0, 2, left_);
    heights(1, 3, right_);
    int w0 = splitter_.pane(0).width();
    if (w0 > 0) {
        int total = outer_->width() > 0 ? outer_->width() : toPixels(w0) * 2;
        outer_->setSizes({toPixels(w0), std::max(1, total - toPixels(w0))});
    }
    applying_ = false;
    fitPanes();
}

}  // namespace ui::qt

#include "ui/qt/QtSplitterAdapter.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "ui/Form.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtFormScroll.h"

namespace ui::qt {

namespace {
// A docked form's place in its pane: as wide as the form needs beside a
// vertical scroll bar, but only a few lines tall, so that the form never makes
// the main window taller than its screen; a form taller than its pane scrolls.
class PaneScroll : public QtFormScroll {
public:
    // changed: called when the form's needs change
    PaneScroll(QWidget* form, std::function<void()> changed) : QtFormScroll(form), changed_(std::move(changed)) {}
    QSize minimumSizeHint() const override {
        if (!widget()) return {0, 0};
        const QSize need = formNeed();
        const int bar = verticalScrollBar()->sizeHint().width();
        return {need.width() + bar, std::min(need.height(), 4 * fontMetrics().height())};
    }
    // as large as the form would be shown whole
    QSize sizeHint() const override {
        if (!widget()) return minimumSizeHint();
        const QSize whole = formWhole();
        return QSize(whole.width() + verticalScrollBar()->sizeHint().width(), whole.height()).expandedTo(minimumSizeHint());
    }

protected:
    void needsChanged() override { changed_(); }

private:
    std::function<void()> changed_;
};

QScrollArea* holderOf(QStackedWidget* stack, QWidget* form) {
    for (int i = 0; i < stack->count(); ++i)
        if (auto* holder = qobject_cast<QScrollArea*>(stack->widget(i)); holder && holder->widget() == form) return holder;
    return nullptr;
}
}  // namespace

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
    QScrollArea* holder = holderOf(stack, formWidget);
    if (!holder) {
        holder = new PaneScroll(formWidget, [this] { fitPanes(); });
        stack->addWidget(holder);
        formWidget->installEventFilter(this);
        // the holder goes with its form
        connect(formWidget, &QObject::destroyed, holder, &QObject::deleteLater);
    }
    if (show) stack->setCurrentWidget(holder);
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
            auto* holder = qobject_cast<QScrollArea*>(stack->currentWidget());
            QWidget* shown = holder ? holder->widget() : nullptr;
            const bool room = shown && !shown->isHidden();
            if (stack->isHidden() == room) stack->setVisible(room);
        }
        shareColumn(left_, 0, 2);
    });
}

// The left column, showing both its panes, splits as the panes' heights say (a pane
// shown again would otherwise get no more than its least), except that the
// upper pane's form (the step or menu worked in) gets what it needs, as far as
// the lower pane can give it down to its least (its form then scrolls), and
// the room the upper pane's form leaves unused goes to the lower's where that
// needs more.
void QtSplitterAdapter::shareColumn(QSplitter* column, int top, int bottom) {
    QWidget* upper = panes_[static_cast<std::size_t>(top)];
    QWidget* lower = panes_[static_cast<std::size_t>(bottom)];
    if (upper->isHidden() || lower->isHidden()) return;
    const int a = splitter_.pane(top).height(), b = splitter_.pane(bottom).height();
    if (a <= 0 && b <= 0) return;
    const QList<int> now = column->sizes();
    int total = 0;
    for (int size : now) total += size;
    if (total <= 0) total = toPixels(a + b);
    int pa = std::max(0, std::min(total, a > 0 ? toPixels(a) : total - toPixels(b)));
    int pb = total - pa;
    // what the shown form would take whole, never less than the pane's least
    const auto need = [](QWidget* pane) {
        auto* stack = static_cast<QStackedWidget*>(pane);
        QWidget* holder = stack->currentWidget();
        return std::max(holder ? holder->sizeHint().height() : 0, stack->minimumSizeHint().height());
    };
    const int needA = need(upper), needB = need(lower);
    const int leastB = lower->minimumSizeHint().height();
    if (pa < needA && pb > leastB) {
        // the lower pane gives down to its least before the upper form is cut
        const int moved = std::min(pb - leastB, needA - pa);
        pa += moved;
        pb -= moved;
    } else if (pa > needA && pb < needB) {
        const int moved = std::min(pa - needA, needB - pb);
        pa -= moved;
        pb += moved;
    }
    if (now.size() == 2 && now[0] == pa && now[1] == pb) return;
    column->setSizes({pa, std::max(1, pb)});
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

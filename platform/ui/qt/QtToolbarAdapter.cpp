/*
 * Shows a Toolbar model as Qt tool bars and sends clicks back through its user face. A sync throws
 * away the actions of the declared bars and builds them anew from the model, so a QAction pointer
 * kept across a sync goes stale. Tool actions carry their id as data, which is how actionOf finds
 * them again.
 */
#include "ui/qt/QtToolbarAdapter.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtToolbarAdapter::QtToolbarAdapter(Toolbar& toolbar, QtFormHost& host)
    : QtControlAdapter(toolbar, new QWidget, host), toolbar_(toolbar) {
    auto* box = new QVBoxLayout(widget());
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

// Searches the bars' own actions only, so an entry inside a popup's menu is not found. If two bars
// hold the id, the earlier bar wins.
QAction* QtToolbarAdapter::actionOf(const std::string& id) const {
    for (QToolBar* bar : bars_)
        for (QAction* a : bar->actions())
            if (a->data().toString() == toQ(id)) return a;
    return nullptr;
}

void QtToolbarAdapter::fillMenu(QMenu* menu, Tool& popup) {
    for (auto& entry : popup.menu().entries()) {
        if (!entry->visible()) continue;
        if (entry->type() == ToolType::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(shownText(entry->caption()));
        a->setEnabled(entry->enabled());
        a->setCheckable(entry->type() == ToolType::StateButton);
        a->setChecked(entry->state() == 1);
        // The ids are copied into the lambda because it runs long after this loop's references are
        // gone.
        std::string id = entry->id();
        std::string menuId = popup.id();
        connect(a, &QAction::triggered, this, [this, id, menuId] {
            if (control()) toolbar_.user().click(id, menuId);
        });
    }
}

void QtToolbarAdapter::sync() {
    if (!toolbar_.updating()) return;
    auto& declared = toolbar_.bars();
    while (bars_.size() < declared.size()) {
        auto* bar = new QToolBar;
        bar->setMovable(false);
        bars_.push_back(bar);
        // Inside a QMainWindow the bar stays out of this layout; bars() hands it out for placing
        // there.
        if (!widget()->window()->inherits("QMainWindow")) widget()->layout()->addWidget(bar);
    }
    for (std::size_t b = 0; b < declared.size(); ++b) {
        QToolBar* bar = bars_[b];
        bar->setObjectName(toQ(declared[b].name));
        bar->setWindowTitle(toQ(declared[b].name));
        for (QAction* a : bar->actions()) {
            bar->removeAction(a);
            // Deletion is deferred because sync can run from this very action's triggered signal
            // (see the click handler below), and the sender must outlive its own signal.
            a->deleteLater();
        }
        for (auto& id : declared[b].toolIds) {
            if (id == "separator") {
                bar->addSeparator();
                continue;
            }
            // Ids without a tool, and hidden tools, get no action at all, so actionOf returns null
            // for them.
            if (!toolbar_.tools().exists(id)) continue;
            Tool& tool = toolbar_.tools().item(id);
            if (!tool.visible()) continue;
            if (tool.type() == ToolType::Popup) {
                auto* menu = new QMenu(bar);
                fillMenu(menu, tool);
                QAction* a = bar->addAction(shownText(tool.caption()));
                a->setMenu(menu);
                a->setData(toQ(id));
                a->setEnabled(tool.enabled());
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                    button->setPopupMode(QToolButton::InstantPopup);
                continue;
            }
            QAction* a = bar->addAction(shownText(tool.caption()));
            a->setData(toQ(id));
            a->setToolTip(toQ(tool.description().empty() ? tool.caption() : tool.description()));
            a->setEnabled(tool.enabled());
            a->setCheckable(tool.type() == ToolType::StateButton);
            a->setChecked(tool.state() == 1);
            connect(a, &QAction::triggered, this, [this, id] {
                if (!control()) return;
                toolbar_.user().click(id);
                // Qt toggles a checkable action by itself when clicked; the sync puts the model's
                // state back. control() is asked again because the click ran in between.
                if (control()) sync();
            });
        }
        bar->setVisible(declared[b].visible && toolbar_.visible());
        bar->setEnabled(toolbar_.enabled());
    }
}

}  // namespace ui::qt

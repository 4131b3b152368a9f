#pragma once
// The Toolbar as one QToolBar per declared bar (in the main window's toolbar
// areas when it is the main window's), its tools as actions and its popups as
// menus. A triggered action goes to the user face; the actions are rebuilt from
// the model when it changes (no signal of the actions reaches the model).

#include <QToolBar>
#include <vector>

#include "ui/Toolbar.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtToolbarAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtToolbarAdapter(Toolbar& toolbar, QtFormHost& host);
    const std::vector<QToolBar*>& bars() const { return bars_; }
    // The action of a tool on a bar (null when it is on none).
    QAction* actionOf(const std::string& id) const;

protected:
    void sync() override;

private:
    void fillMenu(QMenu* menu, Tool& popup);

    Toolbar& toolbar_;
    std::vector<QToolBar*> bars_;
};

}  // namespace ui::qt

#pragma once
// The main window's Splitter: two columns, pane 0 above pane 2 on the left,
// pane 1 above pane 3 on the right. Each pane is a stack that keeps the widgets
// of every form docked there alive (hidden when another form shows) until the
// form is unloaded. A pane whose shown form is hidden takes no room.

#include <QSplitter>
#include <QStackedWidget>
#include <array>

#include "ui/Splitter.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtSplitterAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtSplitterAdapter(Splitter& splitter, QtFormHost& host);
    QStackedWidget* paneWidget(int i) const { return panes_[static_cast<std::size_t>(i)]; }
    // Puts a docked form's widget into its pane (kept there while the form lives).
    void dock(int pane, QWidget* formWidget, bool show);

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();
    void fitPanes();
    // Splits the column between its upper and lower pane by their heights and needs.
    void shareColumn(QSplitter* column, int top, int bottom);

    Splitter& splitter_;
    QSplitter* outer_;
    QSplitter* left_;
    QSplitter* right_;
    std::array<QStackedWidget*, Splitter::PaneCount> panes_{};
    bool applying_ = false;
    bool fitPending_ = false;
};

}  // namespace ui::qt

#include "QtCellLists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/Grid.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"

namespace steps_test {

namespace {

enum class Opened { ByClick, ByF2 };

// Waits out the double-click time, so that the next click is a click of its own.
void pauseBetweenClicks() { QTest::qWait(QApplication::doubleClickInterval() + 20); }

ui::qt::QtGridAdapter* adapterOf(ui::qt::QtFormHost& host, ui::Grid& g) {
    auto* adapter = static_cast<ui::qt::QtGridAdapter*>(host.adapterOf(g));
    if (!adapter) ADD_FAILURE() << g.name() << " is not on the screen";
    return adapter;
}

// Every cell's text and colour.
std::string cellsOf(ui::Grid& g) {
    std::string out;
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) out += g.text(r, c) + "/" + std::to_string(g.cellBackColor(r, c)) + "\t";
        out += "\n";
    }
    return out;
}
enum class Closed { Enter, ClickAway, Escape, Down, Up };

void settle() {
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the cell's list; the combo with its list shown, or null (a failure
// told). `value` is the cell's text, `current` the list's current entry then.
QComboBox* openList(ui::qt::QtFormHost& host, ui::Grid& g, int r, int c, Opened how) {
    auto* adapter = adapterOf(host, g);
    if (!adapter) return nullptr;
    QTableView* view = adapter->view();
    QWidget* window = view->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << g.name();
    g.setFocus();
    g.setRowCol(r, c);
    if (how == Opened::ByClick) {
        clickCellOnScreen(host, g, r, c);
    } else {
        view->scrollTo(adapter->indexOf(r, c));
        pauseBetweenClicks();
        // F2, or Space where the form opens the editor itself
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_Space}) {
            QTest::keyClick(view, key);
            QTest::qWait(20);
            if (adapter->editorWidget()) break;
        }
    }
    QTest::qWait(20);
    auto* combo = qobject_cast<QComboBox*>(adapter->editorWidget());
    if (!combo) {
        ADD_FAILURE() << g.name() << " (" << r << ", " << c << "): no list opened";
        return nullptr;
    }
    if (!QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000)) {
        ADD_FAILURE() << g.name() << " (" << r << ", " << c << "): the list is not shown";
        return nullptr;
    }
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // the list ignores the opening click
    return combo;
}

// Opens the list, checks that it shows the value current, closes it: the
// cell's text then. Down on the last entry is Up; `stepped` gets the entry the
// arrow makes current.
std::string openAndClose(ui::qt::QtFormHost& host, ui::Grid& g, int r, int c, Opened how, Closed closed,
                         std::string* stepped = nullptr) {
    const std::string value = g.text(r, c);
    QComboBox* combo = openList(host, g, r, c, how);
    if (!combo) return value;
    const int entry = combo->findText(QString::fromStdString(value), Qt::MatchExactly);
    EXPECT_GE(entry, 0) << g.name() << ": \"" << value << "\" is not in the list";
    EXPECT_EQ(combo->currentIndex(), entry) << g.name();
    EXPECT_EQ(combo->view()->currentIndex().row(), entry) << g.name();
    if (closed == Closed::Down && entry == combo->count() - 1) closed = Closed::Up;
    if (stepped && entry >= 0) stepped->assign(combo->itemText(closed == Closed::Up ? entry - 1 : entry + 1).toStdString());
    const QPointer<QAbstractItemView> list = combo->view();
    switch (closed) {
        case Closed::Enter: QTest::keyClick(list, Qt::Key_Return); break;
        case Closed::Escape: QTest::keyClick(list, Qt::Key_Escape); break;
        case Closed::Down:
        case Closed::Up:
            QTest::keyClick(list, closed == Closed::Down ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
            break;
        case Closed::ClickAway: {
            // a press beside the list (on the window's corner) closes it and goes no further
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup) {
                ADD_FAILURE() << g.name() << ": no list shown";
                break;
            }
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(combo->window()->mapToGlobal(QPoint(2, 2))));
            break;
        }
    }
    settle();
    EXPECT_TRUE(!list || !list->isVisible()) << g.name();
    // a grid that takes a pick as it changes the text keeps the editor open on
    // an unchanged one; the person leaves it with Escape
    if (g.editing()) {
        if (auto* adapter = static_cast<ui::qt::QtGridAdapter*>(host.adapterOf(g));
            adapter && adapter->editorWidget())
            QTest::keyClick(adapter->editorWidget(), Qt::Key_Escape);
        settle();
    }
    EXPECT_FALSE(g.editing()) << g.name();
    return g.text(r, c);
}

}  // namespace

void expectCellsListKeepsTheValue(ui::qt::QtFormHost& host, ui::Grid& g, int r, int c, bool byKeys) {
    const std::string value = g.text(r, c);
    struct Way {
        const char* name;
        Opened opened;
        Closed closed;
    };
    for (const Way& w : {Way{"a click, Enter", Opened::ByClick, Closed::Enter},
                         Way{"a click, a click away", Opened::ByClick, Closed::ClickAway},
                         Way{"F2, Enter", Opened::ByF2, Closed::Enter}, Way{"F2, Escape", Opened::ByF2, Closed::Escape}}) {
        if (w.opened == Opened::ByF2 && !byKeys) continue;
        SCOPED_TRACE(g.name() + " (" + std::to_string(r) + ", " + std::to_string(c) + "): " + w.name);
        EXPECT_EQ(openAndClose(host, g, r, c, w.opened, w.closed), value);
    }
}

std::string stepInCellsList(ui::qt::QtFormHost& host, ui::Grid& g, int r, int c) {
    SCOPED_TRACE(g.name() + " (" + std::to_string(r) + ", " + std::to_string(c) + "): an arrow, Enter");
    std::string expected;
    const std::string picked = openAndClose(host, g, r, c, Opened::ByF2, Closed::Down, &expected);
    EXPECT_EQ(picked, expected);
    return picked;
}

void clickCellOnScreen(ui::qt::QtFormHost& host, ui::Grid& g, int r, int c) {
    auto* adapter = adapterOf(host, g);
    if (!adapter) return;
    QTableView* view = adapter->view();
    const QModelIndex cell = adapter->indexOf(r, c);
    view->scrollTo(cell);
    pauseBetweenClicks();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    settle();
}

void expectClicksBesideTheCellChangeNothing(ui::qt::QtFormHost& host, ui::Grid& g, int r, int c,
                                            const std::function<std::string()>& state) {
    auto* adapter = adapterOf(host, g);
    if (!adapter) return;
    QTableView* view = adapter->view();
    QWidget* window = view->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << g.name();
    const auto now = [&] { return state ? state() : cellsOf(g); };
    g.setFocus();
    g.setRowCol(r, c);
    // a grid that opens the cell's editor as the cell becomes current: the person leaves it with Escape
    if (g.editing()) g.cancelEditing();
    settle();
    const QRect cell = view->visualRect(adapter->indexOf(r, c));
    QHeaderView* header = view->horizontalHeader();
    const int section = c - g.fixedCols();
    struct Place {
        const char* name;
        QWidget* widget;
        QPoint at;
    };
    const QPoint blank(cell.center().x(), view->viewport()->height() - 4);
    ASSERT_FALSE(view->indexAt(blank).isValid()) << g.name() << ": no room below the rows";
    ASSERT_GE(section, 0) << g.name();
    for (const Place& p : {Place{"the blank area below the rows", view->viewport(), blank},
                           Place{"the column's header", header->viewport(),
                                 QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                        header->height() / 2)}}) {
        if (!p.widget->isVisible()) continue;  // a grid without a header row
        SCOPED_TRACE(g.name() + " (" + std::to_string(r) + ", " + std::to_string(c) + "): " + p.name);
        const std::string before = now();
        for (int click = 1; click <= 2; ++click) {
            pauseBetweenClicks();
            QTest::mouseClick(p.widget, Qt::LeftButton, {}, p.at);
            settle();
            EXPECT_FALSE(g.editing()) << "click " << click;
            EXPECT_EQ(adapter->editorWidget(), nullptr) << "click " << click;
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "click " << click;
            if (g.editing()) g.cancelEditing();
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            settle();
            // after each click: a second toggle would hide the first
            EXPECT_EQ(now(), before) << "click " << click;
            EXPECT_EQ(g.row(), r) << "click " << click;
            EXPECT_EQ(g.col(), c) << "click " << click;
        }
    }
}

}  // namespace steps_test

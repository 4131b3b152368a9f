// The slice and algorithm grids by the mouse through the Qt layer on the
// offscreen platform: a click beside the current cell edits nothing, one on a
// cell edits it as before.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QtCellLists.h"
#include "QtKeys.h"
#include "SliceWorld.h"
#include "app/ShellForms.h"
#include "steps/algslice/AlgSliceTree.h"
#include "ui/qt/QtUiServices.h"

namespace {

using slice_test::Editor;

// The editor's slice store, every key and value in order.
std::string stored(const algslice::Col& c) {
    std::string out;
    for (const std::string& key : algslice::keys(c)) {
        const algslice::Col sub = algslice::child(c, key);
        out += key + (sub ? "{" + stored(sub) + "}" : "=" + algslice::text(c, key)) + ";";
    }
    return out;
}

// With a PTH part's two slices, each cell the release edits current in turn
// (the pad slice check, the reference point's list, the height, an
// algorithm's check): clicks on the blank area below the rows and on the
// column's header open nothing and change neither grid nor the stored slices.
// A click on a cell then edits it.
TEST(SliceOnScreen, ClicksBesideTheCurrentCellEditNothing) {
    slice_test::SliceWorld w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        Editor& e = w.open();
        int i = 0;
        while (i < e.cboFamily.listCount() && e.cboFamily.list(i) != "PTH") ++i;
        ASSERT_LT(i, e.cboFamily.listCount());
        ASSERT_TRUE(e.cboFamily.user().pick(i));
        while (e.fgSlice.rows() < 3) e.cmdAddSlice.user().click();
        ASSERT_GE(e.fgSlice.rows(), 3);
        // the bottom slice above the pad, so that a click on its pad slice cell marks or clears it
        slice_test::typeCell(e.fgSlice, 2, 3, "10");
        QWidget* window = services.host().contentOf(e);
        if (!window) window = services.host().windowOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        const auto state = [&] {
            std::string out;
            for (ui::Grid* g : {&e.fgSlice, &e.fgSliceAlg})
                for (const std::string& row : slice_test::SliceWorld::rows(*g, g->cols() - 1)) out += row + "\n";
            return out + stored(e.sliceTree());
        };
        struct Case {
            ui::Grid* grid;
            int row, col;
        };
        const auto algRow = [&](const std::string& name) {
            int r = 1;
            while (r < e.fgSliceAlg.rows() && e.fgSliceAlg.text(r, 0) != name) ++r;
            return r;
        };
        // checks the slices allow: voiding on the barrel, excess on the bottom
        const int voiding = algRow("VOIDING"), excess = algRow("EXCESS");
        ASSERT_LT(std::max(voiding, excess), e.fgSliceAlg.rows());
        for (const Case& c : {Case{&e.fgSlice, 2, 1}, Case{&e.fgSlice, 2, 2}, Case{&e.fgSlice, 2, 3},
                              Case{&e.fgSliceAlg, voiding, 1}, Case{&e.fgSliceAlg, excess, 2}})
            steps_test::expectClicksBesideTheCellChangeNothing(services.host(), *c.grid, c.row, c.col, state);

        // a click on a cell edits it: the height's editor opens, the pad slice and an algorithm's check toggle
        steps_test::clickCellOnScreen(services.host(), e.fgSlice, 2, 3);
        EXPECT_TRUE(e.fgSlice.editing());
        if (e.fgSlice.editing()) e.fgSlice.cancelEditing();
        const std::string pad = e.fgSlice.text(2, 1), check = e.fgSliceAlg.text(voiding, 1);
        steps_test::clickCellOnScreen(services.host(), e.fgSlice, 2, 1);
        EXPECT_NE(e.fgSlice.text(2, 1), pad);
        steps_test::clickCellOnScreen(services.host(), e.fgSliceAlg, voiding, 1);
        EXPECT_NE(e.fgSliceAlg.text(voiding, 1), check);
        ShellForms::unload(Editor::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace

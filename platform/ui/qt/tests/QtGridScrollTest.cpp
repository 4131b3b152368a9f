/*
 * Fills a grid with 100,000 rows of ten cells, scrolls it from top to bottom through its Qt view,
 * and checks the row count, the model's top row, the child widgets and the resident memory.
 */
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Layout.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"
#include "ui/qt/QtUiServices.h"

namespace {

class BigGridForm : public ui::Form {
public:
    ui::Grid fgBig{*this, "fgBig"};
    BigGridForm() : Form("frmBigGrid") {
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 12000, 9000}, ui::layout::item(fgBig));
    }
};

long residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // From "VmRSS:   5120 kB", substr(6) drops the label and stol skips the blanks and stops at
    // the unit, giving 5120.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

TEST(QtGridScroll, HundredThousandRowsWithoutAWidgetPerCell) {
    ui::qt::QtUiServices services;
    ui::setServices(&services);
    {
        BigGridForm f;
        f.show();
        ui::Grid& g = f.fgBig;
        g.setCols(10);
        g.clearData();
        g.setRedraw(false);
        for (int r = 0; r < 100000; ++r) {
            std::string row = std::to_string(r);
            for (int c = 1; c < 10; ++c) row += "\t" + std::to_string(r * 10 + c);
            g.addItem(row);
        }
        g.setRedraw(true);
        auto& adapter = *static_cast<ui::qt::QtGridAdapter*>(services.host().adapterOf(g));
        auto* view = adapter.view();
        EXPECT_EQ(view->model()->rowCount(), 100000);
        QScrollBar* bar = view->verticalScrollBar();
        for (int step = 0; step <= 50; ++step) {
            // Multiplying before the integer division keeps the early steps from all being 0: with
            // a maximum of 1000, step 10 gives 200.
            bar->setValue(bar->maximum() * step / 50);
            QCoreApplication::processEvents();
        }
        EXPECT_GT(g.topRow(), 99000);
        EXPECT_LT(view->findChildren<QWidget*>().size(), 40);  // no widget per cell
        long kb = residentKb();
        std::cout << "resident memory with the grid shown: " << kb / 1024 << " MB\n";
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's own bookkeeping swells resident memory, so the bound is checked only
        // without it.
        EXPECT_LT(kb, 200 * 1024);
#endif
        f.unload();
        // Runs pending deleteLater calls now, while the services are still set; processEvents
        // alone may leave them queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::setServices(nullptr);
}

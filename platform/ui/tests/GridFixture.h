#pragma once
// A shown form with one grid (4 rows x 3 columns, header row 0; column 1 offers
// the pick list "A|B|C", column 2 is a check column) and a text box, under the
// scripted services, with every grid event recorded from the current cell (1, 0).

#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"

class GridTestForm : public ui::Form {
public:
    ui::Grid fg{*this, "fg"};
    ui::Text txt{*this, "txt"};

    GridTestForm() : Form("frmGridTest") {
        arrange(ui::WindowDecl{}, ui::layout::column({ui::layout::item(fg).stretch(1), ui::layout::item(txt)}));
    }
};

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Grid& g = form.fg;
        g.setCols(3);
        g.setRows(4);
        g.setColComboList(1, "A|B|C");
        g.setColDataType(2, ui::ColType::Boolean);
        g.setHeaderTexts("Name\tPick\tChkd");
        g.setText(1, 0, "r1c0");
        g.setText(2, 0, "r2c0");
        g.setText(3, 0, "r3c0");
        g.setText(1, 2, "1");
        g.setText(2, 2, "0");
        g.setEditable(ui::Editable::KbdMouse);
        form.show();
        g.setRowCol(1, 0);
        log.attach(g);
        log.attach(form.txt);
        log.clear();
    }

    ui::test::ScopedScriptedUi ui;
    GridTestForm form;
    ui::Grid& g = form.fg;
    ui::test::EventLog log;
};

// One row of an event-order table: what is done and the events it must raise.
struct EventCase {
    const char* name;
    std::function<void(GridFixture&)> prepare;  // before recording starts (may be empty)
    std::function<void(GridFixture&)> act;
    std::vector<std::string> expected;
};

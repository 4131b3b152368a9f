#pragma once
// The forms the Qt layer's tests show: a main window (toolbar, splitter, a
// document area), a form with every other control kind docked in its pane 0,
// and forms declared as an MDI child, a dock pane and a modal dialog.

#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/HelpView.h"
#include "ui/Host.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/Line.h"
#include "ui/List.h"
#include "ui/Menu.h"
#include "ui/Option.h"
#include "ui/Progress.h"
#include "ui/RichText.h"
#include "ui/Slider.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"
#include "ui/Tabs.h"
#include "ui/Text.h"
#include "ui/Toolbar.h"
#include "ui/Tree.h"
#include "ui/UiServices.h"
#include "ui/UpDown.h"
#include "ui/testing/EventLog.h"

namespace qtest {

namespace L = ui::layout;

// Where the forms below write their own events ("<form>.<Event>(...)"), when set.
inline ui::test::EventLog* g_formLog = nullptr;

// A form that logs its Load, Activate, GotFocus, Resize, DblClick (with the
// Shift and Ctrl key state it reads) and Unload.
class LoggedForm : public ui::Form {
public:
    using Form::Form;

protected:
    void log(const std::string& event, const std::string& args = {}) {
        if (g_formLog) g_formLog->add(name() + "." + event + "(" + args + ")");
    }
    void Form_Load() override { log("Load"); }
    void Form_Activate() override { log("Activate"); }
    void Form_GotFocus() override { log("GotFocus"); }
    void Form_Resize() override { log("Resize"); }
    void Form_DblClick() override {
        if (!g_formLog) return;
        const bool shift = ui::services().keyState(ui::Key::Shift), ctrl = ui::services().keyState(ui::Key::Control);
        log("DblClick", std::string(shift ? "Shift" : "") + (ctrl ? "Ctrl" : ""));
    }
    void Form_Unload(int&) override { log("Unload"); }
};

class MainForm : public LoggedForm {
public:
    ui::Toolbar SSActiveToolBars{*this, "SSActiveToolBars"};
    ui::Splitter SSSplitter{*this, "SSSplitter"};

    MainForm() : LoggedForm("mdiPlexora") {
        auto& tools = SSActiveToolBars.tools();
        tools.add("ID_Import", ui::ToolType::Button, "Import");
        tools.add("ID_Sampling", ui::ToolType::StateButton, "Sampling");
        SSActiveToolBars.addBar("Main", {"ID_Import", "ID_Sampling"});
        setCaption("K7R Tracewise");
        ui::WindowDecl w{ui::WindowKind::MainWindow, 19200, 14400};
        arrange(w, L::column({L::item(SSActiveToolBars), L::splitter(SSSplitter).stretch(4), L::mdiArea().stretch(1)}));
    }
};

class AllControlsForm : public LoggedForm {
public:
    ui::Label lblTitle{*this, "lblTitle", "All controls"};
    ui::Grid fgTest{*this, "fgTest"};
    ui::Tree SSTree1{*this, "SSTree1"};
    ui::List lstPins{*this, "lstPins"};
    ui::Combo cboGroupBy{*this, "cboGroupBy"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Check chkAdd{*this, "chkAdd", "Add Points"};
    ui::Frame fraLevel{*this, "fraLevel", "Level"};
    ui::Option optBoard{*this, "optBoard", "Board Level"};
    ui::Option optPanel{*this, "optPanel", "Panel Level"};
    ui::Text txtName{*this, "txtName"};
    ui::Line Line1{*this, "Line1"};
    ui::Image imgCheck{*this, "imgCheck"};
    ui::UpDown udCount{*this, "udCount"};
    ui::Label lblCount{*this, "lblCount", "0"};
    ui::Slider sldZoom{*this, "sldZoom"};
    ui::Tabs tabMain{*this, "tabMain", {"Pitch", "Packages"}};
    ui::Label lblPage0{*this, "lblPage0", "first page"};
    ui::Label lblPage1{*this, "lblPage1", "second page"};
    ui::Progress ProgressBar{*this, "ProgressBar"};
    ui::StatusBar sbStatus{*this, "sbStatus", 2};
    ui::RichText RichTextBox1{*this, "RichTextBox1"};
    ui::HelpView webHelp{*this, "webHelp"};
    ui::Menu mnuPopUpMenu{*this, "mnuPopUpMenu"};

    AllControlsForm() : LoggedForm("frmAllControls") {
        mnuPopUpMenu.addItem("mnuMove", "Move");
        mnuPopUpMenu.addItem("mnuDelete", "Delete");
        lblTitle.setFontBold(true);
        lblTitle.setBackColor(ui::colours::Highlight);
        lblTitle.setForeColor(ui::colours::HighlightText);
        lblTitle.setAlignment(ui::LabelAlignment::Center);
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 9000, 9000},
                L::column({
                    L::item(lblTitle).fixedHeight(290),
                    L::row({L::item(fgTest).stretch(2), L::item(SSTree1).stretch(1), L::item(lstPins).stretch(1)})
                        .stretch(3),
                    L::row({L::item(cboGroupBy), L::item(cmdOK), L::item(chkAdd),
                            L::frame(fraLevel, L::row({L::item(optBoard), L::item(optPanel)})), L::item(txtName)}),
                    L::item(Line1).fixedHeight(60),
                    L::row({L::item(imgCheck).fixedWidth(600), L::item(udCount).fixedWidth(300), L::item(lblCount),
                            L::item(sldZoom).stretch(1)}),
                    L::tabPages(tabMain, {L::item(lblPage0), L::item(lblPage1)}).fixedHeight(900),
                    L::item(ProgressBar).fixedHeight(300),
                    L::row({L::item(RichTextBox1), L::item(webHelp)}).fixedHeight(900),
                    L::item(sbStatus).noStretch(),
                }));
    }

    // The same contents for the screen and the model-only runs.
    void fill() {
        ui::Grid& g = fgTest;
        g.setCols(3);
        g.setRows(4);
        g.setHeaderTexts("Name\tPick\tChkd");
        g.setColComboList(1, "A|B|C");
        g.setColDataType(2, ui::ColType::Boolean);
        for (int r = 1; r < 4; ++r) g.setText(r, 0, "r" + std::to_string(r) + "c0");
        g.setText(1, 2, "1");
        g.setText(2, 2, "0");
        g.setEditable(ui::Editable::KbdMouse);
        auto fam = SSTree1.nodes().add(nullptr, "FAM", "Family", "Family");
        for (const char* k : {"A", "B", "C"}) SSTree1.nodes().add(fam, k, std::string("Subtype ") + k, "Subtype");
        fam->setExpanded(true);
        for (const char* p : {"Pin 1", "Pin 2", "Pin 3"}) lstPins.addItem(p);
        for (const char* p : {"Prefix / Land Pattern", "Ref Des"}) cboGroupBy.addItem(p);
        cboGroupBy.setListIndex(0);
        txtName.setText("Board1");
        udCount.setBuddy(&lblCount);
        udCount.setSyncBuddy(true);
        udCount.setValue(3);
        sldZoom.setValue(4);
        ProgressBar.setMax(10);
        ProgressBar.setValue(6);
        sbStatus.setPanelText(1, "R1 = 10k");
        sbStatus.setPanelText(2, "Display Units: mils");
        optBoard.setValue(true);
        chkAdd.setValue(1);
    }
};

class MdiForm : public ui::Form {
public:
    ui::Label lblInfo{*this, "lblInfo", "an MDI child"};
    MdiForm() : Form("frmMdiChild") { arrange(ui::WindowDecl{ui::WindowKind::MdiChild, 3000, 1500}, L::item(lblInfo)); }
};

class DockForm : public ui::Form {
public:
    ui::Label lblInfo{*this, "lblInfo", "a dock pane"};
    DockForm() : Form("frmDockPane") { arrange(ui::WindowDecl{ui::WindowKind::DockPane, 3000, 1500}, L::item(lblInfo)); }
};

class ModalForm : public ui::Form {
public:
    ui::Label lblMessage{*this, "lblMessage", "Enter a name"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ModalForm() : Form("frmDialogRequestStringValue") {
        cmdOK.click.on([this] { hide(); });
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 4000, 1500}, L::column({L::item(lblMessage), L::item(cmdOK)}));
    }
};

// A modeless dialog with a default and a cancel button.
class DialogForm : public LoggedForm {
public:
    ui::Text txtValue{*this, "txtValue"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};
    DialogForm() : LoggedForm("frmDialogValue") {
        cmdOK.setDefaultButton(true);
        cmdCancel.setCancelButton(true);
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 4000, 1500},
                L::column({L::item(txtValue), L::row({L::item(cmdOK), L::item(cmdCancel)})}));
    }
};

// The viewer's widget in a host, as the graphic panel holds it.
class ViewerForm : public LoggedForm {
public:
    ui::Host VXEditor{*this, "VXEditor", "VXEditor"};
    ViewerForm() : LoggedForm("frmViewer") { arrange(ui::WindowDecl{ui::WindowKind::Dialog, 6000, 6000}, L::item(VXEditor)); }
};

}  // namespace qtest

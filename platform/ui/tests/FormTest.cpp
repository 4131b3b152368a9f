/*
 * Checks how forms load, unload, run modally, pass the focus on and dock in splitter panes. The
 * forms append "<form>.<Event>" to one list owned by the fixture, so the order of events across
 * several forms can be compared directly. Reading a control's property is enough to load its form,
 * which can add a Load entry where no load is called. A modal show runs the script queued for that
 * form and returns once the form is hidden or unloaded, so the script has to be queued first.
 */
#include <gtest/gtest.h>

#include "compat/Error.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Forms.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/Splitter.h"
#include "ui/Text.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

namespace L = ui::layout;
using Strings = std::vector<std::string>;

// A form that writes its events into a shared list.
class LoggedForm : public ui::Form {
public:
    // Keeps a reference to the list, which must therefore outlive the form.
    LoggedForm(std::string name, Strings& log) : Form(std::move(name)), log_(log) {}
    int cancelUnload = 0;
    int loads = 0;

protected:
    void Form_Load() override { ++loads; log_.push_back(name() + ".Load"); }
    void Form_Activate() override { log_.push_back(name() + ".Activate"); }
    void Form_GotFocus() override { log_.push_back(name() + ".GotFocus"); }
    // The entry is written even when the unload is then refused. A nonzero cancel keeps the form
    // loaded.
    void Form_Unload(int& cancel) override {
        log_.push_back(name() + ".Unload");
        cancel = cancelUnload;
    }
    Strings& log_;
};

class DialogForm : public LoggedForm {
public:
    ui::Label lblMessage{*this, "lblMessage", "designed"};
    ui::Text txtValue{*this, "txtValue"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};
    bool okPressed = false;

    DialogForm(std::string name, Strings& log) : LoggedForm(std::move(name), log) {
        cmdOK.setDefaultButton(true);
        cmdCancel.setCancelButton(true);
        // OK only hides the form, so the code that showed it can still read txtValue; Cancel
        // unloads it, and the typed text is lost.
        cmdOK.click.on([this] {
            okPressed = true;
            hide();
        });
        cmdCancel.click.on([this] { unload(); });
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 4000, 2000},
                L::column({L::item(lblMessage), L::item(txtValue), L::row({L::item(cmdOK), L::item(cmdCancel)})}));
    }
};

class MainWindow : public LoggedForm {
public:
    ui::Splitter SSSplitter{*this, "SSSplitter"};
    ui::Text txtMain{*this, "txtMain"};
    MainWindow(Strings& log) : LoggedForm("mdiPlexora", log) {
        arrange(ui::WindowDecl{ui::WindowKind::MainWindow}, L::column({L::item(txtMain), L::splitter(SSSplitter)}));
    }
};

// The services and the list are declared before the forms, since the forms keep a reference to the
// list; destruction runs the other way round.
class FormTest : public ::testing::Test {
protected:
    ui::test::ScopedScriptedUi ui;
    Strings log;
    MainWindow main{log};
    DialogForm dlg{"frmDialogRequestStringValue", log};
    DialogForm step{"frmStepOne", log};
    DialogForm side{"frmSideOne", log};
};

}  // namespace

TEST_F(FormTest, LoadedOnFirstUseAndFoundByName) {
    EXPECT_FALSE(dlg.isLoaded());
    // The lookup by name ignores case and does not need the form to be loaded.
    EXPECT_EQ(ui::Forms::find("FRMDIALOGREQUESTSTRINGVALUE"), &dlg);
    EXPECT_EQ(dlg.lblMessage.caption(), "designed");  // a control's member loads its form
    EXPECT_TRUE(dlg.isLoaded());
    (void)dlg.caption();
    EXPECT_EQ(dlg.loads, 1);
    // The fixture holds four forms, but building a form does not load it, so only dlg is listed.
    EXPECT_EQ(ui::Forms::loaded(), (std::vector<ui::Form*>{&dlg}));
    EXPECT_THROW(ui::Forms::item("frmNoSuch"), compat::Error);
    dlg.show();
    dlg.hide();
    EXPECT_TRUE(dlg.isLoaded());  // hidden forms stay loaded
    EXPECT_FALSE(dlg.visible());
}

TEST_F(FormTest, UnloadCanBeCancelledAndResetsControls) {
    dlg.load();
    dlg.lblMessage.setCaption("changed at run time");
    dlg.txtValue.setText("typed");
    dlg.cancelUnload = 1;
    EXPECT_FALSE(dlg.unload());
    EXPECT_TRUE(dlg.isLoaded());
    EXPECT_EQ(dlg.lblMessage.caption(), "changed at run time");
    dlg.cancelUnload = 0;
    EXPECT_FALSE(dlg.user().close() == false);
    EXPECT_FALSE(dlg.isLoaded());
    // Closing by the user asks Form_Unload just as unload() does. The refused attempt and the one
    // that succeeded each left an Unload entry, after a single Load.
    EXPECT_EQ(log, (Strings{"frmDialogRequestStringValue.Load", "frmDialogRequestStringValue.Unload",
                            "frmDialogRequestStringValue.Unload"}));
    EXPECT_EQ(dlg.lblMessage.caption(), "designed");  // loads again, from the declared state
    EXPECT_EQ(dlg.txtValue.text(), "");
    EXPECT_EQ(dlg.loads, 2);
}

TEST_F(FormTest, ModalShowRunsTheScriptAndReturnsWhenHidden) {
    main.show();
    ui->onModal("frmDialogRequestStringValue", [](ui::Form& f) {
        auto& d = static_cast<DialogForm&>(f);
        d.txtValue.user().type("Board1");
        EXPECT_FALSE(d.cmdOK.user().click() == false);
    });
    EXPECT_FALSE(main.txtMain.acceptsInput() == false);
    log.clear();
    dlg.show(ui::Modal, &main);
    EXPECT_TRUE(dlg.okPressed);
    EXPECT_EQ(dlg.txtValue.text(), "Board1");
    EXPECT_TRUE(main.txtMain.hasFocus());  // the focus comes back to the owner
    // Hiding the dialog activates the owner again before show returns, so its two entries close
    // the list.
    EXPECT_EQ(log, (Strings{"frmDialogRequestStringValue.Load", "frmDialogRequestStringValue.Activate",
                            "frmDialogRequestStringValue.GotFocus", "mdiPlexora.Activate", "mdiPlexora.GotFocus"}));
    auto shows = ui->calls("show");
    EXPECT_EQ(shows.back().args, (Strings{"frmDialogRequestStringValue", "modal", "mdiPlexora"}));
    // while a modal form is open its owner takes no input
    ui->onModal("frmDialogRequestStringValue", [this](ui::Form& f) {
        EXPECT_FALSE(main.txtMain.acceptsInput());
        EXPECT_TRUE(static_cast<DialogForm&>(f).cmdCancel.user().click());  // unloads
    });
    // The dialog was only hidden the first time; now its script unloads it, which ends the modal
    // show as well.
    dlg.show(ui::Modal, &main);
    EXPECT_FALSE(dlg.isLoaded());
}

TEST_F(FormTest, ModalScriptThatLeavesTheFormOpenFails) {
    // A separate ScriptedUi whose handler only collects the messages, because the fixture's one
    // would fail the test on the failures that are expected here.
    ui::ScriptedUi local;
    Strings failures;
    local.setFailureHandler([&](const std::string& m) { failures.push_back(m); });
    ui::setServices(&local);
    local.onModal("frmDialogRequestStringValue", [](ui::Form&) {});
    dlg.show(ui::Modal);
    step.show(ui::Modal);
    // Must come before the ASSERT below: a failed ASSERT leaves the test at once, and the services
    // would go on pointing at the local object after its end.
    ui::setServices(&*ui);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("still open after its script"), std::string::npos);
    EXPECT_NE(failures[1].find("\"frmStepOne\" shown without a script"), std::string::npos);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(FormTest, FocusSequenceAcrossForms) {
    main.show();
    dlg.show();
    main.txtMain.setFocus();
    ui::test::EventLog events;
    events.attach(main.txtMain);
    dlg.cmdOK.gotFocus.on([&] { events.add("cmdOK.GotFocus()"); });  // keeps its Click handler
    log.clear();
    events.on("Validate", [](ui::test::EventLog::Args& a) { *a.flag = true; });  // not asked: another form
    dlg.cmdOK.setFocus();
    // The hook would refuse the move if Validate were asked. Its absence from the entries and the
    // arrival of the focus show that it was not.
    EXPECT_EQ(events.entries(), (Strings{"txtMain.LostFocus()", "cmdOK.GotFocus()"}));
    EXPECT_EQ(log, (Strings{"frmDialogRequestStringValue.Activate", "frmDialogRequestStringValue.GotFocus"}));
    log.clear();
    // Enter runs the Click handler of cmdOK, which sets okPressed and hides the form.
    EXPECT_TRUE(dlg.user().enterKey());  // the default button
    EXPECT_TRUE(dlg.okPressed);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(FormTest, DockedFormsInPanes) {
    main.show();
    auto& pane0 = main.SSSplitter.pane(0);
    pane0.setForm(step);  // loads the form
    EXPECT_TRUE(step.isLoaded());
    step.show();
    EXPECT_EQ(pane0.form(), &step);
    EXPECT_FALSE(step.isTopLevel());
    log.clear();
    step.cmdOK.setFocus();  // a docked form: GotFocus, no Activate
    EXPECT_EQ(log, (Strings{"frmStepOne.GotFocus"}));
    pane0.setForm(side);  // the form that leaves the pane is hidden, not unloaded
    side.show();
    EXPECT_FALSE(step.visible());
    EXPECT_TRUE(step.isLoaded());
    EXPECT_EQ(pane0.form(), &side);
    // An unloaded form that leaves its pane stays unloaded.
    side.unload();
    // Taking side out of the pane must not touch it in a way that loads it again, as reading one
    // of its controls would.
    pane0.setForm(step);
    EXPECT_FALSE(side.isLoaded());
    EXPECT_EQ(pane0.form(), &step);
    EXPECT_THROW(main.SSSplitter.pane(4), compat::Error);
    main.setEnabled(false);  // a disabled main window: docked forms take no input
    EXPECT_FALSE(side.cmdOK.user().click());
}

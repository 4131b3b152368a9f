// The package-library update's name-conflict dialog: what each button answers,
// the empty-name refusal, Enter and Escape, and nothing kept between calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellTestSupport.h"
#include "shell/frmDialogUpdatePackageLibraryCollision.h"
#include "ui/UiServices.h"

namespace {

using Dialog = frmDialogUpdatePackageLibraryCollision;

// The dialog is modal, so a test cannot act on it after the call: it hands ask() a script that
// runs while the dialog is open and has to close it by a button or key. ask() then returns the
// code and the name that the call gave back.
class UpdateCollision : public ::testing::Test {
protected:
    UpdateCollision() { EXPECT_EQ(box.start(), 0); }
    struct Answer {
        // No button answers -1, so a code that was never written cannot be mistaken for Rename's
        // 0.
        int16_t code = -1;
        std::string name;
    };
    // The script is registered first, because the call below it returns once the dialog has
    // closed. The name goes both ways: it is the proposal shown in the box and comes back as the
    // text left there. Since the script has finished by the time ask() returns, it may capture the
    // test's locals by reference.
    Answer ask(const std::string& item, const std::string& name, std::function<void(Dialog&)> script,
               const std::string& message = "There is a package name conflict.") {
        // The cast relies on the script being registered under this dialog's own name.
        box.ui().onModal(Dialog::kName, [script](ui::Form& f) { script(static_cast<Dialog&>(f)); });
        Answer a;
        a.name = name;
        Dialog::UpdatePackageLibraryNameCollision(item, message, a.name, a.code);
        return a;
    }
    ShellSandbox box;
};

TEST_F(UpdateCollision, EachButtonAnswersItsCodeWithTheNameInTheBox) {
    struct Case {
        const char* button;
        int16_t code;
    };
    for (const Case& c : {Case{"cmdRename", 0}, Case{"cmdOverwrite", 1}, Case{"cmdSkip", 2}, Case{"cmdSkipAll", 3}}) {
        SCOPED_TRACE(c.button);
        const Answer a = ask("Package", "SO8PKG", [&](Dialog& d) {
            // The blanks on both sides must come back untouched, which shows that the name is not
            // trimmed. The typed name is returned for the skip buttons too.
            d.txtName.user().replaceText(" SO8NEW ");
            // Any name not matched ends at cmdSkipAll, so a new button in the table needs its own
            // branch here.
            ui::Button& b = std::string(c.button) == "cmdRename"      ? d.cmdRename
                            : std::string(c.button) == "cmdOverwrite" ? d.cmdOverwrite
                            : std::string(c.button) == "cmdSkip"      ? d.cmdSkip
                                                                      : d.cmdSkipAll;
            b.user().click();
            EXPECT_FALSE(d.visible());
        });
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.name, " SO8NEW ");
        // The dialog is unloaded and not just hidden, so text typed in one call cannot turn up in
        // the next.
        EXPECT_FALSE(Dialog::instance().isLoaded());
    }
}

TEST_F(UpdateCollision, CaptionMessageNameAndPointerOfOneCall) {
    std::string caption, message, name;
    int selStart = -1, selLength = -1;
    // Starts as Hourglass, so that Default can come only from the reading taken inside the script.
    ui::MousePointer during = ui::MousePointer::Hourglass;
    // Set before the call: the dialog must show the default pointer while open and put the
    // hourglass back afterwards.
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    const Answer a = ask(
        "Threshold", "Fine Pitch",
        [&](Dialog& d) {
            caption = d.caption();
            message = d.lblMessage.caption();
            name = d.txtName.text();
            EXPECT_TRUE(d.txtName.hasFocus());
            selStart = d.txtName.selStart();
            selLength = d.txtName.selLength();
            during = ui::services().mousePointer();
            d.cmdRename.user().click();
        },
        "There is a naming conflict with the Package Library being updated.");
    EXPECT_EQ(caption, "Update Package Library - Threshold Name Conflict");
    EXPECT_EQ(message, "There is a naming conflict with the Package Library being updated.");
    EXPECT_EQ(name, "Fine Pitch");
    EXPECT_EQ(selStart, 0);
    // The whole proposed name is selected, the 10 characters of "Fine Pitch", so typing replaces
    // it.
    EXPECT_EQ(selLength, 10);
    EXPECT_EQ(during, ui::MousePointer::Default);
    EXPECT_EQ(ui::services().mousePointer(), ui::MousePointer::Hourglass);
    // Rename with the name left as it was passes the dialog.
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.name, "Fine Pitch");
    // The next call sets its own caption.
    ask("Package", "P", [&](Dialog& d) {
        caption = d.caption();
        d.cmdSkip.user().click();
    });
    EXPECT_EQ(caption, "Update Package Library - Package Name Conflict");
}

TEST_F(UpdateCollision, AnEmptyNameIsRefusedWithTheItemsWord) {
    for (const char* item : {"Package", "Threshold"}) {
        SCOPED_TRACE(item);
        box.ui().answerMessage(ui::MsgResult::Ok, std::string(item) + " name is required.");
        bool stayed = false, focused = false;
        const Answer a = ask(item, "X", [&](Dialog& d) {
            d.txtName.user().replaceText("");
            // Moves the focus off the text box, so that finding it there afterwards proves the
            // refusal put it back.
            d.cmdOverwrite.setFocus();
            d.cmdRename.user().click();
            stayed = d.visible();
            focused = d.txtName.hasFocus();
            // Blanks are a name to the dialog.
            d.txtName.user().replaceText("  ");
            // This second click closes the dialog; the refused one left it open, and without this
            // one the script would end with the dialog still up.
            d.cmdRename.user().click();
        });
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(focused);
        EXPECT_EQ(a.code, 0);
        EXPECT_EQ(a.name, "  ");
        // The one queued answer was used, so the refusal did show its message.
        EXPECT_TRUE(box.ui().pendingAnswers().empty());
    }
}

TEST_F(UpdateCollision, EnterPressesRenameAndEscapeDoesNothing) {
    bool afterEscape = false;
    const Answer a = ask("Package", "A", [&](Dialog& d) {
        d.txtName.user().replaceText("B");
        // False means that no button took the key; the dialog must still be open for the Enter
        // that follows.
        EXPECT_FALSE(d.user().escapeKey());
        afterEscape = d.visible();
        // Enter has the effect of Rename: code 0 and the typed "B", not the proposed "A".
        EXPECT_TRUE(d.user().enterKey());
    });
    EXPECT_TRUE(afterEscape);
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.name, "B");
}

}  // namespace

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "compat/Error.h"
#include "ui/CommonDialog.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

using Strings = std::vector<std::string>;

class MainForm : public ui::Form {
public:
    ui::CommonDialog CommonDialog{*this, "CommonDialog"};
    MainForm() : Form("mdiPlexora") { arrange({}, ui::layout::column({})); }
};

}  // namespace

TEST(ScriptedUi, WrongOrUnexpectedBoxesFailWithTheirTexts) {
    // The macro demands exactly one non-fatal failure containing the given text. The scripted UI
    // therefore lives inside the block, and a mismatched answer must not be reported again as
    // unused when the scope ends.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::test::ScopedScriptedUi ui;
            ui->answerMessage(ui::MsgResult::Yes, "Save changes?");
            ui::services().messageBox("Delete rows?", ui::MsgButtons::YesNo);
        },
        "expected \"Save changes?\", got \"Delete rows?\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ui::test::ScopedScriptedUi ui;
            ui->answerMessage(ui::MsgResult::Yes, "Save changes?");
            ui::services().inputBox({"Subtype name:", "New Subtype", ""});
        },
        "expected message box answered Yes for text \"Save changes?\", but got input box \"Subtype name:\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ui::test::ScopedScriptedUi ui;
            ui::services().messageBox("Really?", ui::MsgButtons::YesNo);
        },
        "unexpected message box \"Really?\"");
    // No box is asked here, so the leftover answer can only be noticed when ui goes out of scope
    // at the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::test::ScopedScriptedUi ui;
            ui->answerMessage(ui::MsgResult::Yes);
        },
        "expected but never asked: message box answered Yes");
    EXPECT_NONFATAL_FAILURE(
        {
            ui::test::ScopedScriptedUi ui;
            ui->answerMessage(ui::MsgResult::Yes);
            ui::services().messageBox("Continue?", ui::MsgButtons::OkCancel);
        },
        "answer Yes is not a button of");
}

TEST(ScriptedUi, AnswersAndRecordsExactly) {
    ui::test::ScopedScriptedUi ui;
    // an Ok-only box needs no answer unless strict
    EXPECT_EQ(ui::services().messageBox("Done.\r\nAll saved."), ui::MsgResult::Ok);
    // The call below passes an empty title, yet this expected title matches and is what gets
    // recorded.
    ui->answerMessage(ui::MsgResult::No, "Save?", "K7R Tracewise").answerInput("Board 2", "Name:");
    EXPECT_EQ(ui::services().messageBox("Save?", ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, "",
                                        ui::MsgDefault::Third),
              ui::MsgResult::No);
    EXPECT_EQ(ui::services().inputBox({"Name:", "Rename", "Board 1"}), "Board 2");
    // Two entries, because the input box is not among the messages.
    auto boxes = ui->messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Done.\r\nAll saved.");
    EXPECT_EQ(boxes[1].title, "K7R Tracewise");
    EXPECT_EQ(ui->calls("messageBox")[1].args, (Strings{"Save?", "YesNoCancel", "Question", "Third", "K7R Tracewise",
                                                        "Application"}));
    // Has to follow the unanswered "Done." box above, which strict mode would have reported.
    ui->setStrict(true);
    EXPECT_NONFATAL_FAILURE(ui::services().messageBox("Strict."), "unexpected message box \"Strict.\"");

    ui->pressKey(ui::Key::Control);
    EXPECT_TRUE(ui::services().keyState(ui::Key::Control));
    EXPECT_FALSE(ui::services().keyState(ui::Key::Control));  // pressed since the last query: once
    // A held key stays down over repeated queries, where pressKey is used up by one.
    ui->setKeyDown(ui::Key::Shift, true);
    EXPECT_TRUE(ui::services().keyState(ui::Key::Shift));
    EXPECT_TRUE(ui::services().keyState(ui::Key::Shift));

    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    EXPECT_EQ(ui::services().mousePointer(), ui::MousePointer::Hourglass);
    EXPECT_EQ(ui->calls("mousePointer")[0].args, (Strings{"11"}));
    EXPECT_EQ(ui::services().screenPixels().width, 1280);
    // Read as 112 per letter, five letters give 560; ten would need 1120, two lines within 560,
    // making 390 out of 195 a line.
    EXPECT_EQ(ui::services().textWidth({}, "Größe"), 560);
    EXPECT_EQ(ui::services().textHeight({}, "abcdefghij", 560), 390);
    int pumped = 0;
    // The callback runs at one pump only, while pumpCount goes on counting.
    ui->atNextPump([&] { ++pumped; });
    ui::pumpEvents();
    ui::pumpEvents();
    EXPECT_EQ(pumped, 1);
    EXPECT_EQ(ui->pumpCount(), 2);
}

TEST(ScriptedUi, CommonDialogStatePersistsAndCancels) {
    ui::test::ScopedScriptedUi ui;
    MainForm main;
    auto& cd = main.CommonDialog;
    cd.filter = "VIRDEX thresholds File (*.thresholds)|*.thresholds";
    cd.defaultExt = "thresholds";
    cd.dialogTitle = "Choose thresholds file.";
    ui->answerFileOpen({false, "/data/BRISK"}, "Choose thresholds file.");
    cd.showOpen();
    EXPECT_EQ(cd.fileName, "/data/BRISK.thresholds");  // the default extension is ours to add
    EXPECT_EQ(ui->calls("fileOpen")[0].args,
              (Strings{"Choose thresholds file.", "VIRDEX thresholds File (*.thresholds)|*.thresholds", "", "",
                       "thresholds"}));
    // The first member marks a cancel. With cancelError still off, showSave returns normally and
    // leaves fileName empty.
    ui->answerFileSave({true, ""}).answerFileOpen({true, ""});
    cd.showSave();
    EXPECT_EQ(cd.fileName, "");
    cd.cancelError = true;
    try {
        cd.showOpen();
        ADD_FAILURE() << "no cancel error";
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.number, ui::errCancel);
    }
    // The empty optional cancels the second colour dialog; color then keeps the first choice,
    // which was also handed to that dialog as its starting value.
    ui->answerColour(ui::colours::BrightYellow).answerColour(std::nullopt);
    cd.flags = 1;
    cd.showColor();
    cd.cancelError = false;
    cd.showColor();
    EXPECT_EQ(cd.color, 10092543u);  // kept for the whole run
    EXPECT_EQ(ui->calls("chooseColour")[1].args, (Strings{"10092543", "1"}));
}

// The package dialog: the family and shape rules, OK's checks in order with
// the field they select, the accepted record, Cancel, and edit mode.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ZonesWorld.h"
#include "ui/Forms.h"

namespace {

using namespace zones_test;

// Feeds the package dialog rows of typed input and compares what it answers. An OkCase goes into
// runOk, which plays the user inside the modal call and hands back a Seen with the messages, the
// focused field and the returned record. A null message means the input is accepted, an empty one
// means a refusal whose wording is not compared, and other text is compared in full. A row with a
// message needs a field too, because the two are checked together. Two further tests drive the
// dialog directly, for the family rules and for edit mode.
struct OkCase {
    const char* what;
    const char* family;
    int shape;  // 0 Rectangle, 1 Round, -1 as the family sets it
    // May be shorter than four: boxes past the end are left as the dialog filled them, while an
    // empty string is typed and clears its box.
    std::vector<std::string> sizes;  // length, width, diameter, hole
    const char* message;  // nullptr: accepted
    const char* field;    // the field selected after the refusal
};

const std::string kPos = " has to be a positive numeric value.  Please enter a different value.";
const std::string kNum = " has to be a numeric value.  Please enter a different value.";

// googletest builds a new fixture for each test, but several runOk calls inside one test share w,
// so its message list keeps growing from run to run.
class PackageDialog : public ::testing::Test {
protected:
    ZonesWorld w;
    // Runs OK once with the case's values; the message shown and the field focused.
    struct Seen {
        std::vector<std::string> messages;
        std::string focused;
        // Overwritten by the dialog call's return value, which is true when the dialog was left by
        // Cancel and false after an accepted OK.
        bool cancelled = true;
        Dialog::Package result;
    };
    // The handler is registered first because getNewInspectionPackage is modal: the lambda runs
    // inside that call, so its references to seen and c are still valid.
    Seen runOk(const OkCase& c) {
        Seen seen;
        w.ui().onModal(Dialog::kName, [&](ui::Form& f) {
            auto& d = dynamic_cast<Dialog&>(f);
            // Picked by text, since the list is sorted and an index would depend on which families
            // exist.
            for (int i = 0; i < d.cboFamily.listCount(); ++i) {
                if (d.cboFamily.list(i) == c.family) { EXPECT_TRUE(d.cboFamily.user().pick(i)); }
            }
            // After the family, because picking a family sets the shape buttons; -1 clicks neither
            // and keeps the family's choice.
            if (c.shape == 0) { EXPECT_TRUE(d.optShape0.user().click()); }
            if (c.shape == 1) { EXPECT_TRUE(d.optShape1.user().click()); }
            // Same order as OkCase::sizes, so the index i links a value to its box.
            ui::Text* fields[] = {&d.txtLength, &d.txtWidth, &d.txtDiameter, &d.txtHoleSize};
            for (size_t i = 0; i < c.sizes.size(); ++i) {
                // Boxes the shape switches off are skipped, which lets a PTH row carry empty
                // placeholders for length and width.
                if (fields[i]->enabled()) { EXPECT_TRUE(fields[i]->user().replaceText(c.sizes[i])); }
            }
            // Messages pile up over the runs of a test; the count taken here lets the loop after
            // the click copy this run's messages alone.
            const size_t before = w.ui().messages().size();
            // Queued before the click, since the message box is answered while cmdOK's click is
            // still running.
            if (c.message) w.ui().answerMessage(ui::MsgResult::Ok);
            EXPECT_TRUE(d.cmdOK.user().click());
            for (size_t i = before; i < w.ui().messages().size(); ++i) seen.messages.push_back(w.ui().messages()[i].text);
            // Still visible means OK refused. The focus must be read before Cancel, and Cancel is
            // needed to end the modal call. After an accepted OK this block is skipped and focused
            // stays empty.
            if (d.visible()) {
                if (ui::Control* focus = ui::Forms::focused()) seen.focused = focus->name();
                ui::Text* t = dynamic_cast<ui::Text*>(ui::Forms::focused());
                // The refused text is selected from end to end, so the next typing replaces it;
                // for an empty box both sides are 0.
                if (t) { EXPECT_EQ(t->selLength(), static_cast<int>(t->text().size())) << c.what; }
                EXPECT_TRUE(d.cmdCancel.user().click());
            }
        });
        seen.cancelled = Dialog::getNewInspectionPackage(seen.result);
        return seen;
    }
};

TEST_F(PackageDialog, OkChecksInOrderAndSelectsTheField) {
    // Sets the limit behind the decimals rows: 5.123, 2.125, 2.505 and 1.001 have three places and
    // are refused, while 2.50 passes.
    w.project().intDecimalPlaces = 2;
    // The limits are worth reading closely. Zero counts as positive here, so a 0 by 0 rectangle is
    // accepted, but the hole must be strictly smaller than the diameter, so 30 in 30 and 0 in 0
    // are both refused. "inf" is not numeric, while 1e308 is.
    const OkCase cases[] = {
        {"length empty", "GULLWING", -1, {"", "2"}, "Length has to be a numeric value.  Please enter a different value.", "txtLength"},
        {"length inf", "GULLWING", -1, {"inf", "2"}, "Length has to be a numeric value.  Please enter a different value.", "txtLength"},
        {"length negative", "GULLWING", -1, {"-1", "2"}, "Length has to be a positive numeric value.  Please enter a different value.", "txtLength"},
        {"width text", "GULLWING", -1, {"5", "abc"}, "Width has to be a numeric value.  Please enter a different value.", "txtWidth"},
        {"width negative", "GULLWING", -1, {"5", "-0.5"}, "Width has to be a positive numeric value.  Please enter a different value.", "txtWidth"},
        {"length decimals", "GULLWING", -1, {"5.123", "2"}, "", "txtLength"},
        {"width decimals", "GULLWING", -1, {"5", "2.125"}, "", "txtWidth"},
        {"rectangle of zeros", "GULLWING", -1, {"0", "0"}, nullptr, nullptr},
        {"hole empty", "PTH", -1, {"", "", "60", ""}, "Hole size has to be a numeric value.  Please enter a different value.", "txtHoleSize"},
        {"hole negative", "PTH", -1, {"", "", "60", "-1"}, "Hole size has to be a positive numeric value.  Please enter a different value.", "txtHoleSize"},
        {"hole as the diameter", "PTH", -1, {"", "", "30", "30"}, "The hole size has to be less than the diameter.  Please enter a different value.", "txtHoleSize"},
        {"PTH diameter 0", "PTH", -1, {"", "", "0", "0"}, "The hole size has to be less than the diameter.  Please enter a different value.", "txtHoleSize"},
        {"hole decimals", "PTH", -1, {"", "", "60", "1.001"}, "", "txtHoleSize"},
        {"PTH diameter empty", "PTH", -1, {"", "", "", "10"}, "Diameter has to be a numeric value.  Please enter a different value.", "txtDiameter"},
        {"diameter negative", "ORB2", -1, {"", "", "-1"}, "Diameter has to be a positive numeric value.  Please enter a different value.", "txtDiameter"},
        {"diameter 1e308", "ORB2", -1, {"", "", "1e308"}, nullptr, nullptr},
        {"diameter decimals", "ORB2", -1, {"", "", "2.505"}, "", "txtDiameter"},
        {"diameter trailing zero", "ORB2", -1, {"", "", "2.50"}, nullptr, nullptr},
        {"connector without a shape checks the diameter", "CONNECTOR", -1, {"5", "5", ""}, "Diameter has to be a numeric value.  Please enter a different value.", "txtDiameter"},
    };
    for (const OkCase& c : cases) {
        const Seen seen = runOk(c);
        // Nothing to index in messages for an accepted row, hence the early continue.
        if (!c.message) {
            EXPECT_FALSE(seen.cancelled) << c.what;
            EXPECT_TRUE(seen.messages.empty()) << c.what;
            continue;
        }
        EXPECT_TRUE(seen.cancelled) << c.what;
        // An ASSERT because messages[0] is read next; a failure here ends the whole test,
        // including the rows still to come.
        ASSERT_EQ(seen.messages.size(), 1u) << c.what;
        if (*c.message) { EXPECT_EQ(seen.messages[0], c.message) << c.what; }
        EXPECT_EQ(seen.focused, c.field) << c.what;
    }
}

TEST_F(PackageDialog, FamiliesSetShapeNameAndHoleSize) {
    // The proposed name uses the count plus one, so 2 gives IZ_ORB2_3 while the untouched families
    // start at _1.
    w.family("ORB2").lngCount = 2;
    // rect, round and hole are the expected enabled states of the two shape buttons and the hole
    // box.
    struct Rule { const char* family; bool rect, round, rectOn, roundOn, hole; const char* name; };
    // PTH has to come first: the hole size typed there must be gone once the later families have
    // been picked.
    const Rule rules[] = {{"PTH", false, true, false, true, true, "IZ_PTH_1"},
                          {"ORB2", false, true, false, true, false, "IZ_ORB2_3"},
                          {"GULLWING", true, false, true, false, false, "IZ_GULLWING_1"},
                          {"CONNECTOR", true, true, true, true, false, "IZ_CONNECTOR_1"}};
    w.ui().onModal(Dialog::kName, [&](ui::Form& f) {
        auto& d = dynamic_cast<Dialog&>(f);
        // The list is sorted: CONNECTOR first, with no shape chosen.
        EXPECT_EQ(d.cboFamily.list(0), "CONNECTOR");
        // With no shape chosen the dialog cannot rule out either set of sizes, so length, width
        // and diameter are all open.
        EXPECT_FALSE(d.optShape0.value() || d.optShape1.value());
        EXPECT_TRUE(d.txtLength.enabled() && d.txtWidth.enabled() && d.txtDiameter.enabled());
        EXPECT_FALSE(d.txtPackageName.enabled());
        for (const Rule& r : rules) {
            for (int i = 0; i < d.cboFamily.listCount(); ++i) {
                if (d.cboFamily.list(i) == r.family) { EXPECT_TRUE(d.cboFamily.user().pick(i)); }
            }
            EXPECT_EQ(d.txtPackageName.text(), r.name) << r.family;
            EXPECT_EQ(d.optShape0.enabled(), r.rect) << r.family;
            EXPECT_EQ(d.optShape1.enabled(), r.round) << r.family;
            EXPECT_EQ(d.txtHoleSize.enabled(), r.hole) << r.family;
            // White when the box can be typed in, grey when it is disabled.
            EXPECT_EQ(d.txtHoleSize.backColor(), r.hole ? 0xFFFFFFu : 0xE0E0E0u) << r.family;
            // Compared as std::string so that the text counts and not the pointer; PTH is the one
            // family in the table with the hole box enabled.
            if (r.family == std::string("PTH")) { EXPECT_TRUE(d.txtHoleSize.user().replaceText("7")); }
        }
        // From PTH to CONNECTOR the hole size was emptied.
        EXPECT_EQ(d.txtHoleSize.text(), "");
        EXPECT_TRUE(d.cmdCancel.user().click());
    });
    Dialog::Package p;
    // True means cancelled, and the record passed in keeps its empty name.
    EXPECT_TRUE(Dialog::getNewInspectionPackage(p));
    EXPECT_EQ(p.name, "");
}

TEST_F(PackageDialog, AnAcceptedRoundPackageAndEditMode) {
    // The blanks around 60 are deliberate: the record must still come back with the diameter 60.
    OkCase pth{"pth", "PTH", -1, {"", "", " 60 ", "30"}, nullptr, nullptr};
    Seen seen = runOk(pth);
    ASSERT_FALSE(seen.cancelled);
    EXPECT_EQ(seen.result.family, "PTH");
    EXPECT_EQ(seen.result.name, "IZ_PTH_1");
    EXPECT_EQ(seen.result.shape, "Circle");
    EXPECT_EQ(seen.result.diameter, 60);
    EXPECT_EQ(seen.result.holeSize, 30);
    // A circle leaves length at 0, as its box was not filled.
    EXPECT_EQ(seen.result.length, 0);

    // Edit: the given name is kept until another family is picked; Cancel gives the values back.
    Dialog::Package given{"GULLWING", "IZ_GULLWING_7", "Rectangle", 5, 2.5, 0, 0};
    w.ui().onModal(Dialog::kName, [&](ui::Form& f) {
        auto& d = dynamic_cast<Dialog&>(f);
        EXPECT_EQ(d.txtPackageName.text(), "IZ_GULLWING_7");
        EXPECT_TRUE(d.optShape0.value());
        // The diameter of 0 is shown as an empty box, not as "0".
        EXPECT_EQ(d.txtLength.text() + "|" + d.txtWidth.text() + "|" + d.txtDiameter.text(), "5|2.5|");
        // Typed and then cancelled, so the length of 5 checked below proves that edits reach the
        // record through OK and not while typing.
        EXPECT_TRUE(d.txtLength.user().replaceText("9"));
        EXPECT_TRUE(d.cmdCancel.user().click());
    });
    // The record is both input and output of the edit call, so a copy is handed over.
    Dialog::Package edited = given;
    EXPECT_TRUE(Dialog::getEditedInspectionPackage(edited));
    EXPECT_EQ(edited.length, 5);
    EXPECT_EQ(edited.name, "IZ_GULLWING_7");
}

}  // namespace

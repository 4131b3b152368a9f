// The zone grid's validation and pending rows, Apply, Edit of a package, and
// Finish and the zone operations applying pending rows first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZonesWorld.h"
#include "compat/LocaleSymbols.h"
#include "ui/Keys.h"

namespace {

using namespace zones_test;

// Each test starts from SetUp's model of two zones and one empty package, then types into grid
// cells as a user would. An accepted edit leaves a key in its row's data until Apply writes the
// row to the model. Results are read back from the model as well as from the grid, so a grid that
// looks right over a stale model still fails.
class ZoneGridEdit : public ::testing::Test {
protected:
    ZonesWorld w;
    // Finish unloads the form when it succeeds, so a test that goes on afterwards must set this
    // again from w.open().
    Form* f = nullptr;

    // IZ_GULLWING_1 (50 x 20) with zones IZ_GULLWING_1_1 on top at (100, 200) and
    // IZ_GULLWING_1_2 on the bottom; IZ_ORB2_1 (circle 40) without zones.
    void SetUp() override {
        f = &w.open();
        // The dialog's answer is queued first because the dialog runs inside cmdCreate's click.
        // The sizes go by position: length and width here, while the circle below leaves those two
        // empty and gives its diameter third.
        w.answerDialog("GULLWING", -1, {"50", "20"});
        ASSERT_TRUE(f->cmdCreate.user().click());
        ASSERT_TRUE(f->cmdAddZone.user().click());
        w.pick(*f, 100, 200);
        ASSERT_TRUE(f->cboSurface.user().pick(1));
        ASSERT_TRUE(f->cmdAddZone.user().click());
        w.pick(*f, 300, 400);
        ASSERT_TRUE(f->cboSurface.user().pick(0));
        w.answerDialog("ORB2", -1, {"", "", "40"});
        ASSERT_TRUE(f->cmdCreate.user().click());
        // The header plus two zones make three rows; a package without zones adds none.
        ASSERT_EQ(f->fgInspectionZone.rows(), 3);
    }
    ui::Grid& zones() { return f->fgInspectionZone; }
    // Gives a borrowed pointer into the model, or null when the package has no zone of that name.
    // Look it up again after Apply, since a rename or a change of package alters where the zone is
    // found. The package itself must exist.
    clsInspectionZone* zone(const std::string& family, const std::string& package, const std::string& name) {
        auto& z = *w.package(family, package).colInspectionZones();
        return z.Exists(name) ? z.Item(name).get() : nullptr;
    }
    void typeInto(int r, int c, const std::string& text) { typeIntoCell(zones(), r, c, text); }
};

TEST_F(ZoneGridEdit, TypedValuesAreCheckedWithTheirMessages) {
    // "1e9" parses as a number and so gets the range message, while "nan" and "12,5" already stop
    // at the numeric check. "12.5" lies within 0 to 360 but is no integer. -0.01 and 1500.01 fall
    // just past the outline's edges, which the accepted values 0 and 1500 touch.
    struct Case { int col; const char* text; const char* message; };
    const Case cases[] = {
        {2, "abc", "The rotation value must be numeric."},
        {2, "nan", "The rotation value must be numeric."},
        {2, "12,5", "The rotation value must be numeric."},
        {2, "1e9", "The rotation value must be an integer between 0 and 360.  Please enter a new value."},
        {2, "361", "The rotation value must be an integer between 0 and 360.  Please enter a new value."},
        {2, "-1", "The rotation value must be an integer between 0 and 360.  Please enter a new value."},
        {2, "12.5", "The rotation value must be an integer between 0 and 360.  Please enter a new value."},
        {3, "x", "The values for X and Y must be numeric.  Please enter new values."},
        {3, "inf", "The values for X and Y must be numeric.  Please enter new values."},
        {3, "-0.01", "The values for X and Y must be within the outline of the board.  Please enter new values."},
        {4, "1500.01", "The values for X and Y must be within the outline of the board.  Please enter new values."},
        {3, "10.123", nullptr},  // the decimal check's own message
        {0, "IZ_GULLWING_1_2", "The name you entered has already been used.  Please enter a new name."},
        {0, "  ", "The zone name must not be empty.  Please enter a new name."},
    };
    for (const Case& c : cases) {
        const size_t before = w.ui().messages().size();
        w.ui().answerMessage(ui::MsgResult::Ok, c.message ? std::optional<std::string>(c.message) : std::nullopt);
        typeInto(1, c.col, c.text);
        EXPECT_EQ(w.ui().messages().size(), before + 1) << c.text;
        EXPECT_TRUE(zones().editing()) << c.text;
        // A refused value leaves its cell open, so the edit is cancelled before the next case
        // types into the same row.
        zones().cancelEditing();
        EXPECT_FALSE(zones().rowData(1).has_value()) << c.text;
    }
    EXPECT_FALSE(f->cmdApply.enabled());
    // Accepted: 0 and 360, a position on the outline, a name in another case.
    for (const Case& c : {Case{2, "360", nullptr}, Case{2, "0", nullptr}, Case{3, "0", nullptr},
                          Case{4, "1500", nullptr}, Case{0, "iz_gullwing_1_2", nullptr}}) {
        // All five values go into row 1 one after another without an Apply, so they build up a
        // single pending row. The last one differs from row 2's name only in case, which shows
        // that the duplicate check is case-sensitive.
        typeInto(1, c.col, c.text);
        EXPECT_FALSE(zones().editing()) << c.text;
        EXPECT_EQ(zones().text(1, c.col), c.text);
    }
    EXPECT_TRUE(f->cmdApply.enabled());
    // Nothing was typed into column 9: the pending colour covers the whole row, not just the
    // edited cells.
    EXPECT_EQ(zones().cellBackColor(1, 9), 0xC0FFFFu);
    // The pointer form of any_cast gives null for an empty or different content, hence the assert
    // before use. Cell 0 now reads iz_gullwing_1_2, but the key still holds the model's name, the
    // one that finds the record.
    const auto* key = std::any_cast<Form::PendingKey>(&zones().rowData(1));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->name, "IZ_GULLWING_1_1");
    EXPECT_EQ(key->package, "IZ_GULLWING_1");
    EXPECT_EQ(key->family, "GULLWING");
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST_F(ZoneGridEdit, ApplyRenamesMovesAndKeepsAnUneditedPosition) {
    // Row 1: brightness only; its position stays the model's exactly.
    zone("GULLWING", "IZ_GULLWING_1", "IZ_GULLWING_1_1")->dblXLocation = 100.004;
    // The X was changed in the model only, after the grid was filled. An Apply that wrote back the
    // X cell as well would lose the .004.
    typeInto(1, 8, "7");
    ASSERT_TRUE(f->cmdApply.user().click());
    clsInspectionZone* z = zone("GULLWING", "IZ_GULLWING_1", "IZ_GULLWING_1_1");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->intContrast, 7);
    EXPECT_EQ(z->dblXLocation, 100.004);
    EXPECT_FALSE(f->cmdApply.enabled());
    EXPECT_EQ(zones().cellBackColor(1, 0), 0xFFFFFFu);

    // Two edits before Apply: the name, then the package; the key keeps the model's name.
    typeInto(1, 0, "MINE");
    // IZ_ORB2_1 belongs to another family, so this one cell moves the zone across families, and
    // column 7 must follow.
    typeInto(1, 1, "IZ_ORB2_1");
    typeInto(1, 3, "150");
    ASSERT_TRUE(f->cmdApply.user().click());
    EXPECT_EQ(zone("GULLWING", "IZ_GULLWING_1", "IZ_GULLWING_1_1"), nullptr);
    z = zone("ORB2", "IZ_ORB2_1", "MINE");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->strSubtype, "IZ_ORB2_1");
    EXPECT_EQ(z->dblXLocation, 150);
    EXPECT_EQ(w.package("ORB2", "IZ_ORB2_1").lngCount, 1);
    EXPECT_EQ(zones().text(1, 7), "ORB2");
    // Column 6 shows the zone's data position, so the row has to be refreshed from the moved
    // record.
    EXPECT_EQ(std::to_string(z->lngDataPosition), zones().text(1, 6));
    EXPECT_TRUE(f->cmdFinish.enabled());
}

TEST_F(ZoneGridEdit, FinishAppliesAPendingRowOrStaysOpenWithTheReport) {
    typeInto(1, 2, "90");
    ASSERT_TRUE(f->cmdFinish.user().click());
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_EQ(zone("GULLWING", "IZ_GULLWING_1", "IZ_GULLWING_1_1")->intRotation, 90);

    f = &w.open();
    ASSERT_TRUE(f->fgInspectionPackage.user().click(1, 0));
    ASSERT_TRUE(f->cmdAddZone.user().click());
    w.pick(*f, 10, 10);
    ASSERT_TRUE(f->cmdFinish.enabled());
    // The edit comes before the removal so that the row holds a key to a record which then
    // disappears; the package itself stays in the model.
    typeInto(1, 2, "45");
    // The row's package vanished from the model behind the form's back: the row fails.
    w.family("GULLWING").colInspectionPackages()->Item("IZ_GULLWING_1")->colInspectionZones()->Remove(
        "IZ_GULLWING_1_1");
    w.ui().answerMessage(ui::MsgResult::Ok, std::nullopt, std::string("Error: cmdApply_Click"));
    // The click returns true even though the form stays open, so only the checks below tell
    // whether Finish went through.
    ASSERT_TRUE(f->cmdFinish.user().click());
    EXPECT_TRUE(ShellForms::loaded(Form::kName));
    EXPECT_TRUE(zones().rowData(1).has_value());
    EXPECT_TRUE(f->cmdApply.enabled());
    // No answer left over means the queued error report was really shown.
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

TEST_F(ZoneGridEdit, EditToAnotherFamilyOrANewNameMakesANewRecord) {
    ASSERT_TRUE(f->fgInspectionPackage.user().click(1, 0));
    ASSERT_EQ(f->fgInspectionPackage.text(1, 0), "IZ_GULLWING_1");
    // Copied by value beforehand, because the edit removes this package from its family; the moved
    // package must keep the same block.
    const int16_t block = static_cast<int16_t>(w.package("GULLWING", "IZ_GULLWING_1").intGeometrynumber);
    w.answerDialog("ORB2", -1, {"", "", "30"});
    ASSERT_TRUE(f->cmdEdit.user().click());
    EXPECT_EQ(f->strPackageList(), "IZ_ORB2_2|IZ_ORB2_1");  // the new name takes the old one's place
    EXPECT_FALSE(w.family("GULLWING").colInspectionPackages()->Exists("IZ_GULLWING_1"));
    ASSERT_TRUE(w.family("ORB2").colInspectionPackages()->Exists("IZ_ORB2_2"));
    clsInspectionPackage& moved = w.package("ORB2", "IZ_ORB2_2");
    EXPECT_EQ(moved.intGeometrynumber, block);
    EXPECT_EQ(moved.strShape, "Circle");
    EXPECT_EQ(moved.dblDiameter(), 30);
    ASSERT_EQ(moved.colInspectionZones()->Count(), 2);
    // The zone keeps its old name with the GULLWING prefix; only its reference to the package
    // changes.
    EXPECT_EQ(moved.colInspectionZones()->Item("IZ_GULLWING_1_1")->strSubtype, "IZ_ORB2_2");
    EXPECT_EQ(zones().text(1, 1) + " " + zones().text(1, 7), "IZ_ORB2_2 ORB2");
    EXPECT_EQ(w.family("ORB2").lngCount, 2);
    EXPECT_TRUE(f->cmdFinish.enabled());
}

}  // namespace

// Opening the fields-of-view step: the pitch grid from the rule set with its
// repairs, the package rows with the drawing, the summary and the log.
#include "FovWorld.h"
#include "app/clsPlexora.h"
#include "model/mdlMainFovRules.h"
#include "vxeditor/VxColour.h"
#include "vxeditor/VxEntity.h"

#include <cstdio>
#include <functional>

#include "fixtures/FovGroup.h"

namespace fov_test {
namespace {

TEST(FovOpening, FillsThePitchGridThePackageRowsTheSummaryAndTheDrawing) {
    FovWorld w;
    Form& f = w.open();
    ASSERT_TRUE(FovWorld::isOpen());
    EXPECT_EQ(g_clsPlexora->strActiveForm, Form::kName);
    // The second argument is the last column shown, so 4 gives five columns joined by "|". Row 0
    // is the heading, which puts the pitch groups in rows 1 to 3.
    EXPECT_EQ(FovWorld::rows(f.fgPitchSettings, 4),
              (Strings{"From|To|Field Of View|Snap|Resolution", "0.00|0.60|200|10|512", "0.61|1.20|400|10|1024",
                       "1.21|1.50|850|10|1024"}));
    EXPECT_EQ(f.fgPitchSettings.cellBackColor(1, 0), ui::colours::ButtonFace);
    EXPECT_EQ(f.fgPitchSettings.cellBackColor(3, 1), ui::colours::ButtonFace);
    EXPECT_NE(f.fgPitchSettings.cellBackColor(2, 0), ui::colours::ButtonFace);
    EXPECT_EQ(f.fgPitchSettings.colComboList(2), "200|260|320|400|650|800|850");
    EXPECT_EQ(f.fgPitchSettings.colComboList(4), "512|1024");
    // The largest pitch of the listed packages, which is also where the last group's To ends.
    EXPECT_DOUBLE_EQ(f.dblMaxPitch, 1.5);
    // The step between one group's To and the next group's From: 0.60 is followed by 0.61, so no
    // pitch belongs to two groups.
    EXPECT_DOUBLE_EQ(f.dblMinSigNumber, 0.01);
    // Counts doubled by B1 and B2; sorted by pitch; C0603's first pin an exception at 650/512.
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 5),
              (Strings{"Package|Pin Count|Pitch|FOV/Resolution|Exception|", "QFP32|32|0.50|200/512||2",
                       "BGA16|16|1.00|400/1024||2", "R0603|2|1.50|850/1024||2", "C0603|2|1.50|650/512|X|2"}));
    EXPECT_EQ(f.fgPackages.text(4, 7), "4");
    // Hidden columns still hold text that can be read, such as the 2 that ends each package row
    // above.
    for (int c = 5; c <= 7; ++c) EXPECT_TRUE(f.fgPackages.colHidden(c));
    EXPECT_FALSE(f.fgPackages.enabled());
    EXPECT_FALSE(f.cmdFinish.enabled());
    EXPECT_TRUE(f.cmdApply.enabled());
    // Pins are the pin count times the components: 32 x 2 = 64 for QFP32, 16 x 2 = 32 for BGA16.
    // C0603 is an exception at 650/512 and is counted in none of these rows.
    EXPECT_EQ(FovWorld::summary(), (Strings{"FOV/Resolution|Comps|Pins", "200/512|2|64", "400/1024|2|32",
                                            "850/1024|2|4"}));
    ui::Grid* s = FovWorld::summaryGrid();
    ASSERT_NE(s, nullptr);
    // Yellow, green and cyan mark groups 1 to 3; the copies in the drawing take the same colours
    // after Apply.
    EXPECT_EQ(s->cellBackColor(1, 0), ui::rgb(255, 255, 0));
    EXPECT_EQ(s->cellBackColor(2, 0), ui::rgb(0, 255, 0));
    EXPECT_EQ(s->cellBackColor(3, 0), ui::rgb(0, 255, 255));
    // One copy per placed package, named after it, grey.
    EXPECT_EQ(FovWorld::fovEditors(), 1);
    // Sorted because the drawing keeps its own order, which is not the order of the package rows.
    Strings copies = FovWorld::inserts(f.intFovGeometry);
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (Strings{"BGA16", "C0603", "QFP32", "R0603"}));
    EXPECT_NE(f.lngFovFile, 0);
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName),
              (Strings{"Start FOV Form Load", "", "End FOV Form Load", "", ""}));
}

}  // namespace
}  // namespace fov_test

namespace fov_test {
namespace {

// Collections count from 1. The result shares the project's own dictionary, so a Set through it
// before opening changes what the form reads. No step of the chain is checked: the rule set, its
// groups and group i must exist.
std::shared_ptr<compat::Dictionary> group(clsProject& p, int i) {
    return p.colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection()->Item(i).toDictionary();
}

// Opening writes its repairs straight into the project's dictionaries. Cancel closes the form but
// does not take them back, so the last checks find 650 and 512 in the project.
TEST(FovOpening, RepairsTheRuleSetAndKeepsTheRepairsAfterCancel) {
    steps_test::ProjectShape shape;
    shape.model = "M810";
    FovWorld w(shape);
    // 320 is no M810 size; group 3 shares group 2's FOV and resolution once repaired.
    group(w.project(), 2)->Set(std::string(mdlMain::kFov), int16_t{320});
    group(w.project(), 3)->Set(std::string(mdlMain::kFov), int16_t{650});
    group(w.project(), 3)->Set(std::string(mdlMain::kResolution), int16_t{1024});
    // Group 2 ends at 650/1024 after its FOV is repaired, the pair already set for group 3. Group
    // 3 then keeps its FOV and moves to resolution 512, so the two stay distinct.
    group(w.project(), 2)->Set(std::string(mdlMain::kResolution), int16_t{1024});
    Form& f = w.open();
    EXPECT_EQ(f.fgPitchSettings.text(2, 2), "650");
    EXPECT_EQ(f.fgPitchSettings.text(3, 2), "650");
    EXPECT_EQ(f.fgPitchSettings.text(3, 4), "512");
    EXPECT_EQ(group(w.project(), 2)->Item(mdlMain::kFov).toString(), "650");
    EXPECT_EQ(group(w.project(), 1)->Item(mdlMain::kFrom).toString(), "0.00");
    // The answer must be in place before the click, because the click brings up the message.
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    ASSERT_TRUE(f.cmdCancel.user().click());
    EXPECT_FALSE(FovWorld::isOpen());
    EXPECT_EQ(group(w.project(), 2)->Item(mdlMain::kFov).toString(), "650");
    EXPECT_EQ(group(w.project(), 3)->Item(mdlMain::kResolution).toString(), "512");
}

// Three kinds of odd value are told apart: a missing group shows as "--", the words "min" and
// "MAX" become the ends 0.00 and 1.50, and a Snap that is no number stays as typed and turns red.
TEST(FovOpening, MissingAndTextualGroupsShowAsUnusedOrRedRows) {
    FovWorld w;
    // This pointer is kept past the store; the count of 3 at the end shows that the store fills
    // this same collection.
    auto groups = w.project().colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection();
    groups->Remove(3);
    group(w.project(), 2)->Set(std::string(mdlMain::kTo), "MAX");
    group(w.project(), 1)->Set(std::string(mdlMain::kFrom), "min");
    group(w.project(), 1)->Set(std::string(mdlMain::kSnap), "ten");
    Form& f = w.open();
    EXPECT_EQ(FovWorld::rows(f.fgPitchSettings, 4),
              (Strings{"From|To|Field Of View|Snap|Resolution", "0.00|0.60|200|ten|512", "0.61|1.50|400|10|1024",
                       "--|1.50|--|--|--"}));
    EXPECT_EQ(f.fgPitchSettings.cellBackColor(1, 3), Form::kRed);
    // One red cell is enough to disable Apply.
    EXPECT_FALSE(f.cmdApply.enabled());
    // Finish writes three groups.
    f.fgPitchSettings.setText(1, 3, "10");
    // Called directly, after the bad Snap is corrected, to test the store without going through
    // the buttons.
    f.storePitchSettings();
    EXPECT_EQ(groups->Count(), 3);
    EXPECT_EQ(group(w.project(), 3)->Item(mdlMain::kFrom).toString(), "--");
}

TEST(FovOpening, ASecondOpeningLeavesOneDrawing) {
    FovWorld w;
    Form& f = w.open();
    EXPECT_EQ(f.lngCurFileOn, 0);
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    ASSERT_TRUE(f.cmdCancel.user().click());
    Form& again = w.open();
    EXPECT_EQ(FovWorld::fovEditors(), 1);
    // The heading and four packages; rows left over from the first opening would make it more.
    EXPECT_EQ(again.fgPackages.rows(), 5);
    // Focus again: only the common part, one more log line.
    again.cmdCancel.setFocus();
    // Focus has to leave the button first, so that the next setFocus is a new arrival.
    w.box.parkFocus();
    again.cmdCancel.setFocus();
    EXPECT_EQ(again.fgPackages.rows(), 5);
    const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
    // Each opening logs this line once and a return of focus may add to it, hence a lower limit
    // and not an exact count.
    EXPECT_GE(std::count(log.begin(), log.end(), "End FOV Form Load"), 2);
}

}  // namespace
}  // namespace fov_test

namespace fov_test {
namespace {

// "name x y r,g,b" of each copy in the drawing.
Strings copies(int16_t geom) {
    Strings out;
    // An unknown geometry gives an empty list, which then fails the comparison in the caller.
    if (const auto* g = vxeditor::instance().document().geometry(geom))
        for (const auto& e : g->entities) {
            // Entities without a name are not package copies and are left out.
            if (!e || e->name.empty()) continue;
            char text[96];
            const vxeditor::VxColour c = e->colour.value_or(vxeditor::VxColour{});
            // %g drops trailing zeros, so 8.0 is written as "8" and the expected texts must be
            // too.
            std::snprintf(text, sizeof text, "%s %g %g %d,%d,%d", e->name.c_str(), e->x, e->y, c.red, c.green, c.blue);
            out.push_back(text);
        }
    return out;
}

TEST(FovDrawing, CopiesStandInRowsOfTheSquareRootAndTakeTheirGroupColours) {
    FovWorld w;
    Form& f = w.open();
    // Four packages: rows of two; each copy's lower left corner at the layout point.
    EXPECT_EQ(copies(f.intFovGeometry), (Strings{"BGA16 2.5 2.5 95,95,95", "QFP32 8 3.5 95,95,95",
                                                 "R0603 1.5 7.5 95,95,95", "C0603 4 7.5 95,95,95"}));
    // Yes accepts the loss of C0603's exception. Its pitch of 1.50 then puts it in the third
    // group, so it turns cyan like R0603.
    w.ui().answerMessage(ui::MsgResult::Yes);
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(copies(f.intFovGeometry), (Strings{"BGA16 2.5 2.5 0,255,0", "QFP32 8 3.5 255,255,0",
                                                 "R0603 1.5 7.5 0,255,255", "C0603 4 7.5 0,255,255"}));
    // A selected row's copy is white until the selection moves on.
    f.fgPackages.setRowSelected(2, true);  // BGA16
    // The test raises the event itself, since the recolouring hangs on it.
    f.fgPackages.selChange.raise();
    EXPECT_EQ(copies(f.intFovGeometry)[0], "BGA16 2.5 2.5 255,255,255");
    f.fgPackages.setRowSelected(2, false);
    f.fgPackages.selChange.raise();
    // The copy returns to its group's green, not to the grey it had before Apply.
    EXPECT_EQ(copies(f.intFovGeometry)[0], "BGA16 2.5 2.5 0,255,0");
}

// The layout of 27.110's cases: the project's packages replaced by `total`
// packages of 2 x 2 units, the first `placed` of them used on the board.
TEST(FovDrawing, CopiesStandInRowsOfTheRoundedSquareRootOfAllPackages) {
    struct Case {
        int total, placed;
        Strings want;
    };
    // Copies are 2 units wide and 2.5 apart, so a row runs 1.5, 4, 6.5. The last case shows that
    // the root is taken of all packages: 10 gives 3.16, so three to a row, while the 4 placed ones
    // alone would give two.
    const Case cases[] = {
        {9, 9,
         {"P1 1.5 1.5", "P2 4 1.5", "P3 6.5 1.5", "P4 1.5 4", "P5 4 4", "P6 6.5 4", "P7 1.5 6.5", "P8 4 6.5",
          "P9 6.5 6.5"}},
        {2, 2, {"P1 1.5 1.5", "P2 1.5 4"}},  // the square root 1.41 rounds to 1
        {10, 4, {"P1 1.5 1.5", "P2 4 1.5", "P3 6.5 1.5", "P4 1.5 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " packages, " + std::to_string(c.placed) + " placed");
        FovWorld w;
        // The default packages are removed from the front until none is left, so only P1 onwards
        // count towards the root.
        colPackages& packages = *w.project().colPackages();
        while (packages.Count() > 0) packages.Remove(1);
        for (int i = 1; i <= c.total; ++i) {
            const std::string name = "P" + std::to_string(i);
            if (i <= c.placed)
                w.addPlacedPackage(name, 2, 1.0);
            else
                packages.Add(name, 0, true, "ORB2", 0, 0, 0, "", "", 0, 0, name);
        }
        // Opened only now, because the drawing is built from the packages present at opening.
        Form& f = w.open();
        Strings got;
        // Cuts the colour off at the last space; it is checked separately below.
        for (const std::string& line : copies(f.intFovGeometry)) got.push_back(line.substr(0, line.rfind(' ')));
        EXPECT_EQ(got, c.want);
        // Unplaced packages get no row: 10 packages with 4 placed give 5 rows, heading included.
        EXPECT_EQ(f.fgPackages.rows(), c.placed + 1);
        for (const std::string& line : copies(f.intFovGeometry)) EXPECT_EQ(line.substr(line.rfind(' ') + 1), "95,95,95");
    }
}

}  // namespace
}  // namespace fov_test

namespace fov_test {
namespace {

// Rule sets as a project file or an NDF import may leave them: the rows shown,
// the red cells, and three groups after the store, never a crash.
TEST(FovOpening, OddRuleSetsOpenAndStoreThreeGroups) {
    using Groups = std::shared_ptr<compat::Collection>;
    struct Case {
        const char* what;
        std::function<void(compat::Dictionary&, Groups)> change;
        Strings rows;
        // Row and column of each cell expected to be red; cells not listed must not be.
        std::vector<std::pair<int, int>> red;
    };
    const auto set = [](Groups g, int i, std::string_view key, compat::Variant v) {
        g->Item(i).toDictionary()->Set(std::string(key), std::move(v));
    };
    const Case cases[] = {
        {"four groups",
         [](compat::Dictionary&, Groups g) { g->Add(compat::Variant(fovGroup(1.6, 2.0, 800, 10, 512)), "4"); },
         {"0.00|0.60|200|10|512", "0.61|1.20|400|10|1024", "1.21|1.50|850|10|1024"},
         {}},
        {"a group that is no dictionary",
         [](compat::Dictionary&, Groups g) {
             // Add appends, so the third group is taken out and put back after the junk entry to
             // keep its place.
             auto third = g->Item(3);
             g->Remove(3);
             g->Remove(2);
             g->Add(compat::Variant("junk"), "2");
             g->Add(third, "3");
         },
         {"0.00|0.6|200|10|512", "0.61|--|--|--|--", "1.21|1.50|850|10|1024"},
         {}},
        {"no FOV_Groups", [](compat::Dictionary& rules, Groups) { rules.Remove(mdlMain::kFovGroups); },
         {"0.00|--|--|--|--", "--|--|--|--|--", "--|1.50|--|--|--"},
         {}},
        {"no rule set", [](compat::Dictionary&, Groups) { gProject->colFOVRules()->Clear(); },
         {"0.00|--|--|--|--", "--|--|--|--|--", "--|1.50|--|--|--"},
         {}},
        {"groups of texts",
         [&](compat::Dictionary&, Groups g) {
             set(g, 2, mdlMain::kFrom, "0.61");
             set(g, 2, mdlMain::kTo, "1.2");
             set(g, 3, mdlMain::kFrom, "1.21");
             set(g, 2, mdlMain::kSnap, "");
             set(g, 3, mdlMain::kResolution, "high");
             set(g, 1, mdlMain::kSnap, compat::Variant());
         },
         {"0.00|0.60|200|--|512", "0.61|1.20|400||1024", "1.21|1.50|850|10|high"},
         {{2, 3}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FovWorld w;
        auto rules = w.project().colFOVRules()->Item(1).toDictionary();
        // The groups are fetched before the change runs, and the shared pointers keep both objects
        // alive even when a case removes them from the project.
        c.change(*rules, rules->Item(mdlMain::kFovGroups).toCollection());
        Form& f = w.open();
        Strings rows = FovWorld::rows(f.fgPitchSettings, 4);
        rows.erase(rows.begin());
        EXPECT_EQ(rows, c.rows);
        for (int r = 1; r <= 3; ++r)
            for (int col = 0; col <= 4; ++col) {
                const bool red = std::find(c.red.begin(), c.red.end(), std::pair{r, col}) != c.red.end();
                EXPECT_EQ(f.fgPitchSettings.cellBackColor(r, col) == Form::kRed, red) << r << "," << col;
            }
        EXPECT_EQ(f.cmdApply.enabled(), c.red.empty());
        if (f.cmdApply.enabled()) {
            w.ui().answerMessage(ui::MsgResult::Yes);  // C0603's exception is lost
            EXPECT_TRUE(f.cmdApply.user().click());
        }
        // Runs for every case, including those with red cells where Apply was skipped, so the
        // store has to cope with bad texts too.
        f.storePitchSettings();
        // A rule set built anew has no "NewFOV".
        const bool built = std::string(c.what) == "no rule set";
        EXPECT_EQ(w.project().colFOVRules()->Item(1).toDictionary()->Exists(mdlMain::kNewFov), !built);
        if (built) { EXPECT_EQ(w.project().colFOVRules()->KeyAt(1), mdlMain::kFovRulesKey); }
        // Fetched again, because the store may have had to build a new collection or a whole new
        // rule set.
        const auto groups = w.project().colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection();
        EXPECT_EQ(groups->Count(), 3);
        // The limit keeps the loop inside the collection when the count check above has failed, as
        // EXPECT does not stop the test.
        for (int i = 1; i <= std::min(3, groups->Count()); ++i) EXPECT_EQ(groups->KeyAt(i), std::to_string(i));
    }
}

}  // namespace
}  // namespace fov_test

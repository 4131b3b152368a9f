// The pitch grid's editing: the key filter, clicks, the checks of an edited
// value, the ranges after a stored bound and the closing of pitch gaps.
#include "FovWorld.h"
#include "app/TestLocales.h"

namespace fov_test {
namespace {

// Edits the pitch grid as a user would and checks the cell texts, their colours, the buttons and
// the messages that follow. Rows 1 to 3 are the groups; columns 0 to 4 are From, To, FOV, Snap and
// Resolution. Rules that a test needs different are changed in the project before the form opens,
// and the answer to a message is queued before the edit that raises it. A refused value leaves the
// old text in a red cell and Apply disabled.
constexpr const char* kTitle = "Adjust Fields of View";

// Types into an open From editor and reports the editor's text after the key filter.
std::string filtered(Form& f, const std::string& typed) {
    ui::Grid& g = f.fgPitchSettings;
    g.setRowCol(2, 0);
    EXPECT_TRUE(g.user().click(2, 0));
    EXPECT_TRUE(g.editing());
    // The text goes in as a whole without passing the filter; the key stroke after it makes the
    // filter run over the full text.
    g.user().replaceEditText(typed);
    g.user().key(35);  // End: a key stroke that types nothing
    std::string out = g.editText();
    // Cancelled, not confirmed, so the cell keeps its value and the next case starts from the same
    // grid.
    g.cancelEditing();
    return out;
}

TEST(FovPitchGrid, TheKeyFilterKeepsDigitsAndOneDecimalSymbol) {
    FovWorld w;
    Form& f = w.open();
    struct Case {
        int decimals;
        std::string typed, expected;
    };
    // In "12a.3.45" the letter and the second point go, which leaves 12.345, cut to two decimals
    // as 12.34. Digits past the limit are cut and not rounded, the sign of "-7.0005" is dropped,
    // and thirty digits pass because the filter sets no limit on length.
    for (const Case& c : {Case{2, "12a.3.45", "12.34"}, Case{0, "12.5", "12"}, Case{2, "1e3", "13"},
                          Case{3, "-7.0005", "7.000"}, Case{2, std::string(30, '9'), std::string(30, '9')}}) {
        // Changed while the form is open: the filter reads the number of decimals at each key
        // stroke, not once at the load.
        w.project().intDecimalPlaces = c.decimals;
        EXPECT_EQ(filtered(f, c.typed), c.expected) << c.typed;
    }
}

TEST(FovPitchGrid, ClicksOnFixedAndUnusedCellsOpenNothing) {
    FovWorld w;
    // The rules are prepared before the form opens. Group 3 gets "--" in all but its To, and group
    // 2 ends the scale with "Max", so only two groups are in use.
    auto groups = w.project().colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection();
    auto g3 = groups->Item(3).toDictionary();
    for (auto key : {mdlMain::kFrom, mdlMain::kFov, mdlMain::kSnap, mdlMain::kResolution})
        g3->Set(std::string(key), "--");
    groups->Item(2).toDictionary()->Set(std::string(mdlMain::kTo), "Max");
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    // Enabled by hand so that the loop can show that a refused click does not disable it.
    f.setPackageGridEnabled(true);
    // The first From and the last To are the fixed ends of the scale; the other three cells belong
    // to the unused group 3.
    for (auto [r, c] : {std::pair{1, 0}, {3, 1}, {3, 0}, {3, 2}, {3, 4}}) {
        g.setRowCol(r, c);
        g.user().click(r, c);
        EXPECT_FALSE(g.editing()) << r << "," << c;
        EXPECT_TRUE(f.fgPackages.enabled());
    }
    // A cell that does open locks the package grid and Finish, since the package rows may no
    // longer fit the pitch settings.
    g.setRowCol(2, 3);
    g.user().click(2, 3);
    EXPECT_TRUE(g.editing());
    EXPECT_FALSE(f.fgPackages.enabled());
    EXPECT_FALSE(f.cmdFinish.enabled());
}

TEST(FovPitchGrid, RefusedValuesAreMarkedRedWithOneMessage) {
    struct Case {
        int r, c;
        std::string value, message, title;
    };
    // Group 2 runs from 0.61 to 1.20 with FOV 400 and the largest pitch is 1.50, so a To of 2 and
    // a From of 1.5 are refused. Snap must be a whole number from 1 to half the FOV: 201 exceeds
    // 400 / 2 = 200, and 1e3 is read as a number but refused.
    const Case cases[] = {
        {2, 0, "", "Pitch value can only be numeric.", "Non-numeric pitch value was entered."},
        {2, 3, "abc", "Pitch value can only be numeric.", "Non-numeric pitch value was entered."},
        {2, 1, "2", "Pitch can not be set to more than the maximum.", kTitle},
        {2, 0, "1.5", "Pitch can not be set equal to max pitch of 1.5", kTitle},
        {2, 3, "0.5", "Invalid value for Snap", "Snap Error"},
        {2, 3, "201", "Invalid value for Snap", "Snap Error"},
        {2, 3, "2.5", "Invalid value for Snap", "Snap Error"},
        {2, 3, "1e3", "Invalid value for Snap", "Snap Error"},
        {2, 3, "nan", "Pitch value can only be numeric.", "Non-numeric pitch value was entered."},
        {2, 3, "inf", "Pitch value can only be numeric.", "Non-numeric pitch value was entered."},
        {2, 1, std::string(30, '9'), "Pitch can not be set to more than the maximum.", kTitle},
        {2, 2, "200", "Two groups can not have same FOV Resolution settings.", "Matching FOVs found."},
        {1, 4, "1024", "Two groups can not have same FOV Resolution settings", kTitle},
    };
    for (const Case& c : cases) {
        FovWorld w;
        Form& f = w.open();
        ui::Grid& g = f.fgPitchSettings;
        // Written straight into the grid, past the checks, to prepare a clash: group 2 at
        // resolution 512 becomes 200/512 like group 1 once its FOV is 200. The next line does the
        // same for group 1, which meets group 2's 400/1024.
        if (c.r == 2 && c.c == 2) g.setText(2, 4, "512");
        if (c.r == 1 && c.c == 4) g.setText(1, 2, "400");
        const std::string before = g.text(c.r, c.c);
        w.ui().answerMessage(ui::MsgResult::Ok, c.message, c.title);
        editCell(g, c.r, c.c, c.value);
        // An editor still open after the refusal is closed, so that the text compared below is the
        // cell's own.
        if (g.editing()) g.cancelEditing();
        EXPECT_EQ(g.cellBackColor(c.r, c.c), Form::kRed) << c.value;
        EXPECT_EQ(g.text(c.r, c.c), before) << c.value;
        EXPECT_FALSE(f.cmdApply.enabled()) << c.value;
        EXPECT_EQ(w.ui().messages().size(), 1u) << c.value;
        // An empty queue shows that the message came with the expected text and title.
        EXPECT_TRUE(w.ui().pendingAnswers().empty()) << c.value;
    }
}

TEST(FovPitchGrid, APastedTextInABoundIsRefusedAsNotNumeric) {
    FovWorld w;
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    g.setRowCol(2, 0);
    ASSERT_TRUE(g.user().click(2, 0));
    ASSERT_TRUE(g.editing());
    // Pasted: no key stroke reaches the filter before the edit is confirmed.
    g.user().replaceEditText("0.7 mils");
    w.ui().answerMessage(ui::MsgResult::Ok, "Pitch value can only be numeric.", "Non-numeric pitch value was entered.");
    // Confirms the edit without a key, so the numeric check alone has to refuse the text; the cell
    // goes back to 0.61.
    g.finishEditing();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_EQ(g.cellBackColor(2, 0), Form::kRed);
    if (g.editing()) g.cancelEditing();
    EXPECT_EQ(g.text(2, 0), "0.61");
    EXPECT_FALSE(f.cmdApply.enabled());
}

TEST(FovPitchGrid, UnderACommaLocaleBoundsAreTypedAndStoredWithTheComma) {
    // Set before the world is built, so the form loads its texts under the comma, and declared
    // first, so it outlives the world.
    compat::ScopedLocaleSymbols comma(commaLocale());
    FovWorld w;
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    EXPECT_EQ(g.text(1, 1), "0,60");
    // The point is no decimal symbol there: "0.65" types as 065.
    w.ui().answerMessage(ui::MsgResult::Ok, "Pitch can not be set to more than the maximum.");
    // Read as 65, which is above the largest pitch of 1.50.
    editCell(g, 1, 1, "0.65");
    EXPECT_EQ(g.text(1, 1), "0,60");
    editCell(g, 1, 1, "0,5");
    // Group 2's From follows group 1's To by one step of the last decimal: 0,50 + 0,01 = 0,51.
    EXPECT_EQ(FovWorld::rows(g, 1)[2], "0,51|1,20");
    editCell(g, 1, 1, "0,65");
    EXPECT_EQ(FovWorld::rows(g, 1), (Strings{"From|To", "0,00|0,65", "0,66|1,20", "1,21|1,50"}));
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    w.ui().answerMessage(ui::MsgResult::Yes);  // C0603's exception is lost
    ASSERT_TRUE(f.cmdApply.user().click());
    ASSERT_TRUE(f.cmdFinish.user().click());
    const auto groups = w.project().colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection();
    // The comma belongs to the display only; the project gets the numbers 0.65 and 0.66.
    EXPECT_DOUBLE_EQ(groups->Item(1).toDictionary()->Item(mdlMain::kTo).toDouble(), 0.65);
    EXPECT_DOUBLE_EQ(groups->Item(2).toDictionary()->Item(mdlMain::kFrom).toDouble(), 0.66);
}

TEST(FovPitchGrid, ASecondRefusalInARedCellShowsNoMessage) {
    FovWorld w;
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    w.ui().answerMessage(ui::MsgResult::Ok, "Invalid value for Snap", "Snap Error");
    editCell(g, 2, 3, "0.5");
    if (g.editing()) g.cancelEditing();
    // The cell is still red from the first refusal, so this one is silent: the message count stays
    // at one and the text stays 10.
    editCell(g, 2, 3, "0");
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(g.text(2, 3), "10");
    // Snap 1 and FOV/2 are accepted; the cell turns back.
    editCell(g, 2, 3, "200");
    EXPECT_EQ(g.text(2, 3), "200");
    EXPECT_EQ(g.cellBackColor(2, 3), ui::colours::WindowBackground);
    EXPECT_TRUE(f.cmdApply.enabled());
}

TEST(FovPitchGrid, StoredBoundsMoveTheirNeighboursAndTakeGroupsInAndOutOfUse) {
    FovWorld w;
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    // Group 1's To at the largest pitch: groups 2 and 3 out of use.
    editCell(g, 1, 1, "1.50");
    // Group 1 now covers the whole scale. Group 3 still shows 1.50 as its To, because the last To
    // is the fixed end of the scale.
    EXPECT_EQ(FovWorld::rows(g, 1), (Strings{"From|To", "0.00|1.50", "--|--", "--|1.50"}));
    EXPECT_EQ(g.cellBackColor(3, 1), ui::colours::ButtonFace);
    EXPECT_TRUE(f.FOVChanged);
    // Below it again: group 2 comes into use up to the largest pitch.
    editCell(g, 1, 1, "1.00");
    // Group 2 starts one step later at 1.01 and runs to 1.50, since group 3 stays out of use.
    EXPECT_EQ(FovWorld::rows(g, 2), (Strings{"From|To|Field Of View", "0.00|1.00|200", "1.01|1.50|400", "--|1.50|850"}));
    // Group 2's From at 0: group 1 out of use.
    editCell(g, 2, 0, "0.00");
    EXPECT_EQ(FovWorld::rows(g, 1), (Strings{"From|To", "0.00|--", "0.00|1.50", "--|1.50"}));
}

TEST(FovPitchGrid, AGroupTakenIntoUseWithoutAnFovIsRedUntilOneIsChosen) {
    FovWorld w;
    auto groups = w.project().colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection();
    // Groups 2 and 3 start out of use, and group 1 reaches "Max" so that the scale has no hole.
    for (int i = 2; i <= 3; ++i)
        for (auto key : {mdlMain::kFrom, mdlMain::kTo, mdlMain::kFov, mdlMain::kSnap, mdlMain::kResolution})
            groups->Item(i).toDictionary()->Set(std::string(key), "--");
    groups->Item(1).toDictionary()->Set(std::string(mdlMain::kTo), "Max");
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    EXPECT_EQ(FovWorld::rows(g, 4)[2], "--|--|--|--|--");
    editCell(g, 1, 1, "0.60");
    EXPECT_EQ(FovWorld::rows(g, 4)[2], "0.61|1.50|--|--|--");
    // The new group has bounds but no FOV, so Apply stays blocked until one is chosen.
    EXPECT_EQ(g.cellBackColor(2, 2), Form::kRed);
    EXPECT_FALSE(f.cmdApply.enabled());
    // The placeholder pair is no combination, so two groups without values do not count as a
    // match.
    EXPECT_EQ(f.getCombinationGroup("--/--"), -1);
    // A bound edit compares no FOV it lacks.
    editCell(g, 2, 0, "0.50");
    EXPECT_EQ(w.ui().messages().size(), 0u);
    // Its FOV, Snap and Resolution cells open although they show "--".
    editCell(g, 2, 2, "400");
    EXPECT_EQ(g.text(2, 2), "400");
    editCell(g, 2, 4, "1024");
    editCell(g, 2, 3, "10");
    EXPECT_EQ(FovWorld::rows(g, 4)[2], "0.50|1.50|400|10|1024");
    EXPECT_TRUE(f.refreshApplyEnabled());
}

TEST(FovPitchGrid, APitchIsComparedWithTheFovInMils) {
    FovWorld w;
    w.addPlacedPackage("WIDE", 2, 300);  // the largest pitch 300 mils
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    // Group 1's FOV is 200: a To of 200 mils is refused, the cell red.
    w.ui().answerMessage(ui::MsgResult::Ok,
                         "Pitch must be smaller than the FOV.\r\n\r\nYou entered a pitch of 200 (Mils), which is not "
                         "smaller\r\nthan the current FOV of 200",
                         kTitle);
    editCell(g, 1, 1, "200.00");
    EXPECT_EQ(g.text(1, 1), "0.60");
    EXPECT_EQ(g.cellBackColor(1, 1), Form::kRed);
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    // Group 2 up to 200 mils, then FOV 200 chosen for it (at 1024, unlike group 1): equal to the pitch, accepted.
    editCell(g, 2, 1, "200.00");
    editCell(g, 2, 2, "200");
    EXPECT_EQ(g.text(2, 2), "200");
    EXPECT_EQ(g.cellBackColor(2, 2), ui::colours::WindowBackground);
}

TEST(FovPitchGrid, ANegativeRangeIsReportedOnce) {
    FovWorld w;
    Form& f = w.open();
    ui::Grid& g = f.fgPitchSettings;
    // Group 2's From above its To: the range check stops at group 2.
    g.setText(2, 1, "0.70");
    const std::string text =
        "A negative pitch range has been specified (0.90 to 0.70).\r\n\r\nPlease update the From and To fields\r\n"
        "of the Pitch Settings table to specify\r\nonly positive ranges.";
    w.ui().answerMessage(ui::MsgResult::Ok, text, "Negative pitch range encountered.");
    editCell(g, 2, 0, "0.90");
    EXPECT_EQ(g.cellBackColor(2, 0), Form::kRed);
    EXPECT_FALSE(f.cmdApply.enabled());
    // The To is changed again and group 1 edited; the count below shows that no second message
    // came.
    g.setText(2, 1, "0.65");
    editCell(g, 1, 1, "0.40");
    EXPECT_EQ(w.ui().messages().size(), 1u);
}

TEST(FovPitchGrid, ClosingGapsFollowsTheBoundaryRules) {
    struct Case {
        Strings before, after;  // "T1 F2 T2 F3"
    };
    // With three decimals the step is 0.001. A gap or overlap meets in the middle: 10 and 12 give
    // 11 and 11.001. A missing From takes the To before it plus a step, and a To of zero is raised
    // to one step. A To of 15 under a From of 20 becomes 20.001 and pushes the next From to
    // 20.002. Values left alone keep their zeros, as in 10.000.
    const Case cases[] = {
        {{"10.000", "10.001", "20.000", "20.001"}, {"10.000", "10.001", "20.000", "20.001"}},
        {{"10.000", "12.000", "20.000", "20.001"}, {"11", "11.001", "20.000", "20.001"}},
        {{"12.000", "10.000", "20.000", "20.001"}, {"11", "11.001", "20.000", "20.001"}},
        {{"10.000", "--", "20.000", "20.001"}, {"10", "10.001", "20.000", "20.001"}},
        {{"0.000", "0.000", "20.000", "20.001"}, {"0.001", "0.002", "20.000", "20.001"}},
        {{"19.999", "20.000", "15.000", "15.001"}, {"19.999", "20.000", "20.001", "20.002"}},
        {{"10.000", "10.001", "--", "--"}, {"10.000", "10.001", "--", "--"}},
        {{"50.000", "50.001", "60.000", "60.001"}, {"50.000", "--", "60.000", "60.001"}},
    };
    FovWorld w;
    w.project().intDecimalPlaces = 3;
    Form& f = w.open();
    // Set by hand for the last case, where group 1's To equals the largest pitch and group 2's
    // From therefore becomes "--".
    f.dblMaxPitch = 50;
    ui::Grid& g = f.fgPitchSettings;
    for (const Case& c : cases) {
        g.setText(1, 1, c.before[0]);
        g.setText(2, 0, c.before[1]);
        g.setText(2, 1, c.before[2]);
        g.setText(3, 0, c.before[3]);
        f.closeGridPitchGaps();
        EXPECT_EQ((Strings{g.text(1, 1), g.text(2, 0), g.text(2, 1), g.text(3, 0)}), c.after) << c.before[1];
    }
}

}  // namespace
}  // namespace fov_test

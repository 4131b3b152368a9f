/*
 * Builds a small panel project with its family and defaults files, and drives the slice editor on
 * it through the real menus. The constructor prepares files, boards and stored slices; a test may
 * then change them, but has to do so before the editor loads. open() clicks its way to the visible
 * form, while form() hands out the form without showing it, for the unseen commit. Results are
 * read back as plain text from the panel, the grids and the log, so tests compare strings. The
 * destructor unloads the forms before the project goes away.
 */
#include "SliceWorld.h"

#include "StepsFixture.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "app/mdlMainEnvironment.h"
#include "compat/TextFile.h"
#include "model/clsAlgSliceAlgName.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmPanelOptControl.h"

namespace fs = std::filesystem;

namespace slice_test {

// Covers the ways a family can stand to the boards: ORB2, Gullwing and PTH are offered and in use,
// Cap is in use but flagged N, and Sot is offered but on no board. Res is on a board and left out
// here on purpose of the tests that need an unlisted family.
const char* const kFamilyFile =
    ".FAMILY: ORB2                             3 Y\n"
    "@Locator                          1 Y\n"
    "@SPC                              2 Y\n"
    "@Open                             3 Y\n"
    "@Short                            4 Y\n"
    "@Insufficient                     5 Y\n"
    "@Excess                           6 Y\n"
    "@Misalignment                     7 Y\n"
    "@Shape                            8 Y\n"
    "@Voiding                          9 Y\n"
    "@Solderball                      10 N\n"
    ".FAMILY: Gullwing 5 Y\n"
    "@Locator 1 Y\n"
    "@SPC 2 Y\n"
    "@Open 3 Y\n"
    ".FAMILY: PTH 7 Y\n"
    "@Locator 1 Y\n"
    "@SPC 2 Y\n"
    "@Short 3 Y\n"
    "@Excess 4 Y\n"
    "@Voiding 5 Y\n"
    ".FAMILY: Cap 8 N\n"
    "@Locator 1 Y\n"
    ".FAMILY: Sot 9 Y\n"
    "@Locator 1 Y\n";

// The second order for G1 replaces the first together with its Locator. The ALL line after it is
// read while G1 is current, so GULLWING's ALL gets nothing from this file. The part of a token
// before the underscore need not be the family's name: GW_Open counts as OPEN.
const char* const kDefaultsFile =
    "# slice defaults of the tests\n"
    "\n"
    ".SLICE_ORDER: ORB2 ALL (TOP+0) TOP+12.5 TOP+25\n"
    "@ORB2 ALL ORB2_Locator 1 2 3\n"
    "@ORB2 ALL ORB2_SPC 1 2 3\n"
    "@ORB2 ALL ORB2_Open 3\n"
    ".SLICE_ORDER: GULLWING G1 BOTTOM-10 TOP+5\n"
    "@GULLWING G1 GW_Locator 1\n"
    ".SLICE_ORDER: GULLWING G1 TOP+0 (BOTTOM-10)\n"
    "@GULLWING ALL GW_Open 1\n"
    "@GULLWING G1 GW_Open 1 2\n"
    "   \n"
    ".SLICE_ORDER: Sot ALL TOP\n"
    ".SLICE_ORDER: PTH ALL BARREL@50 (BOTTOM+0)\n"
    "@PTH ALL PTH_Voiding 1\n"
    "@PTH ALL PTH_Short 2\n";

SliceWorld::SliceWorld() {
    EXPECT_EQ(box.start(), 0);
    fx = std::make_unique<NdfFixture>();
    // writeFamilyFile does not create its folder, unlike writeDefaultsFile, so it has to exist
    // first.
    fs::create_directories(mdlMain::g_strVozRoot);
    writeFamilyFile(kFamilyFile);
    writeDefaultsFile(kDefaultsFile);
    Editor::registerStep();
    OptionMenuForm::registerMenus();

    fx->setPageUnit(1);
    fx->project().colProcesses(g_clsPlexora->colProcesses()->CopySelf());
    clsPanel& p = fx->addPanel(100, "P", 10000, 8000);
    clsBoard& b = fx->addBoard(1, "B", 4000, 3000);
    fx->addInstance(p, "B-1", 1, 0, 0);
    using Pin = NdfFixture::PartPin;
    fx->addPart(b, "U1", 11, "BGA4", "BGA4", "T",
                {Pin{"1", 1, "ORB2", "S1"}, Pin{"2", 2, "ORB2", "S1"}, Pin{"3", 3, "ORB2", "S2"}});
    // Pin 5 is a NO TEST pin whose text still carries family and subtype, and is the one source of
    // S3.
    fx->addPart(b, "U2", 12, "SO4", "SO4", "T",
                {Pin{"1", 1, "Gullwing", "G1"}, Pin{"2", 2, "Gullwing", "G1"},
                 Pin{"5", 5, "NO TEST", "NO TESTGULLWING|S3|U2|5"}});
    fx->addPart(b, "R1", 13, "R0603", "R0603", "T", {Pin{"1", 1, "Res", "R"}, Pin{"2", 2, "Res", "R"}});
    fx->addPart(b, "C1", 14, "C0603", "C0603", "T", {Pin{"1", 1, "Cap", "C"}, Pin{"2", 2, "Cap", "C"}});
    for (const auto& [name, family] :
         std::vector<std::pair<std::string, std::string>>{{"BGA4", "ORB2"}, {"SO4", "Gullwing"}, {"R0603", "Res"},
                                                          {"C0603", "Cap"}})
        fx->project().colPackages()->Item(name)->strFamily = family;
    // PTH reaches the editor through these zones; no part has a PTH pin.
    fx->addInspectionZone(b, "PTH", "J1PKG", "Z1", "Z1");
    fx->addInspectionZone(b, "PTH", "J1PKG", "Z2", "Z2");

    // The stored slices are partly stale by design: ORB2's ALL is valid, S9 is on no pin and CHIP
    // has no ALL, so opening the editor drops the last two.
    auto families = std::make_shared<colAlgSliceFamilies>();
    // Makes a new collection with one slice per call, so that no two subtypes share their slices.
    const auto slices = [](const std::string& name, const std::vector<std::string>& algs) {
        auto s = std::make_shared<colAlgSliceSlices>();
        auto a = std::make_shared<colAlgSliceAlgNames>();
        for (const std::string& n : algs) a->Add(n, n, n, n);
        s->Add(name, "SLICE1", a, "SLICE1");
        return s;
    };
    auto orb2 = std::make_shared<colAlgSliceSubtypes>();
    orb2->Add("ALL", "ALL", 1, false, false, slices("Top+0", {"LOCATOR", "SPC"}), "ALL");
    orb2->Add("S9", "S9", 1, false, false, slices("Top+0", {"LOCATOR"}), "S9");
    families->Add("ORB2", "ORB2", 5, orb2, "ORB2");
    auto chip = std::make_shared<colAlgSliceSubtypes>();
    chip->Add("OLD", "OLD", 1, false, false, slices("Top+0", {"LOCATOR"}), "OLD");
    families->Add("CHIP", "CHIP", 1, chip, "CHIP");
    p.colAlgSliceFamilies(families);
    fx->project().intStateOptAlgsliceEditor = 1;
}

// The forms work on the project, so they are unloaded before the fixture is released, the advanced
// options ahead of the editor.
SliceWorld::~SliceWorld() {
    ShellForms::unload(frmPanelOptAlgSliceEditorAdvOpt::kName);
    ShellForms::unload(Editor::kName);
    fx.reset();
}

clsPanel& SliceWorld::panel() { return *fx->project().colPanels()->Item("100"); }

fs::path SliceWorld::familyPath() const { return fs::path(mdlMain::g_strVozRoot) / "FAMALGNM.DAT"; }
fs::path SliceWorld::defaultsPath() const {
    return fs::path(mdlMain::g_strRelRoot) / "config/defaults/algorithmSlice.defaults";
}

void SliceWorld::writeFamilyFile(const std::string& text) { twtest::writeFileBytes(familyPath(), text); }
void SliceWorld::writeDefaultsFile(const std::string& text) {
    fs::create_directories(defaultsPath().parent_path());
    twtest::writeFileBytes(defaultsPath(), text);
}

Editor& SliceWorld::open() {
    box.parkFocus();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    auto* shown = dynamic_cast<frmPanelOptControl*>(ShellForms::loaded(frmPanelOptControl::kName));
    // On a second opening the menu may still be up, and then the control panel's button is not
    // pressed again.
    if (!shown || !shown->visible()) {
        cp.cmdPanelLevelOptionalProcesses.setEnabled(true);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(cp.cmdPanelLevelOptionalProcesses.user().click()) << ShellSandbox::look();
    }
    auto& menu = dynamic_cast<frmPanelOptControl&>(ShellForms::get(frmPanelOptControl::kName));
    menu.cmdAlgsliceEditor.setEnabled(true);
    EXPECT_TRUE(menu.cmdAlgsliceEditor.user().click()) << ShellSandbox::look();
    Editor* e = editor();
    EXPECT_NE(e, nullptr);
    return *e;
}

// Gives null when the editor is not loaded, which is how tests check that it has closed.
Editor* SliceWorld::editor() { return dynamic_cast<Editor*>(ShellForms::loaded(Editor::kName)); }
Editor& SliceWorld::form() { return static_cast<Editor&>(ShellForms::get(Editor::kName)); }

// Writes name[key], the maximum, then for each subtype its pad slice, two flags and its slices.
// ORB2 with one stored slice reads "ORB2[ORB2] 5: ALL[ALL] 1 -- {SLICE1=Top+0/LOCATOR,SPC}; ",
// where "--" means that both view flags are off.
std::string SliceWorld::panelSlices() {
    std::string out;
    const auto& families = panel().colAlgSliceFamilies();
    if (!families) return "none";
    for (const auto& f : *families) {
        out += f->strName + "[" + f->strKeyword + "] " + std::to_string(f->lngMaxSlices) + ":";
        for (const auto& s : *f->colAlgSliceSubtypes()) {
            out += " " + s->strName + "[" + s->strKeyword + "] " + std::to_string(s->lngPadSlice) +
                   (s->bPinsExcViews ? " X" : " -") + (s->bPinsSingleView ? "S" : "-") + " {";
            bool first = true;
            for (const auto& sl : *s->colAlgSliceSlices()) {
                out += std::string(first ? "" : " ") + sl->strKeyword + "=" + sl->strName + "/";
                first = false;
                bool firstAlg = true;
                for (const auto& a : *sl->colAlgSliceAlgNames()) {
                    out += std::string(firstAlg ? "" : ",") + a->strName;
                    firstAlg = false;
                }
            }
            out += "}";
        }
        out += "; ";
    }
    return out;
}

// lastCol is included, so 0 gives the first column alone and 1 gives "a|b".
Strings SliceWorld::rows(ui::Grid& g, int lastCol) {
    Strings out;
    for (int r = 0; r < g.rows(); ++r) {
        std::string line;
        for (int c = 0; c <= lastCol; ++c) line += (c ? "|" : "") + g.text(r, c);
        out.push_back(line);
    }
    return out;
}

Strings SliceWorld::logTexts() {
    Strings out = steps_test::StepsWorld::logTexts(Editor::kLogName);
    std::erase(out, std::string());
    return out;
}

void clickCell(ui::Grid& g, int r, int c) {
    g.user().press(r, c);
    g.user().release(r, c);
}

// A cell that does not open for editing is left alone without an error, so a test sees the refusal
// in the unchanged text. The old content is cleared before typing, and key 13 is Enter; an editor
// still open after it has refused the entry and is cancelled.
void typeCell(ui::Grid& g, int r, int c, const std::string& text) {
    g.setRowCol(r, c);
    clickCell(g, r, c);
    if (!g.editing()) return;
    g.user().replaceEditText("");
    g.user().type(text);
    g.user().key(13);
    if (g.editing()) g.cancelEditing();
}

// If the list has no such entry nothing is picked, and the editor is cancelled with the cell as it
// was.
void pickCell(ui::Grid& g, int r, int c, const std::string& entry) {
    g.setRowCol(r, c);
    clickCell(g, r, c);
    if (!g.editing()) return;
    for (int i = 0; i < g.comboCount(); ++i)
        if (g.comboItem(i) == entry) {
            g.user().pick(i);
            break;
        }
    // The pick commits; refused, the user leaves the editor with Esc.
    if (g.editing()) g.cancelEditing();
}

}  // namespace slice_test

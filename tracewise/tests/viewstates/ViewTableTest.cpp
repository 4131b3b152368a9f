// The project's view table as initializeViews builds it from the viewer's code
// lists: its keys and master entries, the figures the lists are known by, the
// examples of each list, and the build's failures.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ViewStateWorld.h"
#include "app/mdlMainViewerConstants.h"
#include "compat/Error.h"
#include "compat/testing/TestSupport.h"
#include "model/colViews.h"
#include "shell/viewstates/mdlGraphicState.h"

namespace {

using Names = std::set<std::string>;
using ListOf = std::function<const clsViews::List&(const clsViews&)>;

// These selectors let the helpers and case tables below take a list as a parameter. The return
// type has to be spelled out: without it the lambda would return a copy, and the reference handed
// on by std::function would point to a destroyed temporary.
const ListOf classes = [](const clsViews& v) -> const clsViews::List& { return v.colGraphicClasses(); };
const ListOf inserts = [](const clsViews& v) -> const clsViews::List& { return v.colInsertTypes(); };
const ListOf layerTypes = [](const clsViews& v) -> const clsViews::List& { return v.colLayerTypes(); };
const ListOf ownLayers = [](const clsViews& v) -> const clsViews::List& { return v.colLayerNumber(); };
const ListOf files = [](const clsViews& v) -> const clsViews::List& { return v.colFiles(); };
const ListOf filters = [](const clsViews& v) -> const clsViews::List& { return v.colFilters(); };
const ListOf tools = [](const clsViews& v) -> const clsViews::List& { return v.colToolbarItems(); };

// The world is a member, so it is complete before SetUp builds the table: by then gProject is the
// world's project and the code lists are loaded. gtest makes a new fixture object for each test,
// so a test may change its table freely.
class ViewTable : public ::testing::Test {
protected:
    void SetUp() override { mdlGraphicState::initializeViews(); }

    // This reads the fixture's own project, not gProject. A test that creates a second world must
    // therefore go through that world's project to see what a later build produced.
    const colViews& views() const { return *w.project->colViews(); }
    const clsViews& view(const std::string& key) const { return *views().Item(key); }

    // The names a view shows (selects, enables) in one list.
    Names shown(const std::string& key, const ListOf& list) const {
        // The result is a set, so comparisons with it ignore the order of the entries but still
        // fail on a name too many or too few.
        Names n;
        for (const auto& e : *list(view(key)))
            if (e->blnVisible) n.insert(e->strName);
        return n;
    }
    bool shows(const std::string& key, const ListOf& list, const std::string& name) const {
        // Item fails on an unknown name, so a misspelled name in a test shows up as an error and
        // not as a hidden entry.
        return list(view(key))->Item(name)->blnVisible;
    }
    // The number of views whose flag of that entry is set.
    int count(const ListOf& list, const std::string& name) const {
        int n = 0;
        // The name is looked up in all the views, which means the entry has to exist in each of
        // them, visible or not.
        for (const auto& v : views()) n += list(*v)->Item(name)->blnVisible ? 1 : 0;
        return n;
    }
    // This overload counts the views that satisfy a condition, for figures that concern a whole
    // list and not one entry.
    int count(const std::function<bool(const clsViews&)>& pred) const {
        int n = 0;
        for (const auto& v : views()) n += pred(*v) ? 1 : 0;
        return n;
    }
    // Every flag of every list of every view.
    std::string flags() const {
        // Writes one line per view and list, such as "NAME:0110", with the digits in list order.
        // Two snapshots are equal only if the views, their order and their flags agree.
        std::ostringstream out;
        for (const auto& v : views())
            for (const ListOf& l : {classes, inserts, layerTypes, ownLayers, files, filters, tools}) {
                out << v->strName << ':';
                for (const auto& e : *l(*v)) out << e->blnVisible;
                out << '\n';
            }
        return out.str();
    }

    ViewStateWorld w;
};

struct FormViews {
    const char* form;
    std::vector<const char*> views;
};

// The order matters: the first test joins form and suffix row by row and compares the result with
// the table by position. The seventh name, for example, is FRMSTEPSTARTNEWPROJECT_PN_TB. The rows
// add up to 66 views, 29 for PN and 37 for BR, and the last row lists BR before PN.
const std::vector<FormViews> kExpectedTable = {
    {"FRMPLEXORACONTROLPANEL", {"PN_TB", "PN_T", "PN_B", "BR_TB", "BR_T", "BR_B"}},
    {"FRMSTEPSTARTNEWPROJECT", {"PN_TB", "PN_T", "PN_B", "BR_TB", "BR_T", "BR_B"}},
    {"FRMSTEPPANELIZATION", {"PN_TB", "PN_T", "PN_B"}},
    {"FRMSTEPPANELIZATIONADDBOARDS", {"PN_TB", "PN_T", "PN_B"}},
    {"FRMSTEPASSIGNPACKAGES", {"BR_TB"}},
    {"FRMSTEPSUBTYPECOMPONENTS", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMBOARDOPTCOMPONENTTESTSTATUS", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMSTEPSELECTALIGNMENTPOINTS", {"PN_TB", "PN_T", "PN_B", "BR_TB", "BR_T", "BR_B"}},
    {"FRMSTEPSELECTSURFACEMAPPOINTS", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMBOARDOPTCONTROL", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMBOARDOPTEDITCOMPS", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMBOARDOPTEDITCAMERAFILE", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMBOARDOPTSETBOARDTHICKNESSPOINT", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMBOARDOPTSETINSPECTIONZONES", {"BR_TB", "BR_T", "BR_B"}},
    {"FRMPANELOPTCONTROL", {"PN_TB", "PN_T", "PN_B"}},
    {"FRMPANELOPTSETFOV", {"PN_TB"}},
    {"FRMPANELOPTALGSLICEEDITOR", {"PN_TB", "PN_T", "PN_B"}},
    {"FRMSTEPEXPORTCOMPILEDATA", {"PN_TB"}},
    {"FRMSTEPUPDATEPACKAGELIBRARY", {"PN_TB", "PN_T", "PN_B"}},
    {"FRMSTEPSETPROJECTOPTIONS", {"BR_TB", "BR_T", "BR_B", "PN_TB", "PN_T", "PN_B"}},
};

bool endsWith(const std::string& s, const std::string& tail) {
    // The length is checked first because the sizes are unsigned: with a longer tail the
    // subtraction would wrap round to a huge position.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Checks the structure of the table, not which entries are visible: names, keys and order of the
// views, the two view-wide flags, and the size, names and values of the lists.
TEST_F(ViewTable, HoldsTheSixtySixViewsInOrderWithTheirMasterEntries) {
    std::vector<std::string> expected;
    for (const auto& f : kExpectedTable)
        for (const char* v : f.views) expected.push_back(std::string(f.form) + "_" + v);
    // This has to be a fatal check, since the loop below reads positions 1 to 66.
    ASSERT_EQ(views().Count(), 66);
    std::vector<std::vector<std::string>> codeLists(3);
    // The names come straight from the viewer, while the table is built from the trimmed
    // dictionaries. Equality below thus also requires that the viewer's names have no spaces
    // around them.
    for (int16_t k = 0; k < 3; ++k) w.vx.getCodeList(std::array<int16_t, 3>{2, 3, 6}[k], codeLists[k]);
    const auto fields = ownLayerFields(*w.project);
    for (int32_t i = 1; i <= 66; ++i) {
        const clsViews& v = *views().Item(i);
        EXPECT_EQ(v.strName, expected[i - 1]);
        EXPECT_EQ(views().KeyAt(i), expected[i - 1]);
        EXPECT_FALSE(v.blnAttribVisible);
        // rfind with start position 0 can match at the very beginning only, which makes it a
        // starts-with test. The same idiom is used throughout the tests below.
        const bool leave = v.strName.rfind("FRMSTEPSTARTNEWPROJECT_", 0) == 0 ||
                           v.strName.rfind("FRMPANELOPTALGSLICEEDITOR_", 0) == 0;
        EXPECT_EQ(v.blnLeaveInPreState, leave) << v.strName;
        // One entry per code-list name, numbered by its position.
        int k = 0;
        for (const ListOf& l : {classes, inserts, layerTypes}) {
            const auto& list = *l(v);
            ASSERT_EQ(list.Count(), static_cast<int32_t>(codeLists[k].size()));
            for (int32_t p = 1; p <= list.Count(); ++p) {
                EXPECT_EQ(list.Item(p)->strName, codeLists[k][p - 1]);
                // Collections count from 1 but values count from 0, so the entry at position 7 has
                // the value "6".
                EXPECT_EQ(list.Item(p)->strValue, std::to_string(p - 1));
                EXPECT_EQ(list.KeyAt(p), codeLists[k][p - 1]);
            }
            ++k;
        }
        EXPECT_EQ(v.colLayerNumber()->Count(), 16);
        // Own layers carry the project's layer number as their value, not their position. board()
        // has not run here, so these are the numbers the new project started with.
        for (int32_t p = 1; p <= 16; ++p)
            EXPECT_EQ(v.colLayerNumber()->Item(p)->strValue, std::to_string(*fields[p - 1]));
        EXPECT_EQ(v.colFiles()->Count(), 4);
        EXPECT_EQ(v.colFilters()->Count(), 6);
        EXPECT_EQ(v.colToolbarItems()->Count(), 32);
        for (const auto& t : *v.colToolbarItems()) EXPECT_EQ(t->strValue, t->strName);
    }
    EXPECT_EQ(view("FRMSTEPSELECTSURFACEMAPPOINTS_BR_T").colFilters()->Item("Inspection Zones")->strValue, "12");
    // The key is found although its case differs. The second check uses a suffix that this form
    // lacks, since it has a BR_TB view alone.
    EXPECT_TRUE(views().Exists("frmStepAssignPackages_br_tb"));
    EXPECT_FALSE(views().Exists("FRMSTEPASSIGNPACKAGES_BR_T"));
}

// The four file figures add up to 19 + 36 + 1 + 1 = 57. Together with the 9 views without a file
// that makes 66, which agrees with the check that no view selects more than one.
TEST_F(ViewTable, FiguresOfFilesFiltersAndOwnLayers) {
    struct Case {
        const char* name;
        ListOf list;
        int views;
    } cases[] = {
        {"Current Panel", files, 19}, {"Current Board", files, 36}, {"Empty File", files, 1},
        {"Package File", files, 1},   {"Fiducials", filters, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(count(c.list, c.name), c.views) << c.name;
    // Returns a function that counts the visible entries of one list in a view. The inner lambda
    // copies `l`, so it does not depend on the parameter once setCount has returned.
    auto setCount = [&](const ListOf& l) {
        return [&, l](const clsViews& v) {
            int n = 0;
            for (const auto& e : *l(v)) n += e->blnVisible ? 1 : 0;
            return n;
        };
    };
    EXPECT_EQ(count([&](const clsViews& v) { return setCount(files)(v) == 0; }), 9);
    EXPECT_EQ(count([&](const clsViews& v) { return setCount(files)(v) > 1; }), 0);
    // With 32 views on exactly one filter and none on more, the other 34 have no filter at all.
    EXPECT_EQ(count([&](const clsViews& v) { return setCount(filters)(v) == 1; }), 32);
    EXPECT_EQ(count([&](const clsViews& v) { return setCount(filters)(v) > 1; }), 0);
    EXPECT_EQ(count([&](const clsViews& v) { return setCount(ownLayers)(v) > 0; }), 29);
}

// The groups cover all 32 tools of the toolbar list. Equal counts alone don't prove that tools
// belong together: the two pin-number tools both reach 13, yet in different views. That is why the
// second loop also compares every tool with the first of its group, view by view.
TEST_F(ViewTable, FiguresOfTheToolbarTools) {
    struct Case {
        std::vector<const char*> tools;
        int views;
    } cases[] = {
        {{"ID_Import", "ID_OpenProject", "ID_SaveProject", "ID_SaveProjectAs", "ID_GenerateReport", "ID_Exit",
          "FileList", "ID_Sampling"},
         6},
        {{"ID_ZoomIn", "ID_ZoomOut", "ID_ZoomWindow", "ID_Zoom1:1", "ID_WorldView", "ID_Redraw"}, 51},
        {{"ID_Origin"}, 22},
        {{"ID_MeasureMode"}, 20},
        {{"ID_ClearAllMarked"}, 4},
        {{"ID_ViewFromBottom", "ID_ViewFromTop", "ID_ViewSurfaceBottom", "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop"}, 46},
        {{"ID_ApplicationDefaults", "ID_ProjectDefaults"}, 12},
        {{"ID_BottomPinNumbers"}, 13},
        {{"ID_TopPinNumbers"}, 13},
        {{"ID_SelByWin"}, 10},
        {{"ID_Help", "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About"}, 66},
        {{"ID_MarkByWindow"}, 0},
    };
    for (const auto& c : cases)
        for (const char* t : c.tools) EXPECT_EQ(count(tools, t), c.views) << t;
    // A tool group is enabled or disabled as a whole.
    for (const auto& v : views())
        for (const auto& c : cases)
            for (const char* t : c.tools)
                EXPECT_EQ(tools(*v)->Item(t)->blnVisible, tools(*v)->Item(c.tools[0])->blnVisible)
                    << v->strName << " " << t;
}

// Collects what the views show between them and compares it with fixed sets. The test fails both
// when a name outside a set becomes visible somewhere and when a name in it is no longer shown by
// any view.
TEST_F(ViewTable, FiguresOfClassesInsertsAndLayerTypes) {
    const Names someClasses = {"Normal", "Board Geometry", "Primary Board Outline", "Primary Comp. Outline",
                               "Primary Panel Outline"};
    const Names someInserts = {"Unknown", "Via", "Pin", "PCB Component", "PCB", "Fiducial", "Tooling",
                               "Test Point", "Free Pad", "PortInstance", "Clear Pad"};
    const Names someLayers = {"UNKNOWN GRAPHIC", "SIGNAL TOP", "SIGNAL BOTTOM", "SIGNAL ALL", "PAD TOP", "PAD BOTTOM",
                              "PAD ALL", "SILKSCREEN TOP", "SILKSCREEN BOTTOM", "BOARD OUTLINE", "COMPONENT OUTLINE",
                              "PANEL OUTLINE"};
    Names classesSeen, insertsSeen, layersSeen;
    for (const auto& v : views()) {
        for (const auto& n : shown(v->strName, classes)) classesSeen.insert(n);
        for (const auto& n : shown(v->strName, inserts)) insertsSeen.insert(n);
        for (const auto& n : shown(v->strName, layerTypes)) {
            layersSeen.insert(n);
            // A two-sided view ends in "_TB", which matches neither "_T" here nor "_B" below, so
            // it may show layers of both sides. The space in " BOTTOM" and " TOP" ties the match
            // to a whole last word.
            if (endsWith(v->strName, "_T")) {
                EXPECT_FALSE(endsWith(n, " BOTTOM")) << v->strName << " " << n;
            }
            if (endsWith(v->strName, "_B")) {
                EXPECT_FALSE(endsWith(n, " TOP")) << v->strName << " " << n;
            }
        }
    }
    EXPECT_EQ(classesSeen, someClasses);
    EXPECT_EQ(insertsSeen, someInserts);
    EXPECT_EQ(layersSeen, someLayers);

    // The three side variants of a form and level carry the same classes and inserts.
    for (const auto& v : views()) {
        const std::string& key = v->strName;
        // Cuts the side at the last underscore and puts "_TB" in its place:
        // FRMPANELOPTCONTROL_PN_B is compared with FRMPANELOPTCONTROL_PN_TB. Each form and level
        // in the table has a _TB view, so the lookup finds one; a _TB view is compared with
        // itself.
        const std::string both = key.substr(0, key.rfind('_')) + "_TB";
        EXPECT_EQ(shown(key, classes), shown(both, classes)) << key;
        EXPECT_EQ(shown(key, inserts), shown(both, inserts)) << key;
    }
}

// Each case gives the complete set of visible names, so an extra name fails as well, and {} means
// that nothing in the list is visible. The mixed-case keys rely on view lookups ignoring case.
TEST_F(ViewTable, ExamplesOfEachList) {
    struct Case {
        const char* key;
        ListOf list;
        Names shown;
    } cases[] = {
        {"frmStepSelectAlignmentPoints_BR_T", layerTypes,
         {"SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP"}},
        {"frmStepAssignPackages_BR_TB", layerTypes,
         {"SIGNAL ALL", "PAD ALL", "COMPONENT OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM",
          "PAD BOTTOM", "SILKSCREEN BOTTOM"}},
        {"frmStepPanelization_PN_T", layerTypes, {"PAD ALL", "BOARD OUTLINE", "PANEL OUTLINE", "PAD TOP",
                                                  "SILKSCREEN TOP"}},
        {"frmPlexoraControlPanel_PN_B", layerTypes, {"BOARD OUTLINE", "COMPONENT OUTLINE", "PANEL OUTLINE",
                                                     "SILKSCREEN BOTTOM"}},
        {"frmStepPanelizationAddBoards_PN_TB", layerTypes,
         {"BOARD OUTLINE", "COMPONENT OUTLINE", "PANEL OUTLINE", "SILKSCREEN TOP", "SILKSCREEN BOTTOM"}},
        {"frmPlexoraControlPanel_BR_TB", layerTypes,
         {"SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "COMPONENT OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP",
          "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"}},
        {"frmPanelOptSetFOV_PN_TB", layerTypes, {}},
        {"frmPanelOptAlgsliceEditor_PN_B", layerTypes, {}},
        {"frmStepStartNewProject_BR_T", classes, {}},
        {"frmPanelOptAlgsliceEditor_PN_TB", inserts, {}},
        {"frmStepAssignPackages_BR_TB", classes, {"Normal", "Primary Comp. Outline"}},
        {"frmPanelOptSetFOV_PN_TB", classes, {"Primary Board Outline", "Primary Comp. Outline"}},
        {"frmStepPanelizationAddBoards_PN_B", inserts, {"PCB Component", "PCB"}},
        {"frmBoardOptSetInspectionZones_BR_B", inserts,
         {"Unknown", "Via", "Pin", "PCB Component", "PCB", "Fiducial", "Tooling", "Test Point", "Free Pad",
          "PortInstance"}},
        {"frmBoardOptSetBoardThicknessPoint_BR_T", ownLayers,
         {"Surface Map Mesh Bottom", "Board Thickness Points Bottom"}},
        {"frmBoardOptSetBoardThicknessPoint_BR_B", ownLayers, {"Surface Map Mesh Top", "Board Thickness Points Bottom"}},
        {"frmBoardOptSetBoardThicknessPoint_BR_TB", ownLayers,
         {"Surface Map Mesh Top", "Surface Map Mesh Bottom", "Board Thickness Points Bottom"}},
        {"frmStepSelectAlignmentPoints_PN_B", ownLayers, {"Alignment Points Top", "Inspection Zone Bottom"}},
        {"frmStepSelectAlignmentPoints_BR_B", ownLayers, {"Alignment Points Top", "Inspection Zone Bottom"}},
        {"frmBoardOptEditComps_BR_T", ownLayers, {"Inspection Zone Top"}},
        {"frmStepSelectSurfaceMapPoints_BR_B", ownLayers,
         {"Surface Map Grid Bottom", "Surface Map Point Bottom", "Surface Map Mesh Bottom"}},
        {"frmPanelOptSetFOV_PN_TB", ownLayers, {"Package Pin Top"}},
        {"frmStepAssignPackages_BR_TB", ownLayers,
         {"Package Pin Top", "Package Pin Bottom", "Package Pin Outline Top", "Package Pin Outline Bottom",
          "Pad Pitch Top", "Pad Pitch Bottom"}},
        {"frmPlexoraControlPanel_BR_T", ownLayers, {}},
        {"frmStepUpdatePackageLibrary_PN_T", files, {"Current Board"}},
        {"frmStepAssignPackages_BR_TB", files, {"Empty File"}},
        {"frmPanelOptSetFOV_PN_TB", files, {"Package File"}},
        {"frmStepStartNewProject_PN_TB", files, {}},
        {"frmStepPanelization_PN_TB", filters, {"PC Board"}},
        {"frmStepPanelizationAddBoards_PN_TB", filters, {}},
        {"frmStepAssignPackages_BR_TB", filters, {"Pads"}},
        {"frmStepSelectSurfaceMapPoints_BR_T", filters, {"Surface Map Points"}},
        {"frmBoardOptSetInspectionZones_BR_TB", filters, {"Inspection Zones"}},
        {"frmBoardOptEditCameraFile_BR_T", tools,
         {"ID_ZoomIn", "ID_ZoomOut", "ID_ZoomWindow", "ID_Zoom1:1", "ID_WorldView", "ID_Redraw", "ID_ClearAllMarked",
          "ID_ViewFromBottom", "ID_ViewFromTop", "ID_ViewSurfaceBottom", "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop",
          "ID_Help", "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About", "ID_TopPinNumbers"}},
        {"frmStepAssignPackages_BR_TB", tools,
         {"ID_ZoomIn", "ID_ZoomOut", "ID_ZoomWindow", "ID_Zoom1:1", "ID_WorldView", "ID_Redraw", "ID_MeasureMode",
          "ID_ClearAllMarked", "ID_Help", "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About",
          "ID_BottomPinNumbers", "ID_TopPinNumbers", "ID_SelByWin"}},
        {"frmStepUpdatePackageLibrary_PN_B", tools, {"ID_Help", "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About"}},
        {"frmStepStartNewProject_BR_B", tools, {"ID_Help", "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About"}},
        {"frmStepSubtypeComponents_BR_B", tools,
         {"ID_ZoomIn", "ID_ZoomOut", "ID_ZoomWindow", "ID_Zoom1:1", "ID_WorldView", "ID_Redraw", "ID_ViewFromBottom",
          "ID_ViewFromTop", "ID_ViewSurfaceBottom", "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop", "ID_Help",
          "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About", "ID_BottomPinNumbers"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.key, c.list), c.shown) << c.key;

    // Here the question is turned round: given an entry, which forms show it. The underscore at
    // the end of a prefix closes the form name; without it, a prefix like FRMSTEPPANELIZATION
    // would also match FRMSTEPPANELIZATIONADDBOARDS.
    struct Only {
        const char* name;
        ListOf list;
        Names prefixes;  // the forms whose views show it, all of them
    } only[] = {
        {"Via", inserts, {"FRMBOARDOPTSETINSPECTIONZONES_"}},
        {"Test Point", inserts, {"FRMBOARDOPTSETINSPECTIONZONES_", "FRMBOARDOPTSETBOARDTHICKNESSPOINT_"}},
        {"PortInstance", inserts, {"FRMBOARDOPTSETINSPECTIONZONES_", "FRMBOARDOPTEDITCOMPS_"}},
        {"UNKNOWN GRAPHIC", layerTypes, {"FRMBOARDOPTSETBOARDTHICKNESSPOINT_", "FRMSTEPEXPORTCOMPILEDATA_"}},
        {"Board Thickness Points Bottom", ownLayers, {"FRMBOARDOPTSETBOARDTHICKNESSPOINT_"}},
        {"FileList", tools, {"FRMPLEXORACONTROLPANEL_"}},
    };
    for (const auto& o : only)
        for (const auto& v : views()) {
            // The flag must equal this value in every view, so the entry has to be visible in all
            // views of the listed forms and hidden in all others.
            bool expected = false;
            for (const auto& p : o.prefixes) expected = expected || v->strName.rfind(p, 0) == 0;
            EXPECT_EQ(o.list(*v)->Item(o.name)->blnVisible, expected) << o.name << " " << v->strName;
        }

    // Panel and board views of one form.
    for (const char* form : {"FRMPLEXORACONTROLPANEL", "FRMSTEPSELECTALIGNMENTPOINTS", "FRMSTEPSETPROJECTOPTIONS"}) {
        Names pn = shown(std::string(form) + "_PN_TB", classes), br = shown(std::string(form) + "_BR_TB", classes);
        // erase returns the number of names removed, so 1 proves that the panel view shows this
        // class. It has to run before the comparison below, which then shows that the class is the
        // one difference between panel and board view.
        EXPECT_EQ(pn.erase("Primary Panel Outline"), 1u) << form;
        EXPECT_EQ(pn, br) << form;
    }
    const Names boardOnly = {"Pin", "Fiducial", "Tooling"};
    // Pins, fiducials and tooling inserts appear in the control panel form's board view but not in
    // its panel view. The project options form makes the same distinction for tooling, as checked
    // after the loop.
    for (const auto& n : boardOnly) {
        EXPECT_FALSE(shows("FRMPLEXORACONTROLPANEL_PN_T", inserts, n));
        EXPECT_TRUE(shows("FRMPLEXORACONTROLPANEL_BR_T", inserts, n));
    }
    EXPECT_FALSE(shows("FRMSTEPSETPROJECTOPTIONS_PN_B", inserts, "Tooling"));
    EXPECT_TRUE(shows("FRMSTEPSETPROJECTOPTIONS_BR_B", inserts, "Tooling"));
    // Not every form separates the levels: here the panel and the board view must show the same
    // inserts.
    EXPECT_EQ(shown("FRMSTEPSELECTALIGNMENTPOINTS_PN_B", inserts), shown("FRMSTEPSELECTALIGNMENTPOINTS_BR_B", inserts));
    // Lookups ignore the case of names.
    EXPECT_FALSE(shows("FRMSTEPUPDATEPACKAGELIBRARY_PN_TB", tools, "ID_SaveProjectAS"));
    EXPECT_TRUE(shows("FRMPLEXORACONTROLPANEL_PN_TB", tools, "id_saveprojectas"));
}

// Covers calls made after the build: repeating a fill must leave the flags unchanged, and the
// setters must find a view whatever the case of its key.
TEST_F(ViewTable, FillsAndSettersGiveTheSameFlagsAgainAndFindKeysWithoutCase) {
    const std::string before = flags();
    mdlGraphicState::fillViewGraphicClasses();
    mdlGraphicState::fillViewLayerTypes();
    mdlGraphicState::fillViewToolbarItems();
    EXPECT_EQ(flags(), before);

    // The array follows the order of the file list, so the flag at index 1 selects "Current
    // Board". The setter changes this one view, whose form is listed without a file in the
    // examples above.
    std::array<bool, mdlGraphicState::FileCount> board{false, true, false, false};
    mdlGraphicState::setViewFiles("frmStepStartNewProject_pn_t", board);
    EXPECT_EQ(shown("FRMSTEPSTARTNEWPROJECT_PN_T", files), Names{"Current Board"});
    // The form has no _BR_T view, so the setter fails in the view lookup before it can reach a
    // filter. Just the start of the error source is compared, which leaves the text after the
    // space open.
    const compat::Error e = twtest::catchError([] { mdlGraphicState::setViewFilters("FRMSTEPASSIGNPACKAGES_BR_T", {}); });
    EXPECT_EQ(e.source.rfind("colViews:Get:Item ", 0), 0u);
}

TEST_F(ViewTable, OwnLayerNumbersAreThoseOfTheBuild) {
    // From here on gProject is the second world's project, whose table is still empty. That allows
    // another build, which would fail on the fixture's project because SetUp has already filled
    // it.
    ViewStateWorld later;
    for (int32_t* f : ownLayerFields(*later.project)) *f = 7;
    mdlGraphicState::initializeViews();
    // The fields change after the build, yet the entries must still read "7": the numbers are
    // stored as text when the table is built. Code that gives the project new layer numbers, as
    // board() does, therefore has to run before the build if the table is to hold them.
    for (int32_t* f : ownLayerFields(*later.project)) *f = 9;
    for (const auto& v : *later.project->colViews())
        for (const auto& e : *v->colLayerNumber()) EXPECT_EQ(e->strValue, "7");
}

// initializeViews does not empty the table first. SetUp has built it once, so the second call
// meets an existing key at its very first view, and the 66 views stay in place.
TEST_F(ViewTable, ASecondBuildFailsAtTheFirstAdd) {
    const compat::Error e = twtest::catchError(mdlGraphicState::initializeViews);
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colViews:Add ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE375.  ", 0), 0u);
    EXPECT_NE(e.description.find("FRMPLEXORACONTROLPANEL_PN_TB"), std::string::npos);
    EXPECT_EQ(views().Count(), 66);
}

// Builds into a fresh project with code lists the test changes first.
class ViewTableBuild : public ::testing::Test {
protected:
    // There is no SetUp here, so a test can alter the dictionaries before it calls initializeViews
    // itself. The world's destructor puts the earlier dictionaries back, which keeps such changes
    // from reaching the next test.
    ViewStateWorld w;
};

// Removes one name per list that the table refers to. The list is then built without it, and the
// failure comes when the build looks the name up to set its flag.
TEST_F(ViewTableBuild, ANeededNameTheViewerLacksFailsTheLookup) {
    struct Case {
        compat::OrderedDictionary<std::string>* dict;
        const char* position;
    } cases[] = {{&mdlMain::g_dictGraphicClasses, "5"},
                 {&mdlMain::g_dictInsertTypes, "26"},
                 {&mdlMain::g_dictLayerConstants, "0"}};
    for (const auto& c : cases) {
        // A new world per case brings an empty view table and reloads all three dictionaries, so
        // the removals don't add up. The pointers in the cases stay valid because the global
        // dictionaries are assigned to, not replaced.
        ViewStateWorld fresh;
        c.dict->Remove(c.position);
        const compat::Error e = twtest::catchError(mdlGraphicState::initializeViews);
        EXPECT_EQ(e.source.rfind("colViewAttibs:Get:Item ", 0), 0u) << e.source;
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE506.  ", 0), 0u) << e.description;
    }
    // Empty code lists give empty lists, and the first lookup fails the same way.
    mdlMain::g_dictGraphicClasses = {};
    // The last `fresh` is gone, so this builds into the fixture's project for the first time;
    // otherwise it would stop at a duplicate key.
    const compat::Error e = twtest::catchError(mdlGraphicState::initializeViews);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE506.  ", 0), 0u);
    // The first view is already in the table when the lookup fails. A failed build thus leaves a
    // partial table behind and does not undo its additions.
    EXPECT_EQ(w.project->colViews()->Item(1)->colGraphicClasses()->Count(), 0);
}

// An entry that the table's rules don't mention keeps its visible flag through the build. This
// also holds for "EXTRA TOP" in the _B views, so the side is not worked out from the end of a
// layer name.
TEST_F(ViewTableBuild, NamesBeyondTheTableStayVisibleEverywhere) {
    // The key continues the positions read from the viewer and becomes the entry's value, as the
    // check for "29" below shows.
    mdlMain::g_dictGraphicClasses.Add("29", "Extra Class");
    mdlMain::g_dictInsertTypes.Add("27", "Extra Insert");
    mdlMain::g_dictLayerConstants.Add("41", "EXTRA TOP");
    mdlGraphicState::initializeViews();
    for (const auto& v : *w.project->colViews()) {
        EXPECT_TRUE(v->colGraphicClasses()->Item("Extra Class")->blnVisible);
        EXPECT_EQ(v->colGraphicClasses()->Item("Extra Class")->strValue, "29");
        EXPECT_TRUE(v->colInsertTypes()->Item("Extra Insert")->blnVisible);
        EXPECT_TRUE(v->colLayerTypes()->Item("EXTRA TOP")->blnVisible);
    }
}

// Names serve as keys in a view's lists, so they have to be filled in and unique. The two halves
// test one rule each.
TEST_F(ViewTableBuild, AnEmptyOrRepeatedCodeListNameFailsNamingIt) {
    // Replaces the name at position 4 and keeps the key. The error must give both the list and the
    // position, since an empty name can't identify itself.
    mdlMain::g_dictInsertTypes.Set("4", "");
    compat::Error e = twtest::catchError(mdlGraphicState::initializeViews);
    EXPECT_EQ(e.number, compat::err::InvalidArgument);
    EXPECT_NE(e.description.find("insert-type"), std::string::npos) << e.description;
    EXPECT_NE(e.description.find("position 4"), std::string::npos) << e.description;

    // The second half needs its own world: it supplies an empty view table and reloads the insert
    // types, so the empty name set above can't cause the failure.
    ViewStateWorld again;
    // The lower-case spelling clashes with "SIGNAL TOP" at another position, because entry names
    // are compared without regard to case. The message must quote the name as it was given here.
    mdlMain::g_dictLayerConstants.Set("3", "signal top");
    e = twtest::catchError(mdlGraphicState::initializeViews);
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colViewAttibs:Add ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE505.  ", 0), 0u);
    EXPECT_NE(e.description.find("signal top"), std::string::npos) << e.description;
}

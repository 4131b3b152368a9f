// After Finish the rule set and the pins survive a save and a read of the project file.
#include <filesystem>

#include "FovWorld.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "app/clsXMLErrorHandler.h"
#include "model/mdlMainNewProject.h"
#include "model/colPanels.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"
#include "projectfile/clsXMLProject.h"
#include "saxxml/SaxReader.h"

namespace fov_test {
namespace {

namespace fs = std::filesystem;

// Apply (C0603's exception lost), BGA16 an exception on group 3, group 1 up to
// 0.70, the Add technique as asked, Apply again and Finish.
void finish(FovWorld& w, bool useAdd) {
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    editCell(f.fgPackages, rowOf(f.fgPackages, "BGA16"), 3, "850/1024");
    editCell(f.fgPitchSettings, 1, 1, "0.70");
    if (useAdd) { ASSERT_TRUE(f.chkAdd.user().click()); }
    ASSERT_TRUE(f.cmdApply.user().click());
    ASSERT_TRUE(f.cmdFinish.user().click());
}

TEST(FovRoundTrip, SaveAndReadGiveBackTheRuleSetAndThePins) {
    FovWorld w;
    finish(w, false);
    const Strings rules = ruleTexts();
    const Strings bga = w.pins("BGA16"), qfp = w.pins("QFP32"), c0603 = w.pins("C0603");
    ASSERT_EQ(bga, Strings(16, "850/1024 X"));

    w.project().strName = "FOVROUNDTRIP";
    const fs::path folder = mdlSaveLoad::projectFolderPath(w.project().strName);
    fs::create_directories(folder);
    w.project().strVXFile = (folder / "FOVROUNDTRIP.VX").string();
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    ASSERT_TRUE(mdlSaveLoad::saveProject());
    // The saved project file read back into a project of its own.
    auto back = mdlMain::newProjectFromValues(mdlMain::ProjectValues{});
    auto handler = std::make_shared<clsXMLProject>(back);
    saxxml::SaxReader reader;
    reader.setContentHandler(handler);
    reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
    const fs::path k7r = folder / "FOVROUNDTRIP.k7r";
    reader.parseText(twtest::readFileBytes(k7r), k7r.string());
    // (the small project's board lacks attributes the reader wants; its packages and rules read whole)
    const auto saved = gProject;
    gProject = back;
    // The file keeps the ends of the pitch scale as the bound words.
    EXPECT_EQ(rules, (Strings{"0|0.7|200|10|512|", "0.71|1.2|400|10|1024|", "1.21|1.5|850|10|1024|", "0"}));
    EXPECT_EQ(ruleTexts(), (Strings{"Min|0.7|200|10|512|", "0.71|1.2|400|10|1024|", "1.21|Max|850|10|1024|", "0"}));
    EXPECT_EQ(w.pins("BGA16"), bga);
    EXPECT_EQ(w.pins("QFP32"), qfp);
    EXPECT_EQ(w.pins("C0603"), c0603);
    gProject = saved;
}

// The export's passes that fov_data.ndf reads (units, split table, valid names), then the file.
std::string fovDataNdf(clsProject& project, const fs::path& folder) {
    mdlNDFWrite::buildUnitTable();
    auto& state = mdlNDFWrite::exportState();
    state.g_clsExportPanel = project.colPanels()->Item(std::to_string(project.intCurrentPanelGeometryNumber));
    mdlNDFWrite::fillBoardExtentTables(*state.g_clsExportPanel);
    EXPECT_TRUE(mdlNDFWrite::buildSplitTable());
    mdlNDFWrite::assignSplitLandPatternIndexes();
    mdlNDFWrite::assignSplitValidNames();
    fs::create_directories(folder);
    EXPECT_TRUE(mdlNDFWrite::writeFovDataNdf(folder)) << mdlNDFWrite::lastWriterError()->description;
    return twtest::readFileBytes(folder / "fov_data.ndf");
}

TEST(FovRoundTrip, FovDataNdfAfterFinishMatchesItsGoldenFile) {
    FovWorld w;
    finish(w, true);
    const std::string text = fovDataNdf(w.project(), w.files() / "ndf");
    EXPECT_TRUE(twtest::matchesGolden("tracewise/tests/steps/fov/golden/fov_data.ndf", text));
}

}  // namespace
}  // namespace fov_test

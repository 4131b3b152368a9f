// The surface-map import from another saved project: its folder and version
// checks, a project without maps, a damaged file, and the maps handed over
// with the step log.

#include <gtest/gtest.h>

#include <filesystem>

#include "LifecycleTestSupport.h"
#include "TestSupport.h"
#include "app/DirectoryUtilk7rState.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/clsSurfaceMap.h"
#include "model/colBoards.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "lifecycle/mdlSaveLoadSurfmapImport.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"

namespace fs = std::filesystem;

namespace {

// Drives importSurfmapFromProject against project folders really written to disk and checks what a
// caller sees: the returned flag, the board collection filled by reference, the message boxes and
// the progress form. The fixture saves a project with one map, and the tests then edit, rename or
// cut its files before importing. Expected boxes are queued through box.ui() ahead of the import
// that raises them. import() reads folder at call time, so a test can point it at another project.
const char* const kIncomplete =
    "The referenced project does not contain a complete set of data files.\r\n\r\nIt cannot be loaded.";

class SurfmapImport : public ::testing::Test {
protected:
    // The map and its point have to exist before save(), because the import reads the disk and not
    // gProject. EXPECT is used since gtest's ASSERT macros return, which a constructor does not
    // allow.
    SurfmapImport() {
        EXPECT_TRUE(box.newProject("MAPS"));
        auto map = gProject->colBoards()->Item(1)->colSurfaceMaps()->Add("Top", 500, 30, "Grid", "Top");
        map->colSurfaceMapPoints()->Add("P1", 0, 100, 200, "T", "Grid", 0, 1, "P1");
        EXPECT_TRUE(box.save());
        folder = box.projectFolder("MAPS");
    }
    bool import(std::shared_ptr<colBoards>& boards) {
        return mdlSaveLoad::importSurfmapFromProject(folder.string(), boards);
    }
    // Swaps only the text before the first CRLF, so repeated calls leave the saved data below it
    // intact.
    void setVersion(const std::string& version) {
        std::string text = twtest::readFileBytes(folder / "MAPS.k7r");
        text.replace(0, text.find("\r\n"), "<TRACE_WISE version=\"" + version + "\">");
        twtest::writeFileBytes(folder / "MAPS.k7r", text);
    }

    LifecycleSandbox box;
    fs::path folder;
};

TEST_F(SurfmapImport, TheMapsOfAReadableProjectComeGroupedByBoard) {
    std::shared_ptr<colBoards> boards;
    ASSERT_TRUE(import(boards));
    ASSERT_EQ(boards->Count(), 1);
    const auto& maps = *boards->Item(1)->colSurfaceMaps();
    ASSERT_TRUE(maps.Exists("Top"));
    EXPECT_EQ(maps.Item("Top")->colSurfaceMapPoints()->Count(), 1);
    EXPECT_EQ(ShellForms::loaded(frmPlexoraProgressBar::kName), nullptr);
    const std::string log = twtest::readFileBytes(DirectoryUtilk7r::getStepLogPath("SurfmapFromProjectLoad.log"));
    EXPECT_NE(log.find("Start load of surface map from project"), std::string::npos);
    EXPECT_NE(log.find("End load of surface map from project"), std::string::npos);
    EXPECT_NE(log.find("End Project Load"), std::string::npos);
}

TEST_F(SurfmapImport, VersionsAndIncompleteFolders) {
    // 2.0 is the highest version here that loads. A bare "2" gets the same box as 2.1, while the
    // non-numeric "x.0" is reported as an incomplete project.
    struct Case {
        const char* version;
        bool read;
        const char* box;  // "" for the newer-version box
    } cases[] = {{"1.0", true, nullptr}, {"2.0", true, nullptr}, {"2.1", false, ""}, {"3.0", false, ""},
                 {"2", false, ""},       {"x.0", false, kIncomplete}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        setVersion(c.version);
        if (c.box && !*c.box) box.ui().answerMessage(ui::MsgResult::Ok, std::nullopt, std::string("K7R Tracewise"));
        if (c.box && *c.box) box.ui().answerMessage(ui::MsgResult::Ok, std::string(c.box));
        std::shared_ptr<colBoards> boards;
        EXPECT_EQ(import(boards), c.read);
        // Even a refused import hands back a collection, which is then empty. ASSERT stops the
        // test before a null pointer is dereferenced.
        ASSERT_NE(boards, nullptr);
        if (!c.read) { EXPECT_EQ(boards->Count(), 0); }
    }
    // The loop ended on "x.0", which raises this same box, so a readable version is restored to
    // let the missing MAPS.VX alone cause the refusal.
    setVersion("1.0");
    fs::rename(folder / "MAPS.VX", folder / "MAPS.txt");
    box.ui().answerMessage(ui::MsgResult::Ok, std::string(kIncomplete));
    std::shared_ptr<colBoards> boards;
    EXPECT_FALSE(import(boards));
}

TEST_F(SurfmapImport, AProjectWithoutMapsAndADamagedFileGiveFalse) {
    box.savedProject("EMPTY");
    folder = box.projectFolder("EMPTY");
    box.ui().answerMessage(ui::MsgResult::Ok,
                           "The selected project either has no surface map data, or is invalid or corrupt.\r\n\r\n"
                           "Project surface map data cannot be loaded.",
                           "No Surface Map Data Loaded");
    std::shared_ptr<colBoards> boards;
    EXPECT_FALSE(import(boards));
    const std::string text = twtest::readFileBytes(folder / "EMPTY.k7r");
    twtest::writeFileBytes(folder / "EMPTY.k7r", text.substr(0, text.size() / 3));
    EXPECT_FALSE(import(boards));
    ASSERT_FALSE(box.boxTexts().empty());
    EXPECT_NE(box.boxTexts().back().find("An error occured within mdlSaveLoad:importSurfmapFromProject"),
              std::string::npos);
    // The progress form must be gone after the error path too, not just after a completed load.
    EXPECT_EQ(ShellForms::loaded(frmPlexoraProgressBar::kName), nullptr);
    // The open project is not changed.
    EXPECT_EQ(gProject->strName, "EMPTY");
}

}  // namespace

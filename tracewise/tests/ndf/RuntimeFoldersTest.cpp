#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"

namespace fs = std::filesystem;

namespace {

// The demo panel written twice or more; the instances' runtime folders below
// the fixture's runtime and projects roots.
class NdfRuntimeFolders : public ::testing::Test {
protected:
    NdfRuntimeFolders() {
        fx_.buildDemo();
        EXPECT_TRUE(fx_.prepareExport());
    }

    void exportPanel() {
        ASSERT_TRUE(mdlNDFWrite::writePanelNdf(fx_.panelFolder(), "Main_Panel", fx_.mapping))
            << mdlNDFWrite::lastWriterError()->description;
    }
    colBoardInstances& instances() { return *fx_.project().colPanels()->Item("100")->colBoardInstances(); }
    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        for (const auto& i : instances()) names.push_back(i->strRTFHashDirectories);
        return names;
    }
    static fs::path rtf() { return mdlMain::g_strRtfRoot; }
    fs::path projectFolder() const { return fs::path(mdlMain::g_strPanelsRoot) / "Demo"; }
    // The folder of a stored name "panel\instance".
    static fs::path folderOf(const fs::path& root, const std::string& stored) {
        const size_t cut = stored.find('\\');
        return root / stored.substr(0, cut) / stored.substr(cut + 1);
    }
    static void put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        twtest::writeFileBytes(file, text);
    }
    static std::string read(const fs::path& file) { return fs::exists(file) ? twtest::readFileBytes(file) : "(none)"; }
    // Every file below a folder, relative to it.
    static std::vector<std::string> filesBelow(const fs::path& folder) {
        std::vector<std::string> files;
        if (!fs::exists(folder)) return files;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }

    NdfFixture fx_;
};

}  // namespace

TEST_F(NdfRuntimeFolders, FirstExportCopiesNothingAndAnUnchangedOneNothingOntoItself) {
    // Learned files in the runtime root itself are no instance's previous folder.
    put(rtf() / "lrn_jnt.rtf", "root");
    exportPanel();
    const std::vector<std::string> names = storedNames();
    const std::string panel = fx_.panelFolder().filename().string();
    for (const std::string& n : names) EXPECT_EQ(n.rfind(panel + "\\", 0), 0u) << n;
    EXPECT_EQ(filesBelow(rtf()), std::vector<std::string>{"lrn_jnt.rtf"});

    for (const std::string& n : names) {
        put(folderOf(rtf(), n) / "lrn_jnt.rtf", "learned " + n);
        put(folderOf(rtf(), n) / "VIEW_DZ.RTF", "views " + n);
    }
    put(rtf() / panel / "MAP_RES1.RTF", "map");
    const std::vector<std::string> before = filesBelow(rtf());
    exportPanel();
    EXPECT_EQ(storedNames(), names);
    EXPECT_EQ(filesBelow(rtf()), before);
    for (const std::string& n : names) {
        EXPECT_EQ(read(folderOf(rtf(), n) / "lrn_jnt.rtf"), "learned " + n);
        EXPECT_EQ(read(folderOf(rtf(), n) / "VIEW_DZ.RTF"), "views " + n);
    }
}

TEST_F(NdfRuntimeFolders, ChangedPlacementsCarryTheLearnedFilesAndTheMapFilesOnce) {
    exportPanel();
    const std::vector<std::string> first = storedNames();
    // The previous folders in other panel folders, each with its own map files.
    int k = 0;
    for (const auto& i : instances()) {
        const std::string old = "OLDPANEL" + std::to_string(++k);
        i->strRTFHashDirectories = old + "\\" + i->strReferenceName;
        put(rtf() / old / i->strReferenceName / "lrn_jnt.rtf", "learned " + i->strReferenceName);
        put(rtf() / old / i->strReferenceName / "view_dz.rtf", "views " + i->strReferenceName);
        for (const char* map : {"MAP_RES1.RTF", "map_res_b.rtf", "MAT_AUTO.RTF", "mat_manu.rtf", "other.rtf"})
            put(rtf() / old / map, old);
    }
    // A new rotation gives the instance a new name; a new place alone does not.
    instances().Item("CPU-1")->sglRotation = 180;
    exportPanel();
    const std::vector<std::string> second = storedNames();
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    const fs::path newPanel = rtf() / fx_.panelFolder().filename();
    for (const auto& i : instances()) {
        const fs::path n = folderOf(rtf(), i->strRTFHashDirectories);
        EXPECT_EQ(read(n / "lrn_jnt.rtf"), "learned " + i->strReferenceName);
        EXPECT_EQ(read(n / "view_dz.rtf"), "views " + i->strReferenceName);
    }
    // The map files of the first instance's panel folder only, the other file not.
    for (const char* map : {"MAP_RES1.RTF", "map_res_b.rtf", "MAT_AUTO.RTF", "mat_manu.rtf"})
        EXPECT_EQ(read(newPanel / map), "OLDPANEL1") << map;
    EXPECT_FALSE(fs::exists(newPanel / "other.rtf"));
}

// The copies never go through a link: one in a copy's place is replaced, not written through; one where a
// previous file or folder lies is refused naming it, and nothing it names is read.
TEST_F(NdfRuntimeFolders, TheCarriedFilesAreNeverWrittenOrReadThroughALink) {
    const fs::path outside = fx_.root() / "outside";
    put(outside / "keep.txt", "not the program's");
    const fs::path newPanel = rtf() / fx_.panelFolder().filename();
    const auto previousIn = [&](const std::string& old) {
        for (const auto& i : instances()) {
            i->strRTFHashDirectories = old + "\\" + i->strReferenceName;
            put(rtf() / old / i->strReferenceName / "lrn_jnt.rtf", "learned");
        }
        put(rtf() / old / "MAP_RES1.RTF", "map");
    };

    // Links in the copies' places, to a file outside.
    previousIn("OLDPANEL");
    fs::create_directories(newPanel);
    fs::create_symlink(outside / "keep.txt", newPanel / "MAP_RES1.RTF");
    exportPanel();
    EXPECT_EQ(read(outside / "keep.txt"), "not the program's");
    EXPECT_FALSE(fs::is_symlink(newPanel / "MAP_RES1.RTF"));
    EXPECT_EQ(read(newPanel / "MAP_RES1.RTF"), "map");
    const std::vector<std::string> renewed = storedNames();

    struct Case {
        const char* name;
        std::function<fs::path()> plant;  // the link
    };
    const std::vector<Case> cases = {
        {"a previous map file",
         [&] {
             fs::remove(rtf() / "OLD2" / "MAP_RES1.RTF");
             fs::create_symlink(outside / "keep.txt", rtf() / "OLD2" / "MAP_RES1.RTF");
             return rtf() / "OLD2" / "MAP_RES1.RTF";
         }},
        {"a previous learned file",
         [&] {
             const fs::path f = rtf() / "OLD2" / "CPU-1" / "lrn_jnt.rtf";
             fs::remove(f);
             fs::create_symlink(outside / "keep.txt", f);
             return f;
         }},
        {"a previous board folder",
         [&] {
             const fs::path f = rtf() / "OLD2" / "CPU-1";
             fs::remove_all(f);
             put(outside / "board" / "lrn_jnt.rtf", "not the program's");
             fs::create_directory_symlink(outside / "board", f);
             return f;
         }},
        // The learned files would be carried into the instance folders below the link's target.
        {"the new panel folder",
         [&] {
             for (const std::string& n : renewed) {
                 put(folderOf(outside / "panel", n) / "lrn_jnt.rtf", "precious");
                 put(folderOf(outside / "panel", n) / "view_dz.rtf", "precious");
             }
             put(rtf() / "OLD2" / "CPU-1" / "view_dz.rtf", "learned");
             fs::create_directory_symlink(outside / "panel" / newPanel.filename(), newPanel);
             return newPanel;
         }},
        // The project folder's copy of the previous panel folder, a link to another folder of the project.
        {"the project copy's previous panel folder",
         [&] {
             put(projectFolder() / "elsewhere" / "CPU-1" / "view_dz.rtf", "not the program's");
             fs::create_directory_symlink(projectFolder() / "elsewhere", projectFolder() / "OLD2");
             return projectFolder() / "OLD2";
         }},
    };
    // What the files below a folder hold.
    const auto contents = [&](const fs::path& folder) {
        std::vector<std::string> out;
        for (const std::string& f : filesBelow(folder)) out.push_back(f + ": " + read(folder / f));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(rtf() / "OLD2");
        fs::remove_all(newPanel);
        fs::remove_all(projectFolder() / "OLD2");
        fs::remove_all(projectFolder() / "elsewhere");
        previousIn("OLD2");
        const fs::path link = c.plant();
        const std::vector<std::string> outsideBefore = contents(outside), projectBefore = contents(projectFolder());
        EXPECT_FALSE(mdlNDFWrite::writePanelNdf(fx_.panelFolder(), "Main_Panel", fx_.mapping));
        const std::string said = mdlNDFWrite::lastWriterError() ? mdlNDFWrite::lastWriterError()->description : "";
        EXPECT_NE(said.find(link.string() + " is a link"), std::string::npos) << said;
        // Nothing read through the link reached the new panel folder.
        for (const auto& e : fs::recursive_directory_iterator(rtf())) {
            if (e.is_symlink() || !e.is_regular_file()) continue;
            EXPECT_NE(read(e.path()), "not the program's") << e.path();
        }
        // Nothing written through the link: what it names stays byte for byte.
        EXPECT_EQ(contents(outside), outsideBefore);
        EXPECT_EQ(contents(projectFolder()), projectBefore);
    }
}

TEST_F(NdfRuntimeFolders, TheProjectFoldersCopyIsPreferredThenRemoved) {
    for (const auto& i : instances()) {
        i->strRTFHashDirectories = "OLDPANEL\\" + i->strReferenceName;
        put(rtf() / "OLDPANEL" / i->strReferenceName / "lrn_jnt.rtf", "runtime root");
        put(projectFolder() / "OLDPANEL" / i->strReferenceName / "lrn_jnt.rtf", "project copy");
    }
    put(projectFolder() / "Demo.k7r", "project");
    exportPanel();
    for (const auto& i : instances())
        EXPECT_EQ(read(folderOf(rtf(), i->strRTFHashDirectories) / "lrn_jnt.rtf"), "project copy");
    EXPECT_FALSE(fs::exists(projectFolder() / "OLDPANEL"));
    EXPECT_TRUE(fs::exists(projectFolder() / "Demo.k7r"));
    EXPECT_TRUE(fs::exists(rtf() / "OLDPANEL" / "CPU-1" / "lrn_jnt.rtf"));
}

TEST_F(NdfRuntimeFolders, StoredNamesOtherThanTwoPlainFolderNamesAreSkippedAndLogged) {
    const fs::path outside = fx_.root() / "outside";
    put(outside / "x" / "lrn_jnt.rtf", "outside");
    put(projectFolder() / "keep.txt", "keep");
    const std::vector<std::string> stored = {"..\\outside", "/" + outside.string() + "\\x", "a\\b\\c"};
    int k = 0;
    for (const auto& i : instances()) i->strRTFHashDirectories = stored[static_cast<size_t>(k++)];
    exportPanel();
    EXPECT_TRUE(filesBelow(rtf()).empty());
    EXPECT_EQ(filesBelow(projectFolder()), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(read(outside / "x" / "lrn_jnt.rtf"), "outside");
    const std::string log = read(fs::path(mdlMain::g_strRelRoot) / "log" / "tracewise.log");
    for (const std::string& s : stored) EXPECT_NE(log.find("\"" + s + "\""), std::string::npos) << s;
    for (const std::string& n : storedNames()) EXPECT_EQ(n.find(".."), std::string::npos) << n;
}

// The driver writes the program in a folder beside the panel folder and swaps it
// in; the instances' runtime folders still carry the panel folder's own name.
TEST(NdfRuntimeFoldersOfAnExport, CarryThePanelFoldersName) {
    NdfFixture fx;
    fx.buildExportDemo();
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    const std::string panel = fx.panelFolder().filename().string();
    const auto& instances = *fx.project().colPanels()->Item("100")->colBoardInstances();
    ASSERT_GT(instances.Count(), 0);
    for (const auto& i : instances)
        EXPECT_EQ(i->strRTFHashDirectories.rfind(panel + "\\", 0), 0u) << i->strRTFHashDirectories;
}

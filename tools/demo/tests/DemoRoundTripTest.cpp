// The demo's panel program, made by the desktop half of the demo, read back
// through the program's own NDF import into a new project and exported again:
// the same files byte for byte, but for the lines listed with their reasons.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "DemoDesktop.h"
#include "DemoStageRoots.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainNoProject.h"
#include "compat/Text.h"
#include "model/clsProject.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "shell/main/ProjectCommands.h"
#include "ui/ScriptedUi.h"

namespace fs = std::filesystem;

namespace {

// What an import and a new export may change, line by line, and why: a
// matching line becomes "#" in both programs, or is compared upper-cased.
struct Allowed {
    const char* file;     // the file's name, or its path in the program ("" every file)
    const char* pattern;  // a regular expression over one line
    const char* reason;
    bool upper = false;   // the line is compared upper-cased instead of masked
};

const std::vector<Allowed>& allowedDifferences() {
    static const std::vector<Allowed> list = {
        {"project.tracewise", R"(^\.State\w+: .*)",
         "the import starts every step afresh: the step states are the new project's"},
        {"project.tracewise", R"(^\.(VXFile|DefaultProjectSaveDirectory|NDFPanelName|LastPanelExport): .*)",
         "paths and the export record are the new project's"},
        {"project.tracewise", R"(^\.CurrentState: .*)",
         "the view the export was made from: the demo's from Export and Compile, this one from the control panel"},
        {"project.tracewise", R"(^\.(CurrentBoard|EmptyGeometryNumber|\w+GeometryNumber|\w+LayerNumber): .*)",
         "the converter and the new project number the CAD document's geometries and layers anew"},
        {"board.ndf", R"(^\.Alignment_Pads: \d+ +C\d .*)",
         "the demo's chips C1 and C2 are single-pin packages: the reader takes every pin of such a component "
         "into its alignment group, where the demo picked one pad"},
        {"algslice.ndf", R"(^\.SLICE_ORDER: .*)",
         "the reader upper-cases the lines it reads, so the slice names come back upper-case", true},
        {"", R"(^\.CHECKSUM: .*)", "a trailer follows the lines above it"},
        {"logchk.dat", R"(.*\d\d:\d\d.*)", "the log's time is the export's"},
    };
    return list;
}

// The program's files with the allowed differences masked.
std::map<std::string, std::string> comparable(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        std::string text;
        const std::string bytes = twtest::readFileBytes(entry.path());
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            end = end == std::string::npos ? bytes.size() : end + 1;
            std::string line = bytes.substr(start, end - start);
            std::string body = line.substr(0, line.find_first_of("\r\n"));
            for (const Allowed& a : allowedDifferences())
                if ((*a.file == 0 || name == a.file || name.ends_with(std::string("/") + a.file)) &&
                    std::regex_match(body, std::regex(a.pattern)))
                    body = a.upper ? compat::upperCase(body) : "#";
            text += body + line.substr(std::min(line.size(), line.find_first_of("\r\n")));
            start = end;
        }
        out[name] = text;
    }
    return out;
}

TEST(DemoRoundTrip, TheDemosProgramImportedAndExportedAgainGivesTheSameFiles) {
    twtest::TempDir dir;
    const fs::path examples = twtest::sourceDir() / "examples/demo";
    const demo::Roots roots = demoStageRoots(dir.path() / "work");
    demo::setEnvironment(roots);
    const fs::path vx = roots.work / "cad" / "DemoBoard.VX";
    fs::create_directories(vx.parent_path());
    fs::copy_file(examples / "DemoBoard.VX", vx);
    demo::describeEngine(VEXARHOST_PROGRAM, roots);
    demo::DesktopRun desktop;
    const fs::path first = dir.path() / "first";
    try {
        desktop.toPanelProgram(roots, vx);
    } catch (const demo::StageFailed& f) {
        FAIL() << f.text;
    }
    fs::copy(roots.panelProgram(), first, fs::copy_options::recursive);
    fs::remove_all(roots.panelProgram());

    // The import as the program makes it (the Start New Project form's NDF route), from the copy.
    const std::string panel = mdlNDFLoad::readNormalizedLines(first / "DIR_ID.DAT", false).at(0);
    ProjectCommands& commands = ProjectCommands::current();
    ASSERT_TRUE(commands.ImportNDFThroughVIRDEX(first.string() + "/"));
    ASSERT_TRUE(commands.loadNewProject(demo::kDemoProject, "K7R Panel Program (NDFs)"));
    ASSERT_TRUE(commands.readNdfDirectories(panel, first.string() + "/"));
    mdlMain::finishNewProjectLoad();
    // The imported steps are not finished, so Export and Compile does not open: the export itself.
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    const fs::path second = folder;

    const auto was = comparable(first), is = comparable(second);
    for (const auto& [name, text] : was) {
        const auto it = is.find(name);
        if (it == is.end()) {
            ADD_FAILURE() << "only in the demo's program: " << name;
            continue;
        }
        EXPECT_EQ(it->second, text) << name;
    }
    for (const auto& [name, text] : is)
        if (!was.count(name)) ADD_FAILURE() << "only in the new export: " << name;
}

}  // namespace

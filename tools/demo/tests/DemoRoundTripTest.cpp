// The demo's panel program, made by the desktop half of the demo, read back
// through the program's own NDF import into a new project and exported again:
// the same files byte for byte, but for the lines listed with their reasons;
// and, with more slices than the engine loads, compiled and inspected.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "BoardCompiler.h"
#include "DemoDesktop.h"
#include "DemoInspect.h"
#include "DemoStageRoots.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainNoProject.h"
#include "compat/Process.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsAlgSliceAlgName.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPanels.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/mdlCheckSum.h"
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

// The demo's roots below a temporary folder, its CAD file and the desktop
// program, taken to its exported and compiled panel program, which
// demosProgram moves to a folder of that name beside the roots.
class DemoRoundTrip : public ::testing::Test {
protected:
    fs::path demosProgram(const std::string& name) {
        const fs::path examples = twtest::sourceDir() / "examples/demo";
        roots = demoStageRoots(dir.path() / "work");
        demo::setEnvironment(roots);
        const fs::path vx = roots.work / "cad" / "DemoBoard.VX";
        fs::create_directories(vx.parent_path());
        fs::copy_file(examples / "DemoBoard.VX", vx);
        demo::describeEngine(VEXARHOST_PROGRAM, roots);
        desktop.emplace();
        try {
            desktop->toPanelProgram(roots, vx);
        } catch (const demo::StageFailed& f) {
            ADD_FAILURE() << f.text;
            return {};
        }
        const fs::path copy = dir.path() / name;
        fs::copy(roots.panelProgram(), copy, fs::copy_options::recursive);
        fs::remove_all(roots.panelProgram());
        return copy;
    }

    twtest::TempDir dir;
    demo::Roots roots;
    std::optional<demo::DesktopRun> desktop;  // made once the roots are named
};

// The import as the program makes it (the Start New Project form's NDF route)
// from `program`, then the export itself (the imported steps are not finished,
// so Export and Compile does not open); the exported program's folder.
fs::path importedAndExported(const fs::path& program) {
    const std::string panel = mdlNDFLoad::readNormalizedLines(program / "DIR_ID.DAT", false).at(0);
    ProjectCommands& commands = ProjectCommands::current();
    EXPECT_TRUE(commands.ImportNDFThroughVIRDEX(program.string() + "/"));
    EXPECT_TRUE(commands.loadNewProject(demo::kDemoProject, "K7R Panel Program (NDFs)"));
    EXPECT_TRUE(commands.readNdfDirectories(panel, program.string() + "/"));
    mdlMain::finishNewProjectLoad();
    std::string folder = mdlMain::g_strNdfRoot;
    EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    return folder;
}

TEST_F(DemoRoundTrip, TheDemosProgramImportedAndExportedAgainGivesTheSameFiles) {
    const fs::path first = demosProgram("first");
    ASSERT_FALSE(first.empty());
    const fs::path second = importedAndExported(first);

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

// Each ORB2 slice order of algslice.ndf given the slice tokens `order`, as
// another program may write it: the algorithms the demo runs on every slice on
// the slices `every` lists, those of its last slice on `last`; the trailer made anew.
void slicesIn(const fs::path& file, const std::string& order, const std::string& every, const std::string& last) {
    std::vector<std::string> lines;
    for (std::string line : mdlNDFLoad::readNormalizedLines(file, false)) {
        if (line.starts_with(".CHECKSUM") || line.empty()) continue;
        if (line.starts_with(".SLICE_ORDER: ORB2 ")) {
            line = line.substr(0, line.find(" (Top)")) + " " + order;
        } else if (line.starts_with("@ORB2 ")) {
            const size_t slices = line.find(' ', line.find("ORB2_"));
            line = line.substr(0, slices) + " " + (line.substr(slices) == " 3" ? last : every);
        }
        lines.push_back(line);
    }
    mdlCheckSum::resetChecksum();
    NdfOutputFile out(file);
    for (const std::string& line : lines) mdlCheckSum::printLine(out, line);
    mdlCheckSum::printChecksumLine(out);
    out.commit();
}

// Six slices, the demo's three heights and three more between them, every slice running the demo's algorithms.
void sixSlicesIn(const fs::path& file) {
    slicesIn(file, "(Top) Top+5 Top+10 Top+12.5 Top+20 Top+25", "1 2 3 4 5 6", "6");
}

// The ORB2 lines of an exported algslice.ndf, blanks made single and upper-cased.
std::vector<std::string> orb2Lines(const fs::path& file) {
    std::vector<std::string> out;
    for (std::string line : mdlNDFLoad::readNormalizedLines(file, false)) {
        mdlNDFLoad::normalizeWhitespace(line, true);
        if (line.starts_with(".SLICE_ORDER: ORB2 ") || line.starts_with("@ORB2 ")) out.push_back(line);
    }
    return out;
}

// The compiled program of the current export, the first instance drawn with
// the demo's plants and inspected.
demo::InspectionOutcome compiledAndInspected(const fs::path& work, const demo::Roots& roots) {
    const fs::path rtf = work / "rtf";
    compat::ProcessOptions quiet;
    quiet.captureOutput = true;
    const compat::ProcessResult compiled = compat::runProcess(
        BOARDCOMP_PROGRAM, {demo::kDemoProject, "-n" + mdlMain::g_strNdfRoot, "-r" + rtf.string()}, quiet);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
    demo::InstanceInspection run;
    run.relRoot = roots.rel;
    run.rtfRoot = rtf;
    run.ndfRoot = mdlMain::g_strNdfRoot;
    run.program = demo::kDemoProject;
    run.key = boardcomp::readNdfProgram(run.ndfRoot.string(), demo::kDemoProject).instances.at(0).key;
    run.plants = twtest::sourceDir() / "examples/demo/plants.txt";
    run.work = work / "inspect";
    fs::create_directories(run.work);
    const demo::InspectionOutcome o =
        demo::inspectInstance({XRAYSYNTH_PROGRAM, VEXARHOST_PROGRAM, RESSUMMARY_PROGRAM}, run);
    EXPECT_FALSE(o.criticalError) << compat::readFileBytes(run.work / "transcript.txt");
    return o;
}

// The demo's program with six slices to each ORB2 subtype, imported: the
// project keeps five, ORB2's tests of the last slice on the fifth, and says
// what it left out; the program exported and compiled from it finds every
// defect the demo plants, and calls nothing else.
TEST_F(DemoRoundTrip, ASixSliceProgramImportedKeepsItsLastSliceTestsAndFindsEveryPlantedDefect) {
    const fs::path six = demosProgram("six");
    ASSERT_FALSE(six.empty());
    sixSlicesIn(six / "algslice.ndf");
    desktop->ui().clearRecords();
    importedAndExported(six);

    std::vector<std::string> told;
    for (const auto& m : desktop->ui().messages())
        if (m.title == "Slice orders of more than five slices") told.push_back(m.text);
    ASSERT_EQ(told.size(), 1u);
    for (const char* subtype : {"BGA64P40<A>", "BGA36P50<A>"})
        EXPECT_NE(told[0].find(std::string("ORB2 subtype ") + subtype +
                               ", slices left out: TOP+25 (LOCATOR, SHORT, SPC, VOIDING); OPEN, INSUFFICIENT, SHAPE, "
                               "MISALIGNMENT, EXCESS now on TOP+20\r\n"),
                  std::string::npos)
            << told[0];
    const auto& families = *gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber))
                                ->colAlgSliceFamilies();
    int subtypes = 0;
    for (const auto& subtype : *families.Item("ORB2")->colAlgSliceSubtypes()) {
        SCOPED_TRACE(subtype->strName);
        ++subtypes;
        const auto& slices = *subtype->colAlgSliceSlices();
        ASSERT_EQ(slices.Count(), 5);
        for (int32_t i = 1; i <= 5; ++i) {
            std::string names;
            for (const auto& a : *slices.Item(i)->colAlgSliceAlgNames()) names += " " + a->strName;
            EXPECT_EQ(names, i < 5 ? " LOCATOR SHORT SPC VOIDING"
                                   : " LOCATOR SHORT SPC VOIDING OPEN INSUFFICIENT SHAPE MISALIGNMENT EXCESS")
                << slices.Item(i)->strName;
        }
    }
    EXPECT_EQ(subtypes, 2);

    // Compiled as Export and Compile runs the compiler, then the first instance drawn with the demo's plants.
    const demo::InspectionOutcome o = compiledAndInspected(dir.path(), roots);
    EXPECT_EQ(o.planted, 4) << o.summary;
    EXPECT_EQ(o.found, 4) << o.summary;
    EXPECT_EQ(o.falseCalls, 0) << o.summary;
}

// An ORB2 slice order with empty slices, and what of it the export writes.
struct EmptySlices {
    const char* order;
    const char* every;  // the slices the demo's every-slice algorithms run on
    const char* last;
    std::vector<const char*> kept;  // as the export writes them
};

void PrintTo(const EmptySlices& c, std::ostream* os) { *os << c.order; }

class DemoEmptySlices : public DemoRoundTrip, public ::testing::WithParamInterface<EmptySlices> {};

// The demo's program with an empty slice in each ORB2 slice order (the first,
// one in the middle, the next to last, two of eight), imported: every slice
// that runs an algorithm is kept, with its algorithms, its height and the pad
// slice, in the project and in the program exported from it; compiled and
// inspected, it finds every defect the demo plants, and calls nothing else.
TEST_P(DemoEmptySlices, ImportedKeepEveryOtherSliceAndFindEveryPlantedDefect) {
    const EmptySlices& c = GetParam();
    const fs::path program = demosProgram("empty");
    ASSERT_FALSE(program.empty());
    slicesIn(program / "algslice.ndf", c.order, c.every, c.last);
    const fs::path exported = importedAndExported(program);

    const auto& families = *gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber))
                                ->colAlgSliceFamilies();
    const int32_t count = static_cast<int32_t>(c.kept.size());
    int subtypes = 0;
    for (const auto& subtype : *families.Item("ORB2")->colAlgSliceSubtypes()) {
        SCOPED_TRACE(subtype->strName);
        ++subtypes;
        const auto& slices = *subtype->colAlgSliceSlices();
        ASSERT_EQ(slices.Count(), count);
        for (int32_t i = 1; i <= count; ++i) {
            EXPECT_EQ(slices.KeyAt(i), "SLICE" + std::to_string(i));
            std::set<std::string> names;
            for (const auto& a : *slices.Item(i)->colAlgSliceAlgNames()) names.insert(a->strName);
            std::set<std::string> expected = {"LOCATOR", "SHORT", "SPC", "VOIDING"};
            if (i == count) expected.insert({"OPEN", "INSUFFICIENT", "SHAPE", "MISALIGNMENT", "EXCESS"});
            EXPECT_EQ(names, expected) << slices.Item(i)->strName;
        }
        EXPECT_EQ(subtype->lngPadSlice, 1);
    }
    EXPECT_EQ(subtypes, 2);

    // The export's slice orders: the kept heights, each algorithm on its slices.
    std::string order, every;
    const std::string last = std::to_string(count);
    for (const char* k : c.kept) order += std::string(" ") + k;
    for (int32_t i = 1; i <= count; ++i) every += (i > 1 ? " " : "") + std::to_string(i);
    int orders = 0;
    for (const std::string& line : orb2Lines(exported / "algslice.ndf")) {
        if (line.starts_with(".SLICE_ORDER: ")) {
            ++orders;
            EXPECT_TRUE(line.ends_with(order)) << line;
            continue;
        }
        const std::string slices = line.substr(line.find(' ', line.find("ORB2_")) + 1);
        bool lastOnly = false;
        for (const char* a : {"_OPEN ", "_INSUFFICIENT ", "_SHAPE ", "_MISALIGNMENT ", "_EXCESS "})
            lastOnly = lastOnly || line.find(a) != std::string::npos;
        EXPECT_EQ(slices, lastOnly ? last : every) << line;
    }
    EXPECT_EQ(orders, 2);

    const demo::InspectionOutcome o = compiledAndInspected(dir.path(), roots);
    EXPECT_EQ(o.planted, 4) << o.summary;
    EXPECT_EQ(o.found, 4) << o.summary;
    EXPECT_EQ(o.falseCalls, 0) << o.summary;
}

INSTANTIATE_TEST_SUITE_P(
    EmptyFirstMiddleNextToLast, DemoEmptySlices,
    ::testing::Values(EmptySlices{"(Top) Top+5 Top+12.5 Top+25", "1 3 4", "4", {"(TOP)", "TOP+12.5", "TOP+25"}},
                      EmptySlices{"Top+5 (Top) Top+12.5 Top+25", "2 3 4", "4", {"(TOP)", "TOP+12.5", "TOP+25"}},
                      EmptySlices{"(Top) Top+12.5 Top+20 Top+25", "1 2 4", "4", {"(TOP)", "TOP+12.5", "TOP+25"}},
                      EmptySlices{"(Top) Top+2 Top+4 Top+5 Top+10 Top+12.5 Top+20 Top+25", "1 4 5 6 7 8", "8",
                                  {"(TOP)", "TOP+5", "TOP+10", "TOP+12.5", "TOP+20"}}));

}  // namespace

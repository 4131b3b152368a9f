// demorun: the demo board from CAD data to an inspection result, with the
// desktop program driven without a screen.
//
//   demorun <work folder> [--no-inspect | --desktop]
//
// Below the work folder (new, or made by an earlier run and emptied) it makes
// the program's roots, starts the desktop program with a scripted user
// interface, starts a new project from the sample's .VX file, sets the project
// options and defines the panel through their steps, runs Auto Step over the
// stand-ins of the steps not built yet, exports and compiles the
// panel program with the real board compiler and saves the project; then it
// inspects each compiled board instance (the planted defects on the first, a
// clean second) and prints the summaries; last it opens the saved project
// again, exports it again and compares the two panel programs. Exit 0 when
// every stage did what it should, else 1 after a line naming the stage that
// failed. With --desktop the inspection is left out and, when every stage
// passed, the desktop program is started in the same roots on the saved
// project; roots an earlier run made and saved the project in are kept and
// the program started in them again.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DemoDesktop.h"
#include "DemoInspect.h"
#include "DemoPaths.h"
#include "DemoSteps.h"
#include "app/mdlMainHashName.h"
#include "model/clsBoard.h"
#include "compat/Text.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPanels.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "runtimefiles/BoardRecord.h"
#include "ui/ScriptedUi.h"

namespace fs = std::filesystem;

namespace {

using demo::kDemoProject;
using demo::StageFailed;

void say(const std::string& text) { std::cout << "demorun: " << text << "\n" << std::flush; }

// The instance keys of the compiled panel, in board-number order, each with its folder checked.
std::vector<std::string> compiledInstances(const demo::Roots& r) {
    const fs::path panel = r.rtf / mdlMain::getHashName(kDemoProject, 8);
    const fs::path boardFile = panel / "BOARD.RTF";
    std::ifstream in(boardFile, std::ios::binary);
    if (!in) throw StageFailed{"Compile: " + boardFile.string() + " is missing"};
    std::vector<std::string> keys;
    BoardRecord rec;
    while (in.read(reinterpret_cast<char*>(&rec), sizeof rec)) {
        const std::string key(rec.firstName, strnlen(rec.firstName, sizeof rec.firstName));
        const fs::path folder = panel / mdlMain::getHashName(key, 8);
        if (!fs::exists(folder / "ALGO_CFG.RTF"))
            throw StageFailed{"Compile: the folder " + folder.string() + " of board " + key + " holds no ALGO_CFG.RTF"};
        keys.push_back(key);
    }
    if (keys.size() != 2)
        throw StageFailed{"Compile: " + boardFile.string() + " holds " + std::to_string(keys.size()) + " boards, not 2"};
    return keys;
}

// The components the compiler must leave out: those of a family whose slice
// family on the panel has no slices (the release's defaults give ORB2 its slices).
std::set<std::string> withoutSlices() {
    std::set<std::string> families, out;
    const auto panel = gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber));
    if (panel->colAlgSliceFamilies())
        for (const auto& f : *panel->colAlgSliceFamilies())
            for (const auto& s : *f->colAlgSliceSubtypes())
                if (s->colAlgSliceSlices() && s->colAlgSliceSlices()->Count() > 0)
                    families.insert(compat::upperCase(f->strName));
    for (const auto& b : *gProject->colBoards())
        for (const auto& c : *b->colComponents())
            if (!families.count(compat::upperCase(c->strFamily))) out.insert(c->strReferenceName);
    return out;
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
    return text.empty() ? "none" : text;
}

// Inspects both instances and checks their summaries; true when both are as expected.
bool inspect(const demo::Roots& r, const std::vector<std::string>& keys, const std::set<std::string>& leftOut) {
    const demo::DemoTools tools{DEMO_XRAYSYNTH, DEMO_VEXARHOST, DEMO_RESSUMMARY};
    bool ok = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        demo::InstanceInspection run;
        run.relRoot = r.rel;
        run.rtfRoot = r.rtf;
        run.ndfRoot = r.ndf;
        run.program = kDemoProject;
        run.key = keys[i];
        if (i == 0) run.plants = fs::path(DEMO_EXAMPLES) / "plants.txt";
        run.work = r.inspect / ("board" + std::to_string(i + 1));
        fs::create_directories(run.work);
        demo::InspectionOutcome out;
        try {
            out = demo::inspectInstance(tools, run);
        } catch (const std::exception& e) {
            throw StageFailed{"Inspection of board " + keys[i] + ": " + e.what()};
        }
        std::cout << out.summary << (out.summary.empty() || out.summary.back() == '\n' ? "" : "\n");
        // The summary must be of the board inspected: its name and number.
        const std::string header = "board " + keys[i] + " (number " + std::to_string(i + 1) + ")";
        const std::string first = out.summary.substr(0, out.summary.find('\n'));
        if (first != header) {
            say("board " + keys[i] + ": the summary begins \"" + first + "\", not \"" + header + "\"");
            ok = false;
        }
        const int planted = i == 0 ? 4 : 0;
        const bool expected =
            out.planted == planted && out.found == planted && out.falseCalls == 0 && !out.criticalError;
        if (!expected) {
            say("board " + keys[i] + ": expected planted " + std::to_string(planted) + ", found " +
                std::to_string(planted) + ", false calls 0 and no critical error; got planted " +
                std::to_string(out.planted) + ", found " + std::to_string(out.found) + ", false calls " +
                std::to_string(out.falseCalls) + (out.criticalError ? " and a critical error" : ""));
            ok = false;
        }
        const std::set<std::string> got(out.leftOut.begin(), out.leftOut.end());
        if (got != leftOut) {
            say("board " + keys[i] + ": expected the components left out " + joined(leftOut) + ", got " + joined(got));
            ok = false;
        }
    }
    return ok;
}

int usage() {
    std::cerr << "usage: demorun <work folder> [--no-inspect | --desktop]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool inspectBoards = true, startDesktop = false;
    if (args.size() == 2 && (args[1] == "--no-inspect" || args[1] == "--desktop")) {
        inspectBoards = false;
        startDesktop = args[1] == "--desktop";
    } else if (args.size() != 1) {
        return usage();
    }
    if (args[0].empty() || args[0].starts_with("-")) return usage();

    const fs::path examples = DEMO_EXAMPLES;
    int status = 1;
    // Starting the program again keeps the roots and what the user saved in them.
    const std::optional<demo::Roots> kept = startDesktop ? demo::madeRoots(args[0]) : std::nullopt;
    if (kept) {
        demo::setEnvironment(*kept);
        say("the roots below " + kept->work.string() + " are kept from an earlier run (remove the folder for new ones)");
        status = 0;
    } else try {
        const demo::Roots roots = demo::makeRoots(
            args[0], {DEMO_ORB2_PLUGIN, DEMO_BOARDCOMP, DEMO_IMAGES, examples / "DemoBoard.thresholds", DEMO_MKPKGLIB,
                      examples / "DemoBoard.library", DEMO_SLICE_DEFAULTS,
                      DEMO_MESHTRIANGULATOR});
        demo::setEnvironment(roots);
        say("roots below " + roots.work.string());
        const fs::path vx = roots.work / "cad" / "DemoBoard.VX";
        fs::copy_file(examples / "DemoBoard.VX", vx);

        demo::describeEngine(DEMO_VEXARHOST, roots);
        say("the engine described its families in " + (roots.rel / "voz").string());
        demo::DesktopRun desktop;
        for (const std::string& name : desktop.standIns()) say("stand-in for " + name);
        desktop.startUp();
        desktop.startNewProject(vx);
        say("project " + std::string(kDemoProject) + " made from " + vx.string());
        // The threshold file from the folder where the program keeps threshold files.
        desktop.setProjectOptions(roots.work / "thresholds" / "DemoBoard.thresholds");
        say("project options set: " + gProject->strMachineSeries + " " + gProject->strModel + ", thresholds of " +
            gProject->strDefaultThresholdFile);
        desktop.definePanel();
        say("Define Panel: a 4 x 3 inch panel with two instances of the board");
        desktop.assignPackages(roots.work / "PackageLibrary/PackageLibrary.mdb");
        say("packages assigned from the library " + (roots.work / "PackageLibrary/PackageLibrary.mdb").string());
        desktop.autoStep();
        say("Auto Step finished every step of every board");
        desktop.exportAndCompile();
        say("exported to " + roots.ndf.string() + " and compiled to " + roots.rtf.string());
        const auto exported = demo::panelProgramFiles(roots.panelProgram());
        // Kept for a look when the second export differs.
        fs::copy(roots.panelProgram(), roots.work / "first-export", fs::copy_options::recursive);
        say("saved " + desktop.save(roots).string());
        const std::set<std::string> leftOut = withoutSlices();
        const std::vector<std::string> keys = compiledInstances(roots);
        for (const std::string& k : keys) say("compiled board " + k);
        bool inspected = true;
        if (!inspectBoards) {
            say("inspection left out (" + args[1] + ")");
        } else if (inspect(roots, keys, leftOut)) {
            say("both boards inspected as expected");
        } else {
            say("the inspection results are not as expected");
            inspected = false;
        }

        // The saved project opened again and exported again gives the same panel program.
        desktop.reopen(roots);
        say("opened " + (roots.panels / kDemoProject).string() + " again");
        desktop.exportAndCompile();
        const std::string changes = demo::differences(demo::withoutExportRecord(exported),
                                                      demo::withoutExportRecord(demo::panelProgramFiles(roots.panelProgram())));
        if (!changes.empty())
            throw StageFailed{"Export of the reopened project: the panel program differs from the first export (" +
                              (roots.work / "first-export").string() + "):" + changes};
        say("the reopened project exported the same panel program (" + std::to_string(exported.size()) + " files)");
        if (inspected) status = 0;
    } catch (const StageFailed& f) {
        say("FAILED: " + f.text);
    } catch (const ui::ScriptedUi::ProgramEnded& e) {
        say("FAILED: the program ended with status " + std::to_string(e.status));
    } catch (const std::exception& e) {
        say(std::string("FAILED: ") + e.what());
    }
    if (status == 0 && startDesktop) {
        // The program in the roots' environment, asked by its command line to open the saved project.
        const std::string panel = "/P\"" + std::string(kDemoProject) + "\"";
        say("starting " + std::string(DEMO_TRACEWISE) + " " + panel);
        char* const programArgs[] = {const_cast<char*>("tracewise"), const_cast<char*>(panel.c_str()), nullptr};
        ::execv(DEMO_TRACEWISE, programArgs);
        say(std::string("FAILED: could not start ") + DEMO_TRACEWISE + ": " + std::strerror(errno));
        status = 1;
    }
    return status;
}

// The project lifecycle on the large board (5,000 components, 100,000 pins),
// saved as a project with a panel program whose trailers hold, under the
// scripted user interface. Each command is timed against its parts alone in
// the same run. Goals: (a) OpenTracewiseProject at most 1.2 times the CAD load
// with GetFiles, the project-file read and the checksum check together; (b)
// correctIllegalNamesInProject with one name in ten to correct at most twice a
// plain walk reading the same names through the same members; (c) saveProject
// at most 1.1 times writeProjectFile and the viewer's save together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LargeImportedBoard.h"
#include "app/clsPlexora.h"
#include "app/clsXMLErrorHandler.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "shell/main/mdlMainStartup.h"
#include "compat/Environment.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/mdlMainNewProject.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlPackageChecksum.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadNames.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlSaveLoad.h"
#include "saxxml/SaxReader.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace fs = std::filesystem;

namespace {

void writeNdf(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    mdlCheckSum::resetChecksum();
    compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& w) {
        for (const std::string& l : lines) {
            mdlCheckSum::addLineToChecksum(l);
            w.writeLine(l);
        }
        w.writeLine("");
        w.writeLine(".CHECKSUM: " + mdlCheckSum::computeChecksum());
    });
}

// The program started on a release tree of its own, with the large board
// saved as the project LARGE and its panel program beside it.
struct World {
    fs::path root = LargeImportedBoard::releaseTree("lifecycle_bench");
    compat::ScopedEnvironment env{LargeImportedBoard::environmentOf(root), compat::ScopedEnvironment::Others::Unset};
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    fs::path folder, ndf, namesFile;
    std::vector<fs::path> ndfFiles;

    World() {
        LargeImportedBoard::startWithLargeProject(ui, vx, root);
        mdlSaveLoad::saveProject();
        folder = root / "PANELS/LARGE";
        ndf = root / "NDF" / mdlMain::getHashName("LARGE", 8);
        writePanelProgram();

        // One insert and one geometry name in ten needs a correction.
        vx->loadFile("", false);
        vxgenBoards::large(*vx);
        auto& doc = vx->document();
        int n = 0;
        for (const auto& g : doc.geometries)
            if (g && n++ % 10 == 0) g->name = "X-" + g->name;
        n = 0;
        for (const auto& g : doc.geometries)
            if (g)
                for (const auto& e : g->entities)
                    if (e && e->isInsert() && !e->name.empty() && n++ % 10 == 0) doc.renameInsert(*e, e->name + ".1");
        namesFile = root / "names.VX";
        vx->saveFile(namesFile.string());
        ui.clearRecords();
    }

    void writePanelProgram() {
        writeNdf(ndf / "project.tracewise", {".PROJECT: LARGE"});
        std::vector<std::string> components, pins;
        for (int k = 1; k <= 5000; ++k) components.push_back("@U" + std::to_string(k) + " LP_U" + std::to_string(k) + " 0 0 0 TRUE");
        for (int k = 1; k <= 100000; ++k) pins.push_back("@U" + std::to_string(1 + k / 20) + " " + std::to_string(k % 20 + 1) + " 1.5 2.5 10 30 0");
        writeNdf(ndf / "panel.ndf", {"# panel", ".UNIT: MILS"});
        writeNdf(ndf / "SIDEA1/componen.ndf", components);
        writeNdf(ndf / "SIDEA1/pins.ndf", pins);
        for (const auto& e : fs::recursive_directory_iterator(ndf))
            if (e.is_regular_file() && e.path().extension() == ".ndf") ndfFiles.push_back(e.path());
    }
    ~World() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

World& world() {
    static World w;
    return w;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Times a command and its baseline alternately (the machine's load falls on
// both alike), the one that goes first swapped every round (what runs after
// the other's preparation and clean-up counts against both alike), and
// reports each one's mean and their ratio.
template <class Command, class Baseline, class Prepare>
void compare(benchmark::State& state, Command&& command, Baseline&& baseline, Prepare&& prepare) {
    double commandMs = 0, baselineMs = 0;
    bool commandFirst = true;
    const auto timed = [&](auto& run, double& ms) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto t = Clock::now();
        run();
        ms += msSince(t);
    };
    for (auto _ : state) {
        if (commandFirst) {
            timed(command, commandMs);
            timed(baseline, baselineMs);
        } else {
            timed(baseline, baselineMs);
            timed(command, commandMs);
        }
        commandFirst = !commandFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["command_ms"] = commandMs / n;
    state.counters["baseline_ms"] = baselineMs / n;
    state.counters["ratio"] = commandMs / baselineMs;
}

// (a) The open against the CAD load with GetFiles, the project-file read and the checksum check.
void BM_OpenAgainstItsParts(benchmark::State& state) {
    World& w = world();
    compare(
        state,
        [&] {
            if (!mdlSaveLoad::OpenTracewiseProject(w.folder.string())) state.SkipWithError("the project did not open");
        },
        [&] {
            gProject = mdlMain::newProjectFromValues({});
            gProject->LoadVXFile((w.folder / "LARGE.VX").string());
            gProject->GetFiles();
            saxxml::SaxReader reader;
            reader.setContentHandler(std::make_shared<clsXMLProject>());
            reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
            reader.parseFile(w.folder / "LARGE.k7r");
            for (const fs::path& f : w.ndfFiles) benchmark::DoNotOptimize(mdlPackage::verifyFileChecksum(f.string()));
        },
        [&] { w.ui.clearRecords(); });
    mdlSaveLoad::OpenTracewiseProject(w.folder.string());
}
BENCHMARK(BM_OpenAgainstItsParts)->Unit(benchmark::kMillisecond)->Iterations(5);

// (b) The name correction against a walk reading the same names through the same members.
void BM_CorrectNamesAgainstAPlainWalk(benchmark::State& state) {
    World& w = world();
    vxeditor::VxControl& vx = *w.vx;
    const auto saved = gProject;
    compare(
        state, [&] { mdlSaveLoad::correctIllegalNamesInProject(); },
        [&] {
            std::size_t length = 0;
            std::vector<int32_t> files;
            vx.listFiles(files);
            for (int32_t f : files) {
                std::string name;
                int16_t a = 0, b = 0, c = 0, d = 0, e = 0, geom = 0;
                float x = 0, y = 0, s = 0, r = 0;
                vx.getFile(f, name, a, b, c, d, x, y, s, r, e, geom);
                length += name.size();
                std::vector<int32_t> entities;
                vx.listEntities(geom, entities);
                for (int32_t p : entities) {
                    int16_t inserted = 0, mirror = 0, type = 0;
                    std::string insertName;
                    if (vx.getInsert(geom, p, inserted, x, y, s, r, mirror, type, insertName) == 0)
                        length += insertName.size();
                }
            }
            for (int16_t g = 1;; ++g) {
                std::string name;
                int16_t type = 0, kind = 0;
                if (vx.getGeometryHeader(g, name, type, kind) == -8) break;
                length += name.size();
            }
            benchmark::DoNotOptimize(length);
        },
        // As in the new-project sequence: the data loaded, the viewer's drawing off.
        [&] {
            vx.loadFile(w.namesFile.string(), false);
            vx.setDrawing(false);
        });
    gProject = saved;
}
BENCHMARK(BM_CorrectNamesAgainstAPlainWalk)->Unit(benchmark::kMillisecond)->Iterations(60);

// (c) Save against the project-file writer and the viewer's save.
void BM_SaveAgainstItsWriters(benchmark::State& state) {
    World& w = world();
    if (!mdlSaveLoad::OpenTracewiseProject(w.folder.string())) state.SkipWithError("the project did not open");
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    const std::string k7r = (w.root / "plain.k7r").string(), vxFile = (w.root / "plain.VX").string();
    compare(
        state, [&] { mdlSaveLoad::saveProject(); },
        [&] {
            ProjectFileWriteResult result;
            mdlSaveLoad::writeProjectFile(k7r, result);
            w.vx->saveFile(vxFile);
        },
        [&] { w.ui.clearRecords(); });
}
BENCHMARK(BM_SaveAgainstItsWriters)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// readNdfDirectories over the program the large board's export writes (5,000
// components, 100,000 pins), into the project as its converted CAD data would
// give it, against reading the same files with the same line routines plus
// one pass writing the fields the reader sets on components and subtype pins.
// Target: the reader at most 4 times the baseline.
//
// The converter's Import over the same program against reading the files it
// reads with the same line routines plus as many geometry, insert and
// attribute calls on a CAD document as the import makes. Target: at most 3
// times the baseline.
//
// The whole road on a started program of its own release tree: the
// conversion (ImportNDFThroughVIRDEX), the new project from TempNDF.VX
// (loadNewProject) and readNdfDirectories. Target: under 2 s; the reader's
// share is reported (readSeconds), with its ratio to the baseline of
// BM_ReadFilesAndSetFields timed in the same round (read_over_baseline).
// This is the reader on the project it meets in use: BM_ReadNdfDirectories's
// project is the export's own, without the components the split packages
// become, so the records of those fail their check and are logged one by one.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CollidingNames.h"
#include "ExtraComponents.h"
#include "LargeImportedBoard.h"
#include "NdfLargeExport.h"
#include "ndf/RecordingNdfFeedback.h"
#include "project/mdlNDFLoadConvert.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/vxeditorInstance.h"
#include "compat/Environment.h"
#include <chrono>
#include "app/clsPlexora.h"
#include "ndftovx/NdfToVx.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxDocumentBuilder.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionZones.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "ndfcheck/NdfRecordFile.h"
#include "ndf/NdfLoadContext.h"
#include "ndf/NullNdfFeedback.h"
#include "project/mdlNDFLoadImport.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace fs = std::filesystem;

namespace {

struct LargeImport : NdfLargeProject::LargeExport {
    std::string folder;
    std::vector<std::pair<std::string, std::string>> mapping;  // board name, side pair
    bool exported = false;

    LargeImport() : NdfLargeProject::LargeExport("tw-ndf-import-bench") {
        if (!g_clsPlexora) g_clsPlexora = std::make_shared<clsPlexora>();
        exported = run(&folder);
        if (!exported) return;
        for (const std::string& line : mdlNDFLoad::readNormalizedLines(fs::path(folder) / "project.tracewise", false)) {
            if (!line.starts_with(".BoardNameMapping: ")) continue;
            const std::string rest = line.substr(19);
            const size_t blank = rest.find(' ');
            if (blank != std::string::npos) mapping.emplace_back(rest.substr(0, blank), rest.substr(blank + 1));
        }
        clsPanel& panel = *gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber));
        auto renamed = std::make_shared<colBoardInstances>();
        int n = 0;
        for (const auto& i : *panel.colBoardInstances()) {
            const std::string key = "Board_" + std::to_string(++n);
            auto copy = renamed->Add(key, i->lngBoardId, i->intGeometrynumber, i->sglX, i->sglY, i->sglRotation,
                                     i->intMirror, key);
            copy->strPipSensor = i->strPipSensor;
        }
        panel.colBoardInstances(renamed);
    }

    // The boards named by their side pairs, what the reader adds emptied.
    void convert() const {
        for (const auto& board : *gProject->colBoards()) {
            for (const auto& [name, sides] : mapping)
                if (board->strName == name || board->strName == sides) board->strName = sides;
            board->colExclusionZones(std::make_shared<colExclusionZones>());
            board->colAlignmentGroups(std::make_shared<colAlignmentGroups>());
            board->clsBoardThicknessPoints(nullptr);
        }
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }
};

// The program started on a release tree of its own (before the export sets its folders).
struct Started {
    std::filesystem::path root = LargeImportedBoard::releaseTree("ndf_import_bench_started");
    compat::ScopedEnvironment env{LargeImportedBoard::environmentOf(root), compat::ScopedEnvironment::Others::Unset};
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();

    Started() { LargeImportedBoard::startProgram(ui, vx); }
    ~Started() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Started& started() {
    static Started s;
    return s;
}

LargeImport& large() {
    started();
    static LargeImport l;
    return l;
}

void BM_ReadNdfDirectories(benchmark::State& state) {
    LargeImport& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    NullNdfFeedback feedback;
    for (auto _ : state) {
        state.PauseTiming();
        l.convert();
        state.ResumeTiming();
        if (!mdlNDFLoad::readNdfDirectories(gProject->strName, l.folder, feedback, mdlNDFLoad::NdfLoadServices{}))
            state.SkipWithError("the reader failed");
    }
}
BENCHMARK(BM_ReadNdfDirectories)->Unit(benchmark::kMillisecond);

// The unavoidable part: every file's lines normalised and cleaned, and one
// pass setting the fields the reader sets on every component and subtype pin.
size_t readFilesAndSetFields(const std::vector<fs::path>& files) {
    size_t fields = 0;
    for (const fs::path& f : files)
        for (const std::string& line : mdlNDFLoad::readNormalizedLines(f, true)) {
            std::string cleaned;
            fields += mdlNDFLoad::cleanRecordLine(line, 5, "#", " ", "0", cleaned) ? cleaned.size() : 0;
        }
    for (const auto& board : *gProject->colBoards())
        for (const auto& c : *board->colComponents()) {
            if (c->colAttributes()->Exists("k7r_test_status"))
                c->colAttributes()->Item("k7r_test_status")->strValue("Tested");
            c->blnSMD = !c->blnSMD;
            c->strPackageName = std::string(c->strPackageName);
            for (const auto& p : *c->colSubtypePins()) {
                p->strFamily = std::string(p->strFamily);
                p->strSubtype = std::string(p->strSubtype);
                p->dblAbsXLoc += 0.0;
                p->dblAbsYLoc += 0.0;
                p->blnTop = !p->blnTop;
            }
        }
    return fields;
}

void BM_ReadFilesAndSetFields(benchmark::State& state) {
    LargeImport& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    const std::vector<fs::path> files = l.files();
    for (auto _ : state) benchmark::DoNotOptimize(readFilesAndSetFields(files));
}
BENCHMARK(BM_ReadFilesAndSetFields)->Unit(benchmark::kMillisecond);

// What Import makes: geometries, inserts and attributes of its document.
struct DocumentCounts {
    size_t geometries = 0, inserts = 0, attributes = 0;
};

DocumentCounts countsOf(const vxeditor::VxDocument& doc) {
    DocumentCounts n;
    for (const auto& g : doc.geometries) {
        if (!g) continue;
        ++n.geometries;
        for (const auto& e : g->entities) {
            if (!e || !e->isInsert()) continue;
            ++n.inserts;
            n.attributes += e->attributes.size();
        }
    }
    return n;
}

void BM_Import(benchmark::State& state) {
    LargeImport& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    for (auto _ : state) {
        ndftovx::Application app;
        std::string folder = l.folder + "/";
        if (app.Import(44, folder, "") < 0) state.SkipWithError(app.lastMessage().c_str());
        benchmark::DoNotOptimize(app.document());
    }
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

void importWith(benchmark::State& state, const std::vector<std::string>& names) {
    LargeImport& l = large();
    const fs::path folder = l.root / "extra" / fs::path(l.folder).filename();
    if (!l.exported || !bench::withExtraComponents(l.folder, folder, names)) {
        state.SkipWithError("the export failed");
        return;
    }
    for (auto _ : state) {
        ndftovx::Application app;
        std::string path = folder.string() + "/";
        if (app.Import(44, path, "") < 0) {
            state.SkipWithError(app.lastMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(app.document());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(names.size()));
}

void BM_ImportCraftedNames(benchmark::State& state) {
    if (!bench::collideHere(bench::collidingNames(2, 7, 5))) state.SetLabel("names do not collide in this library");
    importWith(state, bench::collidingNames(static_cast<std::size_t>(state.range(0)), 7, 5));
}
void BM_ImportRandomNames(benchmark::State& state) {
    importWith(state, bench::randomNames(static_cast<std::size_t>(state.range(0)), 112));
}
BENCHMARK(BM_ImportCraftedNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRandomNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The files Import reads: the panel's and each side folder's.
std::vector<fs::path> importFiles(const std::string& folder) {
    std::vector<fs::path> out;
    for (const char* name : {"panel.ndf", "landpat.ndf", "padgeom.ndf", "package.ndf"})
        if (const fs::path f = mdlNDFLoad::findProgramFile(folder, name); !f.empty()) out.push_back(f);
    for (const fs::path& side : mdlNDFLoad::programEntries(folder, true))
        for (const char* name : {"board.ndf", "componen.ndf", "pins.ndf"})
            if (const fs::path f = mdlNDFLoad::findProgramFile(side, name); !f.empty()) out.push_back(f);
    return out;
}

// The unavoidable part of Import: its files read record by record into fields,
// and as many geometries, inserts and attributes made on a document.
void BM_ReadFilesAndMakeDocument(benchmark::State& state) {
    LargeImport& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    DocumentCounts counts;
    {
        ndftovx::Application app;
        std::string folder = l.folder + "/";
        if (app.Import(44, folder, "") < 0 || !app.document()) {
            state.SkipWithError("the import failed");
            return;
        }
        counts = countsOf(*app.document());
    }
    const std::vector<fs::path> files = importFiles(l.folder);
    for (auto _ : state) {
        size_t fields = 0;
        for (const fs::path& f : files) {
            ndfcheck::NdfRecordFile file(f);
            ndfcheck::NdfLine line;
            while (file.nextRecord(line, ".")) fields += ndfcheck::splitFields(line.text).size();
        }
        vxeditor::VxControl vx;
        vxeditor::VxDocumentBuilder b(vx);
        int16_t keyword = 0;
        b.check(vx.registerKeyword("K7R_PITCH", 1, 0, keyword));
        int16_t g = 0;
        for (size_t i = 0; i < counts.geometries; ++i) g = b.geometry("G" + std::to_string(i), 5);
        const int16_t target = b.geometry("TARGET", 1);
        size_t attributes = 0;
        for (size_t i = 0; i < counts.inserts; ++i) {
            const int32_t pos = b.insert(target, g, "I" + std::to_string(i), 3, double(i % 1000), double(i / 1000));
            const size_t per = (counts.attributes - attributes) / (counts.inserts - i);
            if (per == 0) continue;
            b.check(vx.setCurrentEntity(target, pos));
            for (size_t k = 0; k < per; ++k, ++attributes) b.check(vx.setAttribute(keyword, "1", 2));
        }
        benchmark::DoNotOptimize(fields);
    }
    state.counters["inserts"] = static_cast<double>(counts.inserts);
    state.counters["attributes"] = static_cast<double>(counts.attributes);
}
BENCHMARK(BM_ReadFilesAndMakeDocument)->Unit(benchmark::kMillisecond);

// The large program copied into the started program's NDF root.
struct Road {
    std::string folder, panelName;
    bool ready = false;

    explicit Road(const LargeImport& l) {
        if (!l.exported) return;
        panelName = mdlNDFLoad::readNormalizedLines(fs::path(l.folder) / "DIR_ID.DAT", false).at(0);
        const fs::path program = started().root / "NDF" / "LARGE";
        fs::create_directories(program);
        fs::copy(l.folder, program, fs::copy_options::recursive);
        folder = program.string();
        ready = true;
    }
};

void BM_WholeRoad(benchmark::State& state) {
    LargeImport& l = large();
    static Road road(l);
    vxeditor::setInstance(started().vx);
    if (!road.ready) {
        state.SkipWithError("the export failed");
        return;
    }
    const std::vector<fs::path> files = l.files();
    double readSeconds = 0, baselineSeconds = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        RecordingNdfFeedback feedback;
        std::string folder = road.folder;
        if (!mdlNDFLoad::ImportNDFThroughVIRDEX(folder, feedback)) {
            state.SkipWithError(feedback.boxes.empty() ? "the conversion failed" : feedback.boxes.back().text.c_str());
            return;
        }
        mdiPlexora::instance().CommonDialog.fileName = feedback.convertedFileName;
        if (!mdlSaveLoad::loadNewProject("LARGE", "K7R Panel Program (NDFs)") || !gProject) {
            state.SkipWithError("the new project failed");
            return;
        }
        if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().hide();
        mdlNDFLoad::resetBoardCache();  // the last round's boards go here, not in the reader's time
        const auto start = std::chrono::steady_clock::now();
        if (!mdlNDFLoad::readNdfDirectories(road.panelName, folder, feedback, mdlNDFLoad::NdfLoadServices{})) {
            state.SkipWithError(feedback.boxes.empty() ? "the reader failed" : feedback.boxes.back().text.c_str());
            return;
        }
        readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The baseline on the project the reader has just filled, the same round.
        const auto baseline = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readFilesAndSetFields(files));
        baselineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - baseline).count();
        ++runs;
        state.counters["boxes"] = static_cast<double>(feedback.boxes.size());
    }
    if (runs > 0) {
        state.counters["readSeconds"] = readSeconds / static_cast<double>(runs);
        state.counters["read_over_baseline"] = readSeconds / baselineSeconds;
    }
}
BENCHMARK(BM_WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// readNdfDirectories over the program the large board's export writes (5,000
// components, 100,000 pins), into the project as its converted CAD data would
// give it, against reading the same files with the same line routines plus
// one pass writing the fields the reader sets on components and subtype pins.
// Target: the reader at most 4 times the baseline. The conversion itself
// (Import) is not built yet and is not measured.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NdfLargeExport.h"
#include "app/clsPlexora.h"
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
#include "ndf/NullNdfFeedback.h"
#include "ndf/mdlNDFLoadImport.h"
#include "ndf/mdlNDFLoadLines.h"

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

LargeImport& large() {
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
void BM_ReadFilesAndSetFields(benchmark::State& state) {
    LargeImport& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    const std::vector<fs::path> files = l.files();
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadFilesAndSetFields)->Unit(benchmark::kMillisecond);

}  // namespace

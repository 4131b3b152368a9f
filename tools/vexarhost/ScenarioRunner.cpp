#include "ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "HostBoard.h"
#include "HostEnvironment.h"
#include "HostRuntimeFolder.h"
#include "HostServers.h"
#include "framestore/CMSProcState.h"
#include "machipc/ImgMgrServer.h"
#include "machipc/MachineServer.h"
#include "machipc/PgmFile.h"
#include "sysframe/CxLog.h"
#include "vexarlib/board/CadAccessors.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"

namespace vexarhost {
namespace {

void writeSurfaceImages(const Scenario& s, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<float> pixels(static_cast<std::size_t>(s.frameWidth) * static_cast<std::size_t>(s.frameHeight), s.imageValue);
    for (std::size_t v = 0; v < s.surfaceSlices.size(); ++v)
        PgmFile::write(folder / imageName(static_cast<int32_t>(v), s.surfaceSlices[v]),
                       s.frameWidth, s.frameHeight, pixels);
}

void setup(uint8_t (&block)[512], const int32_t (&p)[3]) {
    std::memcpy(block + 32, p, sizeof p);
}

// Waits until `views` views were reported to the machine (bounded).
bool waitForReports(MachineServer& machine, int32_t views) {
    for (int i = 0; i < 10000; ++i) {
        if (static_cast<int32_t>(machine.processedViews().size()) >= views) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Once the views before `view` were reported, removes the image folder while
// `view`'s images are withheld, then gives them free: the run finds them gone
// (the folder removed under a running inspection).
void removeImages(Transcript& t, MachineServer& machine, ImgMgrServer& images, const std::filesystem::path& folder,
                  int32_t view) {
    if (!waitForReports(machine, view)) t.line("views were not reported in time");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    t.line("image folder removed before view " + std::to_string(view) + (ec ? ": " + ec.message() : std::string()));
    images.withhold(view, -1, false);
}

// The results file as the transcript shows it: symbolic when it has the name
// of the start time and the machine id (the name changes with the time).
std::string resultsFileText(const CVexar& engine, const std::string& file, bool withSize) {
    if (file.empty()) return "results file \"\"";
    const CIASRslts* rslts = engine.getRslts();
    const std::string expected = CIASRsltsCons::resultsFileName(engine.getTestStartTime(), rslts ? rslts->machineId() : "");
    if (file != expected) return "results file \"" + enginepaths::shownPath(file) + "\"";
    std::error_code ec;
    const auto size = std::filesystem::file_size(enginepaths::resolveExisting(file), ec);
    if (ec) return "results file named after the start time and machine id, missing";
    return "results file named after the start time and machine id" +
           (withSize ? ", " + std::to_string(size) + " bytes" : std::string());
}

// The done reply. How far a run got that was aborted or ended early varies: its counts are left out.
void reportInspection(Transcript& t, const CVexar& engine, const VOZ_INSPECT_DONE_REPLY& r, bool aborted, bool ended) {
    const bool viewsAdd = r.viewsProcessed == r.viewsProcessedBy[0] + r.viewsProcessedBy[1];
    const bool imagesAdd = r.imagesWaited == r.imagesWaitedBy[0] + r.imagesWaitedBy[1];
    const bool timesAdd = r.processingTime == r.processingTimeOf[0] + r.processingTimeOf[1] &&
                          r.imageWaitTime == r.imageWaitTimeOf[0] + r.imageWaitTimeOf[1];
    if (!aborted) {
        t.line("done: views processed " + std::to_string(r.viewsProcessed) + ", images waited for " +
               std::to_string(r.imagesWaited));
    }
    t.line(std::string("done: sums of both processors ") + (viewsAdd && imagesAdd && timesAdd ? "match" : "DIFFER"));
    if (!ended)
        t.line("done: no results file written");
    else if (aborted)
        t.line("done: " + resultsFileText(engine, r.resultsFile, false));
    else
        t.line("done: defective joints " + std::to_string(r.defectiveJoints) + ", processed joints " +
               std::to_string(r.processedJoints) + ", " + resultsFileText(engine, r.resultsFile, true));
}

// The done reply; the count of a run that ended early is left out.
void reportSurfaceMap(Transcript& t, const VOZ_SRFCMAP_DONE_REPLY& r, bool early) {
    const bool viewsAdd = r.viewsProcessed == r.viewsProcessedBy[0] + r.viewsProcessedBy[1];
    t.line("done: " + (early ? std::string() : "views processed " + std::to_string(r.viewsProcessed) + ", ") +
           "sums of both processors " + (viewsAdd ? "match" : "DIFFER"));
}

// The framework log source of the image manager's errors.
const std::string imageManagerSource = "IMGMGR:IMGMGR";

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(v));
    return buf;
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The loaded board data and the level-0 values of the scenario's thresholds.
void describeBoardData(Transcript& t, CVexar& engine, const Scenario& s) {
    const CIASCAD* cad = engine.getCAD();
    t.line("board data: " + std::string(cad->loaded ? "loaded" : "not loaded") + ", " +
           std::to_string(cad->viewCount()) + " views, " + std::to_string(cad->jointRecordCount) + " joint records, " +
           std::to_string(cad->totalSortedJointCount) + " sorted joints, data flags " + hex(cad->dataFlags) +
           ", diagnostic mask " + hex(cad->diagMask) + ", learned joint record size " +
           std::to_string(cad->learnedJointRecordSize));
    for (const Scenario::Threshold& th : s.thresholds) {
        const t_AlgDescriptor* d = algdisp::descriptor(1, GetAlgorithmNumber(1, th.algorithm.c_str()));
        const t_ThreshTable* table = d ? d->threshTable : nullptr;
        std::string value = "not found";
        for (uint32_t i = 0; table && table->values && i < table->count; ++i)
            if (table->record(i)->name && th.name == table->record(i)->name) value = number(table->values[i].value);
        t.line("threshold " + th.algorithm + " " + th.name + " at level 0: " + value);
    }
}

std::vector<std::string> thresholdLines(const Scenario& s) {
    std::vector<std::string> lines = {"# thresholds of " + s.panel};
    for (const Scenario::Threshold& th : s.thresholds)
        lines.push_back(RuntimePanel::thresholdLine("Image", th.algorithm, 0, th.name, th.value, "", "", "tuned"));
    return lines;
}

// One transcript line per error entry of the engine's log at `level`, from entry `from` on.
void reportErrors(Transcript& t, uint32_t level, const char* prefix, std::size_t from = 0) {
    const std::vector<CxLogEntry> entries = CxLog::entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        const CxLogEntry& e = entries[i];
        if (!e.error || e.level != level) continue;
        t.line(prefix + CxLog::oneLine(e.text));
    }
}

// The log entries made while the host aborted a run as the scenario asks:
// what the abort itself makes fail, left out of the transcript.
struct LogRange {
    std::size_t from = 0, to = 0;
};

// The engine's critical errors and the image manager's errors (which name the
// file and what is wrong with it), in the order of the log.
void reportRunErrors(Transcript& t, LogRange leftOut = {}) {
    const std::vector<CxLogEntry> entries = CxLog::entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CxLogEntry& e = entries[i];
        if (!e.error || (i >= leftOut.from && i < leftOut.to)) continue;
        if (e.level == 0x10001)
            t.line("critical error: " + CxLog::oneLine(e.text));
        else if (e.source == imageManagerSource)
            t.line("image error: " + CxLog::oneLine(e.text));
    }
}

// The first critical error or image manager's error logged from entry `from` on, as ": <text>", or "".
std::string firstRunError(std::size_t from) {
    const std::vector<CxLogEntry> entries = CxLog::entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].error && (entries[i].level == 0x10001 || entries[i].source == imageManagerSource))
            return ": " + CxLog::oneLine(entries[i].text);
    return {};
}

// After the end of a run the host did not abort: a run that left views
// unreported ended early, and one whose end call failed did not end; the
// transcript says so with the first error the engine or the image manager
// logged during the run.
void checkRunEnded(Transcript& t, std::size_t logFrom, int32_t listed, int32_t reported, uint32_t endStatus,
                   const char* end) {
    if (endStatus == 0 && reported >= listed) return;
    const std::string views = std::to_string(reported) + " of " + std::to_string(listed) + " views reported";
    const std::string text = reported < listed ? "the run ended early: " + views
                                               : std::string(end) + " returned " + std::to_string(endStatus) +
                                                     " after " + views;
    t.fail(text + firstRunError(logFrom));
}

// The joints an inspection of the first `views` views was to inspect: those of
// the subviews the kind selects (the host gives no selectors: kind 6 selects
// none, any other kind every subview), whether or not they run an algorithm: a
// joint of a subview that runs none goes uninspected.
int64_t jointsToInspect(int32_t views, int32_t kind) {
    if (kind == 6) return 0;
    int64_t joints = 0;
    for (int32_t v = 0; v < views; ++v) {
        const ViewListRecord* view = GetViewPtr(v);
        for (int32_t k = 0; view && k < view->subviewCount; ++k)
            if (const SubviewRecord* sv = GetSubviewPtr(v, k)) joints += sv->jointCount;
    }
    return joints;
}

// The first of the engine's words to the machine from event `from` on that it
// could not run a family or an algorithm of the board, as ": <text>", or "".
std::string firstNotRun(const MachineServer& machine, std::size_t from) {
    const std::vector<MachineEvent> events = machine.events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].kind == MachineEvent::Kind::PutString && events[i].text.starts_with("Attempt to run "))
            return ": " + CxLog::oneLine(events[i].text);
    return {};
}

// The first joint of the first `views` views that the kind selects (as
// jointsToInspect counts them) without a record in the written results file:
// its record, and the view it was to be inspected in; null when there is none.
const JointListRecord* firstNotInspected(int32_t views, int32_t kind, const std::vector<int32_t>& written,
                                         int32_t& view) {
    if (kind == 6) return nullptr;
    for (int32_t v = 0; v < views; ++v) {
        const ViewListRecord* record = GetViewPtr(v);
        for (int32_t k = 0; record && k < record->subviewCount; ++k) {
            const SubviewRecord* sv = GetSubviewPtr(v, k);
            if (!sv) continue;
            const int32_t perJoint = std::max(1, sv->jointCount > 0 ? sv->jointRecordCount / sv->jointCount : 1);
            for (int32_t j = 0; j < sv->jointCount; ++j) {
                const JointListRecord* joint = GetJointPtr(nullptr, sv, j * perJoint);
                if (joint && !std::binary_search(written.begin(), written.end(), joint->sortedJointNumber)) {
                    view = v;
                    return joint;
                }
            }
        }
    }
    return nullptr;
}

// "U1 A1 (joint 5 of view 0)": the names the report-CAD file gives, else the numbers alone.
std::string jointText(const CVexar& engine, const JointListRecord& joint, int32_t view) {
    std::string name = engine.boardName(EngineServices::BoardName::component, joint.componentNumber);
    const std::string pin = engine.boardName(EngineServices::BoardName::pin, joint.sortedJointNumber);
    if (!pin.empty()) name += (name.empty() ? "" : " ") + pin;
    const std::string where = "joint " + std::to_string(joint.sortedJointNumber) + " of view " + std::to_string(view);
    return name.empty() ? where : name + " (" + where + ")";
}

// After a run that went to its end: joints it was to inspect that have no
// results went uninspected, which the run does not pass over. The line names
// the first of them and its cause: the one its measurement gave when it was
// marked not measured, else the first error of the run, else the first
// family or algorithm not run.
void checkJointsInspected(Transcript& t, const CVexar& engine, std::size_t logFrom, const MachineServer& machine,
                          std::size_t eventsFrom, int32_t views, int32_t kind, const VOZ_INSPECT_DONE_REPLY& r) {
    const int64_t expected = jointsToInspect(views, kind);
    if (r.processedJoints >= expected) return;
    std::vector<int32_t> written;
    std::map<int32_t, std::string> notMeasured;
    if (const CIASRsltsCons* cons = engine.getRsltsCons()) cons->getBoardJoints(written, notMeasured);
    int32_t view = 0;
    const JointListRecord* joint = firstNotInspected(views, kind, written, view);
    std::string cause;
    if (joint)
        if (const auto it = notMeasured.find(joint->sortedJointNumber); it != notMeasured.end())
            cause = ": " + CxLog::oneLine(it->second);
    if (cause.empty()) cause = firstRunError(logFrom);
    if (cause.empty()) cause = firstNotRun(machine, eventsFrom);
    t.fail(std::to_string(expected - r.processedJoints) + " of the " + std::to_string(expected) +
           " joints to inspect were not inspected" + (joint ? "; the first is " + jointText(engine, *joint, view) : "") +
           cause);
}

// LoadBoardCAD, and when it fails the engine's own messages of why (level 1, naming the file).
uint32_t callLoadBoardCAD(Transcript& t, CVexar& engine, LOAD_BRDCAD_INFO& request, const std::string& what) {
    const std::size_t before = CxLog::entries().size();
    const uint32_t status = t.call(what, engine.LoadBoardCAD(&request));
    if (status != 0) reportErrors(t, 1, "load error: ", before);
    return status;
}

// LoadBoardCAD of the runtime folder, then the scenario's reloads. False when the first load failed.
bool loadRuntimeBoard(Transcript& t, CVexar& engine, const Scenario& s, const HostEnvironment& env) {
    LOAD_BRDCAD_INFO request{};
    request.boardNumber = s.boardNumber;
    std::strncpy(request.boardName, s.boardName.c_str(), sizeof request.boardName - 1);
    std::strncpy(request.panelName, s.panel.c_str(), sizeof request.panelName - 1);
    const auto load = [&] {
        return callLoadBoardCAD(
            t, engine, request,
            "LoadBoardCAD(" + s.panel + ", " + s.boardName + ", #" + std::to_string(request.boardNumber) + ")");
    };
    if (load() != 0) return false;
    describeBoardData(t, engine, s);
    for (const std::string& reload : s.reloads) {
        const CIASCAD* before = engine.getCAD();
        request.boardNumber = reload == "NUMBER" ? s.boardNumber + 1 : s.boardNumber;
        if (reload == "THRESHOLDS") {
            const std::filesystem::path file =
                runtimeFolderWriter(env).panelLoadDirectory(s.panel) / "THRSHLDS.RTF";
            std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
            t.line("thresholds file made newer");
        }
        load();
        t.line(std::string("board data read again: ") + (engine.getCAD() != before ? "yes" : "no") +
               ", board number " + std::to_string(engine.getCAD()->boardNumber));
    }
    return true;
}

// LoadBoardCAD of a compiled board instance: the board data and the thickness
// table of every FOV cross-reference line as the load read them. True when loaded.
bool loadCompiledBoard(Transcript& t, CVexar& engine, const Scenario& s) {
    RuntimeFolderWriter::Roots roots;
    roots.rtf = std::filesystem::absolute(s.rtfRoot);
    const RuntimeFolderWriter folders(roots);
    int32_t boardNumber = s.compiledNumber;
    if (boardNumber == 0) boardNumber = compiledBoardNumber(roots.rtf, s.compiledPanel, s.compiledKey);
    if (boardNumber == 0) {
        t.line("board number: " + s.compiledKey + " is no record of the panel's BOARD.RTF; 1 taken");
        boardNumber = 1;
    }
    LOAD_BRDCAD_INFO request{};
    request.boardNumber = boardNumber;
    std::strncpy(request.boardName, s.compiledKey.c_str(), sizeof request.boardName - 1);
    std::strncpy(request.panelName, s.compiledPanel.c_str(), sizeof request.panelName - 1);
    t.line("board folder: " + folders.boardLoadDirectory(s.compiledPanel, s.compiledKey).string());
    if (callLoadBoardCAD(t, engine, request,
                         "LoadBoardCAD(" + s.compiledPanel + ", " + s.compiledKey + ", #" + std::to_string(boardNumber) +
                             ")") != 0)
        return false;
    const CIASCAD* cad = engine.getCAD();
    if (!cad || !cad->loaded) {
        t.line("board data: not loaded");
        return false;
    }
    t.line("board data: loaded, " + std::to_string(cad->viewCount()) + " views, " +
           std::to_string(cad->jointRecordCount) + " joint records, " + std::to_string(cad->totalSortedJointCount) +
           " sorted joints");
    for (const CIASCAD::CrossReferenceEntry& e : cad->crossReference()) {
        const SolderCalInfo* info = cad->solderCalInfo(e.solderIndex);
        const std::string file =
            std::filesystem::path(enginepaths::toSlashes(getSolderThicknessTableFile(
                                      static_cast<int32_t>(e.fovMils + 0.5f), e.cameraSetting)))
                .filename()
                .string();
        t.line("thickness table " + file + " (FOV " + number(e.fovMils) + ", camera setting " +
               std::to_string(e.cameraSetting) + "): " + (info && info->table ? "read" : "NOT READ"));
    }
    return true;
}

}  // namespace

Transcript runScenario(const Scenario& s, const std::filesystem::path& work,
                       const std::vector<std::pair<std::string, std::filesystem::path>>& plugins) {
    Transcript t;
    runScenario(s, work, plugins, t);
    return t;
}

void runScenario(const Scenario& s, const std::filesystem::path& work,
                 const std::vector<std::pair<std::string, std::filesystem::path>>& plugins, Transcript& t) {
    CxLog::clear();
    std::map<std::string, std::string> variables;
    if (s.compiled) variables["RTFROOT"] = std::filesystem::absolute(s.rtfRoot).string();
    HostEnvironment env(work, plugins, s.classQueryText, variables,
                        s.compiled    ? std::filesystem::absolute(s.releaseRoot)
                        : s.initOnly ? s.initRelease
                                     : std::filesystem::path());
    const std::filesystem::path images = s.imageFolderIn(env.workFolder());
    RuntimeBoard board;
    if (s.hasBoard) {
        board = makeTestBoard(s.boardViews, s.boardSlices, s.boardJoints, s.boardAngle, 1, s.fovMils);
        writeBoardImages(images, board, s.frameWidth, s.frameHeight,
                         [&](int32_t v, int32_t sl) { return s.imageValue + 10.0f * v + sl; });
        if (s.boardFiles) {
            writeRuntimeFolder(env, board, s.panel, s.boardName, s.boardNumber, thresholdLines(s));
            t.line("runtime folder of " + s.panel + " " + s.boardName + " #" + std::to_string(s.boardNumber) + ": " +
                   std::to_string(s.boardViews) + " views of " + std::to_string(s.boardSlices) + " slices");
        }
    }
    if (!s.surfaceSlices.empty()) writeSurfaceImages(s, images);
    ServerOptions options;
    options.frameWidth = s.frameWidth;
    options.frameHeight = s.frameHeight;
    options.imageBuffers = s.imageBuffers;
    std::filesystem::create_directories(images);
    HostServers servers(images, options);
    // The machine's events go into the transcript as they come.
    servers.machine()->setListener([&t](const MachineEvent& e) { t.event("machine: " + e.describe()); });
    for (const auto& [view, slice] : s.withhold) {
        servers.images()->withhold(view, slice, true);
        t.line("withhold view " + std::to_string(view) + " slice " + std::to_string(slice));
    }

    {
        CVexar engine;
        t.line("construct engine " + std::string(engine.getReleaseId()));
        const std::size_t initFrom = CxLog::entries().size();
        const uint32_t initStatus = t.call("Init", engine.Init());
        // After a failed Init nothing is loaded or inspected.
        if (const std::string why = firstRunError(initFrom); initStatus != 0 || !why.empty()) {
            if (!why.empty()) t.fail("Init reported an error" + why);
            t.call("DeInit", engine.DeInit());
            reportRunErrors(t);
            return;
        }
        if (s.initOnly) {
            t.call("DeInit", engine.DeInit());
            reportRunErrors(t);
            return;
        }
        MSCMD_END_REPLY reply{};
        LogRange aborting;
        int32_t views = s.views;
        bool loaded = true;
        if (s.compiled && !s.surfaceMap) {
            loaded = loadCompiledBoard(t, engine, s);
            if (loaded && !s.viewsGiven) views = engine.getCAD()->viewCount();
        } else if (s.hasBoard && s.boardFiles && !s.surfaceMap) {
            loaded = loadRuntimeBoard(t, engine, s, env);
        }
        if (!loaded) {
            t.line("inspection left out: the board did not load");
        } else if (!s.surfaceMap) {
            if (s.hasBoard && !s.boardFiles) {
                installBoard(engine, board, s.panel, s.boardName, s.boardNumber);
                t.line("board " + s.panel + " " + s.boardName + " #" + std::to_string(s.boardNumber) + ": " +
                       std::to_string(s.boardViews) + " views of " + std::to_string(s.boardSlices) + " slices");
            }
            t.call("LoadTestViewList(1, " + std::to_string(views) + ")", engine.LoadTestViewList(1, nullptr, views));
            if (s.removeImagesAt >= 0) servers.images()->withhold(s.removeImagesAt, -1, true);
            VOZ_INSPECT request{};
            request.processorsToStart = s.processors;
            request.inspectionKind = s.kind;
            request.selectorA = request.selectorB = request.selectorA23 = request.selectorB23 = -1;
            // Views reported while the call runs follow its line.
            const std::size_t logFrom = CxLog::entries().size();
            const std::size_t eventsFrom = servers.machine()->events().size();
            t.holdEvents();
            const uint32_t started = t.call("StartInspection(inspection, kind " + std::to_string(s.kind) +
                                                ", processors " + std::to_string(s.processors) + ")",
                                            engine.StartInspection(&request));
            if (started == 0) {
                if (s.removeImagesAt >= 0) removeImages(t, *servers.machine(), *servers.images(), images, s.removeImagesAt);
                uint32_t ended = 0;
                if (s.abortAfterViews > 0) {
                    if (!waitForReports(*servers.machine(), s.abortAfterViews)) t.line("views were not reported in time");
                    aborting.from = CxLog::entries().size();
                    ended = t.call("AbortInspection", engine.AbortInspection(&reply));
                    aborting.to = CxLog::entries().size();
                } else {
                    ended = t.call("EndInspection", engine.EndInspection(&reply));
                }
                const auto reported = static_cast<int32_t>(servers.machine()->processedViews().size());
                const bool early = s.abortAfterViews == 0 && reported < views;
                reportInspection(t, engine, reply.inspect, s.abortAfterViews > 0 || early, ended == 0);
                if (s.abortAfterViews == 0) checkRunEnded(t, logFrom, views, reported, ended, "EndInspection");
                if (s.abortAfterViews == 0 && !early && ended == 0)
                    checkJointsInspected(t, engine, logFrom, *servers.machine(), eventsFrom, views, s.kind,
                                         reply.inspect);
                if (s.compiled && reply.inspect.resultsFile[0] != '\0')
                    t.line("results file: " + enginepaths::resolveExisting(reply.inspect.resultsFile).string());
            }
        } else {
            t.call("LoadTestViewList(3, " + std::to_string(s.views) + ")", engine.LoadTestViewList(3, nullptr, s.views));
            VOZ_SRFCMAP request{};
            request.processorsToStart = s.processors;
            setup(request.setupSlice1, s.setupSlice1);
            setup(request.setupOther, s.setupOther);
            const std::size_t logFrom = CxLog::entries().size();
            t.holdEvents();
            if (t.call("StartInspection(surface map, processors " + std::to_string(s.processors) + ")",
                       engine.StartInspection(&request)) == 0) {
                const uint32_t ended = t.call("EndInspection", engine.EndInspection(&reply));
                const auto reported = static_cast<int32_t>(servers.machine()->processedViews().size());
                reportSurfaceMap(t, reply.srfcMap, reported < s.views);
                checkRunEnded(t, logFrom, s.views, reported, ended, "EndInspection");
                std::vector<VOZ_SRFCMAP_RSLT> results(static_cast<std::size_t>(std::max(s.views, 1)));
                int32_t count = 0;
                if (t.call("GetSrfcMapResults(0, " + std::to_string(s.views) + ")",
                           engine.GetSrfcMapResults(0, results.data(), s.views, &count)) == 0) {
                    for (int32_t v = 0; v < count; ++v) {
                        const uint8_t* used = engine.laserLocSetup(v < static_cast<int32_t>(s.surfaceSlices.size())
                                                                       ? s.surfaceSlices[static_cast<std::size_t>(v)]
                                                                       : 0);
                        t.line("surface map view " + std::to_string(v) + ": status " +
                               std::to_string(results[static_cast<std::size_t>(v)].status) + ", set-up " +
                               (used == engine.laserLocSetup(1) ? "slice 1" : "other slices"));
                    }
                }
            }
        }
        // The threads go back to idle just after their last answer.
        for (int i = 0; i < 2000; ++i) {
            const auto now = CMSProcState::snapshot();
            if (now[4].state == 0 && now[7].state == 0 && now[8].state == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto slots = CMSProcState::snapshot();
        t.line("slots: 4=" + std::to_string(slots[4].state) + " 7=" + std::to_string(slots[7].state) +
               " 8=" + std::to_string(slots[8].state));
        t.line("images: held " + std::to_string(servers.images()->held()));
        if (s.abortAfterViews == 0)
            t.line("images: waits " + std::to_string(servers.images()->waits()) + ", releases " +
                   std::to_string(servers.images()->releases()));
        t.call("DeInit", engine.DeInit());
        const auto after = CMSProcState::snapshot();
        t.line("slots after DeInit: 4=" + std::to_string(after[4].state) + " 7=" + std::to_string(after[7].state) +
               " 8=" + std::to_string(after[8].state));
        reportRunErrors(t, aborting);
    }
}

}  // namespace vexarhost

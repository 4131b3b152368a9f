/*
 * Holds the board's CAD tables and gives access to them. setTable takes ownership of a file's
 * bytes and points the matching table at them, so table pointers last only until that file is set
 * again. Errors are reported through the log of the registered engine, which the constructor sets.
 */
#include "vexarlib/board/CIASCAD.h"

#include <cstdio>

#include "vexarlib/board/NeighborManager.h"
#include "compat/Text.h"
#include "sysframe/CxGlbMem.h"
#include "sysframe/CxObj.h"
#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/base/EngineLog.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/calibration/ThickCalDict.h"

CIASCAD::CIASCAD(EngineServices* engine) : engine_(engine) {
    // A null engine leaves an earlier registration in place.
    if (engine) setEngineServices(engine);
}

CIASCAD::~CIASCAD() {
    dispatcher::message(13, nullptr);
    dispatcher::message(12, nullptr);
    if (panelFile_) std::fclose(panelFile_);
    if (learnedSubtypeOut_) std::fclose(learnedSubtypeOut_);
}

CxObj* CIASCAD::log() const { return engineCxObj(); }

// Does not return: it logs the full text, then throws the short one. The format must take exactly
// one string, the path.
void CIASCAD::fail(const char* reportFormat, const std::string& path, const char* thrown, const std::string& detail) {
    char text[1024];
    std::snprintf(text, sizeof text, reportFormat, enginepaths::shownPath(path).c_str());
    log()->ReportError(1, 1, "%s%s", text, detail.c_str());
    throw std::runtime_error(thrown);
}

// The record points into configuration_ without copying it, so resizing that vector makes the
// record stale.
t_AlgCfgRecord CIASCAD::configurationRecord() {
    return t_AlgCfgRecord{static_cast<int32_t>(configuration_.size()),
                          configuration_.empty() ? nullptr : reinterpret_cast<uint8_t*>(configuration_.data())};
}

bool CIASCAD::setTable(const std::string& fileName, std::vector<uint8_t> bytes) {
    // Upper case makes file names match whatever their case; an unknown name returns false and
    // stores nothing.
    const std::string name = compat::upperCase(fileName);
    Table* t = name == "VIEWLIST.RTF"   ? &viewList_
               : name == "VIEW_DZ.RTF"  ? &viewDz_
               : name == "SUBVIEWS.RTF" ? &subviews_
               : name == "JOINTLST.RTF" ? &joints_
               : name == "SLICE_ZS.RTF" ? &sliceHeights_
               : name == "SLICEALG.RTF" ? &sliceAlgs_
               : name == "ALGOLIST.RTF" ? &algoList_
               : name == "ALGO_VER.RTF" ? &familyVersions_
                                        : nullptr;
    if (!t) return false;
    auto& stored = owned_[name];
    stored = std::move(bytes);
    t->data = stored.data();
    t->size = stored.size();
    // Each version record takes 40 bytes, so 120 bytes give a count of 3.
    if (t == &familyVersions_) familyVersionCount = static_cast<int32_t>(t->size / 40);
    return true;
}

bool CIASCAD::checkNeighbors() {
    if (neighbors_ && neighbors_->isLoaded()) return true;
    // exchange returns the previous value, so repeated failures show the warning once while the
    // flag stays set.
    if (!neighborsWarningShown.exchange(true))
        log()->ReportError(0, 1, "%s%s", "Unable to load neighbors.rtf.\nORB2 Open Outlier will not run.",
                           "\n\nPlease recompile the panel program.");
    return false;
}

// Null when no neighbor data exists; the lookup is confined to this object's boardNumber.
const PinNeighborRecord* CIASCAD::pinNeighborRecord(int32_t component, int32_t pin) const {
    return neighbors_ ? neighbors_->findPinNeighborRecord(boardNumber, component, pin) : nullptr;
}

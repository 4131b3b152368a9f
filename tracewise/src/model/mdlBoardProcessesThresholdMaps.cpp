/*
 * Gives the family and subtype pairs a board uses their entries in the threshold subtype maps of
 * gProject. The board routine walks pins, then zones, and hands each split pair to the single-pair
 * routine, which finds or adds the family, stops if the subtype has an entry, and otherwise adds
 * one.
 */
#include "model/mdlBoardProcessesThresholdMaps.h"

#include <memory>
#include <string>

#include "app/FileUtilk7r.h"
#include "app/mdlFormatDataNames.h"
#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colThreshTuned.h"
#include "model/mdlBoardProcessesWalk.h"

namespace mdlBoardProcesses {

namespace {
const std::string kMessage = "Error in mdlBoardProcesses:updateThresholdSubtypeMap";
}  // namespace

bool updateThresholdSubtypeMap(std::string_view family, std::string_view subtype, bool newName) {
    using FileUtilk7r::reportStep;
    using mdlModel::objectRef;
    bool added = false;
    const std::string f = compat::upperCase(family);
    const std::string s = compat::upperCase(subtype);
    std::shared_ptr<clsThreshTuned> tuned;
    reportStep(kMessage, [&] {
        auto& tree = objectRef(objectRef(gProject, "gProject").colThresholdsTuned(), "colThresholdsTuned");
        tuned = tree.Exists(f) ? tree.Item(f) : tree.Add(f, f);
    });
    if (!tuned) return false;
    bool present = false;
    reportStep(kMessage, [&] { present = objectRef(tuned->dictSubtypeMap(), "dictSubtypeMap").Exists(s); });
    // Pairs repeated across a board end here, which is why the walk needs no list of those already
    // done.
    if (present) return false;
    reportStep(kMessage, [&] {
        auto& map = objectRef(tuned->dictSubtypeMap(), "dictSubtypeMap");
        // The list compares exactly: only a tuned subtype listed in upper case is found.
        const bool listed = objectRef(tuned->dictSubtypeList(), "dictSubtypeList").Exists(s);
        // A listed "R0402" maps to itself when newName is false, and to the empty text when
        // newName is true.
        map.Add(s, listed && !newName ? s : std::string());
        // Set after the Add, so an entry that could not be added is not reported as added.
        added = true;
    });
    return added;
}

void updateBoardThresholdSubtypeMaps(const clsBoard& board) {
    using mdlModel::objectRef;
    if (objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages").Count() == 0) return;
    auto update = [](const std::string& storedFamily, const std::string& storedSubtype) {
        std::string f, s;
        mdlFormatData::splitSubtypeName(storedFamily, storedSubtype, f, s);
        updateThresholdSubtypeMap(f, s, false);
    };
    forEachSubtypePin(board, update);
    forEachInspectionZone(board, update);
}

}  // namespace mdlBoardProcesses

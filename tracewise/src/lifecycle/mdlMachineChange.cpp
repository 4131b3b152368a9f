/*
 * Carries a change of machine series or model through the project's FOV rules and the data that
 * depends on them. Three functions compare each rule group's FOV with the sizes for a series and
 * model: two only report, and replaceUnavailableFovs rewrites the rules. invalidateDependentSteps
 * then refits pins, board thickness points and alignment groups and marks affected steps invalid.
 * The refits look up FOVs at the time of the call, so any replacing of rules belongs before it.
 */
#include "lifecycle/mdlMachineChange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FileUtilk7r.h"
#include "model/mdlFormatDataUnits.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/mdlMainFovChoices.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackageFov.h"
#include "shell/main/mdlProcessControlPanel.h"

namespace mdlMachineChange {
namespace {

using mdlModel::objectRef;
using mdlProcessControlPanel::kFinished;
using mdlProcessControlPanel::kInvalid;

clsProject& project() { return objectRef(gProject, "gProject"); }

// The groups of the rule set, each a dictionary; raises when the rules are missing.
std::vector<std::shared_ptr<compat::Dictionary>> ruleGroups() {
    const auto& rules = objectRef(project().colFOVRules(), "colFOVRules");
    const auto ruleSet = rules.Item(mdlMain::kFovRulesKey).toDictionary();
    const auto groups = objectRef(ruleSet, "FOVRULES").Item(mdlMain::kFovGroups).toCollection();
    std::vector<std::shared_ptr<compat::Dictionary>> out;
    for (const auto& g : objectRef(groups, "FOV_Groups")) {
        auto group = g.toDictionary();
        // Called only for its null check: a null group raises here, so callers can dereference
        // each pointer.
        objectRef(group, "FOV group");
        out.push_back(std::move(group));
    }
    return out;
}

int32_t groupFov(const compat::Dictionary& group) { return group.Item(mdlMain::kFov).toLong(); }

// The current panel, or null when the project has none of that number.
clsPanel* currentPanel() {
    clsProject& p = project();
    if (!p.colPanels()) return nullptr;
    // Panels are looked up by their number as text, so number 3 becomes "3". The returned pointer
    // is borrowed from the collection and must not outlive the panel's place in it.
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    return p.colPanels()->Exists(key) ? p.colPanels()->Item(key).get() : nullptr;
}

// True only when the state really changes, so a step that was already invalid is not reported
// again.
bool makeInvalid(int32_t& state) {
    if (state == kInvalid) return false;
    state = kInvalid;
    return true;
}

}  // namespace

// The limits are inclusive and in mils, thousandths of an inch. A panel of 20000 by 30000 fits
// CragW, but exceeds both limits of any other series.
bool panelFitsSeries(const std::string& series, double xMils, double yMils) {
    if (series == "CragW") return xMils <= 24000 && yMils <= 40000;
    return xMils <= 18000 && yMils <= 27000;
}

bool areCurrentFovsValid(const std::string& series, const std::string& model) {
    bool valid = true;
    FileUtilk7r::reportStep("Error in frmStepProjectOptions.areCurrentFovsValid", [&] {
        const auto sizes = mdlMain::getFovCollection(series, model);
        for (const auto& group : ruleGroups())
            if (!mdlMain::collectionContainsValue(sizes, groupFov(*group))) valid = false;
    });
    return valid;
}

std::shared_ptr<compat::Collection> getUnavailableFovs(const std::string& series, const std::string& model) {
    const auto sizes = mdlMain::getFovCollection(series, model);
    auto missing = std::make_shared<compat::Collection>();
    for (const auto& group : ruleGroups()) {
        const int32_t fov = groupFov(*group);
        // Added once per group, so two groups with the same missing FOV list it twice.
        if (!mdlMain::collectionContainsValue(sizes, fov)) missing->Add(compat::Variant(fov));
    }
    return missing;
}

void replaceUnavailableFovs(const std::string& series, const std::string& model) {
    const auto sizes = mdlMain::getFovCollection(series, model);
    for (const auto& group : ruleGroups()) {
        const int32_t fov = groupFov(*group);
        if (mdlMain::collectionContainsValue(sizes, fov)) continue;
        group->Set(std::string(mdlMain::kFov), compat::Variant(compat::toInt16(mdlMain::getNextFov(sizes, fov))));
    }
}

void refitPackagePins(PinScope scope) {
    const auto& packages = project().colPackages();
    if (!packages) return;
    for (const auto& package : *packages) {
        const auto& pins = objectRef(package, "clsPackage").colPins();
        if (!pins) continue;
        for (const auto& pin : *pins) {
            // With OffRuleFovs, a pin whose FOV is among the rules also keeps its resolution and
            // exception flag. Any other scope refits every pin from its pitch and clears the flag.
            if (scope == PinScope::OffRuleFovs && mdlMain::isRuleFov(pin->intFOV)) continue;
            int32_t fov = 0, resolution = 0;
            mdlPackage::getProjectFOVForPitch(pin->dblPitch, fov, resolution);
            pin->intFOV = fov;
            pin->intResolution = resolution;
            pin->blnFOVException = false;
        }
    }
}

bool refitBoardThickness(clsBoard& board) {
    const auto& points = board.clsBoardThicknessPoints();
    if (board.intStateBoardThickness <= 2 || !points || mdlMain::isRuleFov(points->intFOV)) return false;
    // The step becomes invalid even if getRuleFovs then fails and the old FOV stays.
    const bool changed = makeInvalid(board.intStateBoardThickness);
    std::vector<int32_t> fovs;
    if (mdlMain::getRuleFovs(fovs)) {
        std::sort(fovs.begin(), fovs.end());
        // Takes the second smallest after sorting: 30, 10 and 20 give 20, while a single FOV of 15
        // is used itself.
        points->intFOV = fovs.size() >= 2 ? fovs[1] : fovs[0];
    }
    return changed;
}

bool refitAlignmentGroups(clsBoard& board, clsPanel* panel) {
    if (board.intStateSelectAlignmentPoints <= 2) return false;
    std::shared_ptr<colAlignmentGroups> groups = board.colAlignmentGroups();
    if (!groups || groups->Count() == 0) {
        // A board without groups of its own falls back on those of the current panel, if there is
        // one.
        groups = panel ? panel->colAlignmentGroups() : nullptr;
        if (!groups || groups->Count() == 0) return false;
    }
    bool changed = false;
    for (const auto& group : *groups) {
        const auto& points = group->colAlignmentPoints();
        if (!points || points->Count() == 0) continue;
        int32_t fov = 0, resolution = 0;
        mdlPackage::getProjectFOVForPitch(points->Item(1)->dblPitch, fov, resolution);
        // The stored FOV is a double and is rounded for the comparison: 20.4 counts as 20 and is
        // left alone when the lookup gives 20.
        if (fov == std::nearbyint(group->dblFOV)) continue;
        group->dblFOV = fov;
        changed = makeInvalid(board.intStateSelectAlignmentPoints) || changed;
    }
    return changed;
}

bool invalidateDependentSteps(const MachineChange& change) {
    clsProject& p = project();
    if (!p.colPanels()) return false;
    bool invalidated = false;
    clsPanel* panel = currentPanel();
    if (p.intStatePanelization == kFinished && change.newSeries != change.oldSeries && panel) {
        // Rounding to whole mils comes before the size test: 18000.3 still meets a limit of 18000,
        // while 18000.6 becomes 18001 and does not.
        const double y = compat::roundDecimals(mdlFormatData::pageUnitsToMils(panel->dblYExtent), 0);
        const double x = compat::roundDecimals(mdlFormatData::pageUnitsToMils(panel->dblXExtent), 0);
        if (!panelFitsSeries(change.newSeries, x, y)) invalidated = makeInvalid(p.intStatePanelization);
    }
    // Stands before the return for an unchanged machine, so the split is dropped even when series
    // and model stay the same. It does not count towards the result.
    if (change.dualPanelNewlyTicked && p.intStateExportCompileData > 2) {
        mdlMain::removePanelSplitLine();
        if (panel) panel->dblYSplit = -1;
    }
    if (change.newSeries == change.oldSeries && change.newModel == change.oldModel) return invalidated;
    refitPackagePins(change.pins);
    if (const auto& boards = p.colBoards()) {
        for (const auto& board : *boards) {
            // The call stands left of ||, because a true invalidated on that side would skip the
            // refit for the remaining boards.
            invalidated = refitBoardThickness(*board) || invalidated;
            invalidated = refitAlignmentGroups(*board, panel) || invalidated;
        }
    }
    return invalidated;
}

}  // namespace mdlMachineChange

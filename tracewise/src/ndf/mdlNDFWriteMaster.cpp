/*
 * Combines all board instances of a panel into one temporary master board on a master panel, so
 * that the panel can be exported as a single board. The master objects live in the project under
 * reserved keys, which masterKeyConflict tests beforehand; a guard held by the caller takes them
 * out again. A first pass over the instances copies land patterns, components, thickness points
 * and fiducials, a second one alignment groups and surface maps. Names get a suffix for the
 * instance or the board geometry, which keeps the copies apart and lets them refer to each other.
 * The export state remembers the origin of each component copy, and projectComponentOf leads back
 * from there.
 */
#include "ndf/mdlNDFWriteMaster.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/mdlCalculateExtentsArcs.h"
#include "app/mdlTestStatusVocabulary.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfExportState.h"
#include "ndf/NdfGeometry.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfText.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::copyWhenPresent;
using mdlModel::objectRef;

constexpr const char* kSource = "mdlNDFWrite:composeMasterBoard";
// Larger than any real sum of distances, so the first sum compared with it always replaces it.
constexpr double kNoSpread = 1.79769313486232E+307;

// Where a board point lies on the panel: mirrored in X (any intMirror but 0),
// turned by the instance's rotation, moved to its place.
struct Placement {
    // Held by reference, so a Placement is good only while its instance exists; each pass makes a
    // new one.
    const clsBoardInstance& instance;

    // For an instance at (100, 50) with mirror 1 and rotation 0, the board point (10, 5) lands at
    // (90, 55).
    void apply(double& x, double& y) const {
        mdlCalculateExtents::rotateScalePoint(x, y, instance.sglX, instance.sglY, 1,
                                              NdfGeometry::degToRad(instance.sglRotation),
                                              instance.intMirror != 0 ? -1 : 0);
    }
    // Calculates in double and narrows once at the end, so no rounding happens between the steps.
    void apply(float& x, float& y) const {
        double dx = x, dy = y;
        apply(dx, dy);
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
    }
};

// The keys under which alignment groups are added, counted from 1; masterGroup and offerGroups
// find the first three by them.
std::string groupKey(int32_t n) { return "Group" + std::to_string(n); }

// A copy of the point with another component and board name; nothing else changes.
void addPointCopy(colAlignmentPoints& to, const clsAlignmentPoint& p, const std::string& component,
                  const std::string& boardName) {
    // The arguments are positional, with the Y location before the X location and the Y maximum
    // before the Y minimum; a swap would compile without a warning, as they are plain numbers.
    to.Add(p.strBoardId, p.intGeometrynumber, p.lngDataPosition, p.dblYLoc, p.dblXLoc, p.strPin, component,
           p.dblPitch, p.dblXMin, p.dblXMax, p.dblYMax, p.dblYMin, p.intMirror, p.blnFiducial, p.lngPinNumber,
           boardName, p.sglAbsPadRotation, "");
}

class MasterComposition {
public:
    MasterComposition(const clsPanel& panel, MasterBoardGuard& guard)
        : project_(objectRef(gProject, "gProject")), panel_(panel), guard_(guard) {}

    std::shared_ptr<clsPanel> compose() {
        // The count starts again at 0 before each of the three loops, so an instance has the same
        // number everywhere: the second one is "_BD2" in this map, in its component names and in
        // its surface map keys. This loop also checks each instance for null, which the later
        // loops rely on.
        int32_t n = 0;
        for (const auto& inst : objectRef(panel_.colBoardInstances(), "colBoardInstances"))
            instanceSuffix_[objectRef(inst, "clsBoardInstance").strReferenceName] = "_BD" + std::to_string(++n);
        addMasterObjects();
        NdfExportState& state = exportState();
        state.masterBoard = master_;
        // The map is keyed by the addresses of component copies; entries of an earlier export
        // would be stale and could match a new object at the same address.
        state.masterCopies.clear();
        n = 0;
        for (const auto& inst : *panel_.colBoardInstances()) firstPass(*inst, ++n);
        n = 0;
        for (const auto& inst : *panel_.colBoardInstances()) secondPass(*inst, ++n);
        return masterPanel_;
    }

private:
    // Adds the empty master panel and master board with the panel's extents. The guard learns of
    // each right after it is added, so an exception in any later step still has them removed.
    void addMasterObjects() {
        masterPanel_ = objectRef(project_.colPanels(), "colPanels")
                           .Add(-111, -1, kMasterPanelKey, -1, -1, panel_.dblXExtent, panel_.dblYExtent, kMasterPanelKey);
        guard_.addedPanel(masterPanel_);
        // The master's one instance is unturned and lies at the origin, because the copies already
        // carry panel coordinates; any other placement would move them twice.
        objectRef(masterPanel_->colBoardInstances(), "colBoardInstances")
            .Add(kMasterPanelKey, -1, -111, 0, 0, 0, 0, kMasterPanelKey);
        master_ = objectRef(project_.colBoards(), "colBoards")
                      .Add(-111, -1, kMasterPanelKey, -1, -1, panel_.dblXExtent, panel_.dblYExtent, kMasterBoardKey);
        guard_.addedBoard(master_);
        // Handed over unplaced: these collections belong to the panel and are in its coordinates
        // already.
        copyWhenPresent(panel_.colAlgSliceFamilies(), [&](auto c) { masterPanel_->colAlgSliceFamilies(std::move(c)); });
        copyWhenPresent(panel_.colFiducials(), [&](auto c) { masterPanel_->colFiducials(std::move(c)); });
    }

    const clsBoard& boardOf(const clsBoardInstance& inst) const {
        const colBoards& boards = objectRef(project_.colBoards(), "colBoards");
        const std::string key = std::to_string(inst.intGeometrynumber);
        // Tested first so that the error can name both the instance and the geometry number.
        if (!boards.Exists(key))
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The board instance " + inst.strReferenceName + " names the board geometry " + key +
                                    ", which the project does not hold.");
        return objectRef(boards.Item(key), "clsBoard");
    }

    // The geometry suffix of the instance's board, and whether the geometry is new.
    std::pair<std::string, bool> geometrySuffix(int32_t geometry) {
        // Suffixes count the distinct geometries in order of appearance: instances with the
        // geometries 5, 7, 5 get "_LP1", "_LP2" and again "_LP1". A new suffix is not stored here;
        // firstPass does that once the geometry's copies are made.
        for (const auto& [g, suffix] : geometrySuffixes_)
            if (g == geometry) return {suffix, false};
        return {"_LP" + std::to_string(geometrySuffixes_.size() + 1), true};
    }

    void firstPass(const clsBoardInstance& inst, int32_t n) {
        const std::string suffix = "_BD" + std::to_string(n);
        const auto [lpSuffix, isNew] = geometrySuffix(inst.intGeometrynumber);
        const clsBoard& board = boardOf(inst);
        const Placement place{inst};
        // Must run before the components, which look up the names of these copies in
        // landPatternReference.
        if (isNew) copyLandPatterns(board, lpSuffix);
        for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
            const clsComponent& copy =
                copyComponent(objectRef(c, "clsComponent"), board, inst, suffix, lpSuffix, place);
            // Keyed by the copy's address, which stays valid while the master board holds the
            // component.
            exportState().masterCopies[&copy] = NdfExportState::MasterCopy{board.strName, c};
        }
        // Thickness points are taken from the first instance of each geometry only, and carry that
        // instance's suffix so that they name its component copies.
        if (isNew) {
            copyThicknessPoints(board, suffix);
            geometrySuffixes_.emplace_back(inst.intGeometrynumber, lpSuffix);
        }
        copyFiducials(board, suffix, place);
    }

    void copyLandPatterns(const clsBoard& board, const std::string& lpSuffix) {
        colLandPatterns& masterLps = objectRef(master_->colLandPatterns(), "colLandPatterns");
        for (const auto& l : objectRef(board.colLandPatterns(), "colLandPatterns")) {
            const clsLandPattern& lp = objectRef(l, "clsLandPattern");
            // The key is the land pattern's geometry number without suffix. Two boards that share
            // a pattern thus share one copy, named after the geometry that came first, so a
            // component of the second board can refer to a name ending in "_LP1".
            const std::string key = std::to_string(lp.intGeometrynumber);
            if (masterLps.Exists(key)) continue;
            auto copy = masterLps.Add(lp.intGeometrynumber, lp.strName + lpSuffix, lp.blnSMD, key);
            copy->strDefaultFamily = lp.strDefaultFamily;
            copyWhenPresent(lp.colPads(), [&](auto c) { copy->colPads(std::move(c)); });
            colPackageLibraries& entries = objectRef(copy->colPackageLibraries(), "colPackageLibraries");
            // A land pattern without library entries leaves the copy's collection empty. The
            // package names stay as they are, and only the land pattern names get the suffix, to
            // match the copy's new name.
            if (lp.colPackageLibraries())
                for (const auto& e : *lp.colPackageLibraries())
                    entries.Add(e->strPackageName, e->strLandPatternName + lpSuffix, e->strFamily, e->strPackageName);
        }
    }

    // The master copy of the component's own land pattern: keyed by its geometry
    // number, else that of the board's land pattern of its name; without either
    // the name the copy of that pattern would have.
    std::string landPatternReference(const clsComponent& c, const clsBoard& board, const std::string& lpSuffix) const {
        const colLandPatterns& masterLps = objectRef(master_->colLandPatterns(), "colLandPatterns");
        const std::string own = std::to_string(c.intGeometrynumber);
        // The master may hold this number from another board, so the component's own board must
        // have it as well. The name is read from the copy, not built, because its suffix can be
        // that of an earlier geometry.
        if (masterLps.Exists(own) && objectRef(board.colLandPatterns(), "colLandPatterns").Exists(own))
            return masterLps.Item(own)->strName;
        // Only the first land pattern of this name is considered; if the master lacks its number,
        // the search ends and the built name is returned.
        for (const auto& lp : *board.colLandPatterns())
            if (lp && lp->strName == c.strLandPatternName) {
                const std::string key = std::to_string(lp->intGeometrynumber);
                if (masterLps.Exists(key)) return masterLps.Item(key)->strName;
                break;
            }
        return c.strLandPatternName + lpSuffix;
    }

    const clsComponent& copyComponent(const clsComponent& c, const clsBoard& board, const clsBoardInstance& inst,
                                      const std::string& suffix, const std::string& lpSuffix,
                                      const Placement& place) {
        // Reference name and key alike: R1 on the second instance becomes R1_BD2, so equal names
        // on different instances do not collide.
        const std::string name = c.strReferenceName + suffix;
        auto copy = objectRef(master_->colComponents(), "colComponents")
                        .Add(name, c.intGeometrynumber, c.lngDataPosition, landPatternReference(c, board, lpSuffix),
                             c.sglX, c.sglY, c.sglRotation, c.strSurface, c.blnSMD, name);
        copy->strFamily = c.strFamily;
        copy->blnLocked = c.blnLocked;
        copy->strPackageName = c.strPackageName;
        copy->lngPackageDataPosition = c.lngPackageDataPosition;
        copy->blnUseBoardCamera = c.blnUseBoardCamera;
        copy->blnThisCameraForAllPins = c.blnThisCameraForAllPins;
        copy->intContrast = c.intContrast;
        copy->intIntegrations = c.intIntegrations;
        copyWhenPresent(c.colAttributes(), [&](auto col) { copy->colAttributes(std::move(col)); });
        copyWhenPresent(c.colSubtypePins(), [&](auto col) { copy->colSubtypePins(std::move(col)); });
        // The copy was added with its board position; this moves it to its place on the panel.
        // Running it twice would place it twice.
        place.apply(copy->sglX, copy->sglY);
        // An instance the panel program does not inspect: neither are its copies.
        if (!inst.blnTested && copy->colSubtypePins())
            for (const auto& p : *copy->colSubtypePins())
                if (!NdfText::isUntestedFamily(p->strFamily)) {
                    // Has to come before the family is overwritten, since the subtype is made from
                    // the family the pin had.
                    p->strSubtype = mdlTestStatus::notInspectedSubtype(mdlTestStatus::TestStatus::NoTest, p->strFamily,
                                                                       p->strSubtype, name, p->strName);
                    p->strFamily = "No Test";
                }
        // Only the values 1 and 3 change the side and the sense of rotation, while Placement
        // mirrors X for any value but 0.
        if (inst.intMirror == 1 || inst.intMirror == 3) {
            // The board lies upside down: the component and its one-sided pins
            // change side, so a pin on the component's own layer stays on it.
            if (copy->colSubtypePins())
                for (const auto& p : *copy->colSubtypePins())
                    if (p->blnTop != p->blnBottom) {
                        p->blnTop = !p->blnTop;
                        p->blnBottom = !p->blnBottom;
                    }
            // Any surface other than "T" turns into "T".
            copy->strSurface = copy->strSurface == "T" ? "B" : "T";
            // Mirroring reverses the sense of rotation: a component at 30 degrees on an instance
            // at 90 ends at 60, and without mirroring at 120. The result is not brought into a
            // fixed range, so 30 on an instance at 0 gives -30.
            copy->sglRotation = inst.sglRotation - c.sglRotation;
        } else {
            copy->sglRotation = inst.sglRotation + c.sglRotation;
        }
        return *copy;
    }

    // The first geometry's thickness set; the groups of every later geometry are
    // appended. Group and pin components carry the instance suffix.
    void copyThicknessPoints(const clsBoard& board, const std::string& suffix) {
        // A geometry without thickness points adds nothing and does not count as the first set;
        // the next geometry that has them does.
        const auto& source = board.clsBoardThicknessPoints();
        if (!source) return;
        std::shared_ptr<clsBoardThicknessPoints> copy;
        // The suffixes are added to this copy, so the project's own thickness points keep their
        // component names.
        source->CopySelf(copy);
        for (const auto& g : objectRef(copy->colBoardThicknessGroups(), "colBoardThicknessGroups")) {
            g->strComponent += suffix;
            for (const auto& p : objectRef(g->colBoardThicknessPins(), "colBoardThicknessPins")) p->strComponent += suffix;
        }
        if (!thicknessCopied_) {
            master_->clsBoardThicknessPoints(copy);
            thicknessCopied_ = true;
            return;
        }
        colBoardThicknessGroups& groups =
            objectRef(objectRef(master_->clsBoardThicknessPoints(), "clsBoardThicknessPoints").colBoardThicknessGroups(),
                      "colBoardThicknessGroups");
        // Later sets add only their groups; the other values of the master's thickness set stay
        // those of the first.
        for (const auto& g : *copy->colBoardThicknessGroups()) {
            auto added = groups.Add(g->strComponent, g->strPins, g->dblPitch, g->dblDeltaZ, g->intCameraSettings, "");
            added->colBoardThicknessPins(g->colBoardThicknessPins());
        }
    }

    void copyFiducials(const clsBoard& board, const std::string& suffix, const Placement& place) {
        colFiducials& fids = objectRef(master_->colFiducials(), "colFiducials");
        for (const auto& f : objectRef(board.colFiducials(), "colFiducials")) {
            const std::string name = f->strReferenceName + suffix;
            // Added at the board position and then moved in place, as with the components.
            // Fiducials are copied for each instance, not once per geometry.
            auto copy = fids.Add(name, f->intMirror, f->sglX, f->sglY, f->intGeometrynumber, f->lngDataPosition,
                                 f->dblDiameter, name);
            place.apply(copy->sglX, copy->sglY);
        }
    }

    void secondPass(const clsBoardInstance& inst, int32_t n) {
        const std::string suffix = "_BD" + std::to_string(n);
        const clsBoard& board = boardOf(inst);
        const Placement place{inst};
        alignmentGroups(board, suffix, place);
        copySurfaceMaps(board, suffix, place);
    }

    // ---- alignment groups

    void alignmentGroups(const clsBoard& board, const std::string& suffix, const Placement& place) {
        // Groups of the panel itself take precedence, and the boards' groups are then not looked
        // at. This method runs for each instance, so a flag keeps the panel's groups from being
        // copied again. Otherwise the first instance supplies the starting groups and each later
        // one may improve on them.
        const colAlignmentGroups& panelGroups = objectRef(panel_.colAlignmentGroups(), "colAlignmentGroups");
        if (panelGroups.Count() > 0) {
            if (!panelGroupsCopied_) copyPanelGroups(panelGroups);
            return;
        }
        if (!masterGroupsPresent_)
            copyFirstBoardGroups(board, suffix, place);
        else
            offerGroups(board, suffix, place);
    }

    // These groups go to the master panel, not the master board, and keep their locations because
    // they are in panel coordinates.
    void copyPanelGroups(const colAlignmentGroups& groups) {
        colAlignmentGroups& to = objectRef(masterPanel_->colAlignmentGroups(), "colAlignmentGroups");
        int32_t k = 0;
        for (const auto& g : groups) {
            auto points = std::make_shared<colAlignmentPoints>();
            for (const auto& p : objectRef(g->colAlignmentPoints(), "colAlignmentPoints")) {
                // A point on a board instance now lies on the master's one instance; a
                // point on a panel fiducial names no instance and keeps naming none.
                const auto it = instanceSuffix_.find(p->strBoardName);
                // A point on U1 of the second instance becomes a point on U1_BD2, the name its
                // component copy got in the first pass.
                if (it == instanceSuffix_.end())
                    addPointCopy(*points, *p, p->strComponent, p->strBoardName);
                else
                    addPointCopy(*points, *p, p->strComponent + it->second, kMasterPanelKey);
            }
            to.Add(points, g->dblXLoc, g->dblYLoc, g->dblFOV, g->lngRectDataPosition, 0, groupKey(++k));
        }
        panelGroupsCopied_ = true;
    }

    std::shared_ptr<colAlignmentPoints> pointCopies(const clsAlignmentGroup& g, const std::string& suffix) const {
        auto points = std::make_shared<colAlignmentPoints>();
        // The suffix ties each point to the component copy of the same instance.
        for (const auto& p : objectRef(g.colAlignmentPoints(), "colAlignmentPoints"))
            addPointCopy(*points, *p, p->strComponent + suffix, p->strBoardName);
        return points;
    }

    void copyFirstBoardGroups(const clsBoard& board, const std::string& suffix, const Placement& place) {
        const colAlignmentGroups& groups = objectRef(board.colAlignmentGroups(), "colAlignmentGroups");
        // Three is the least that weakestSpread can work with, since it reads Group1 to Group3 by
        // key.
        if (groups.Count() < 3)
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The board " + board.strName + " has " + std::to_string(groups.Count()) +
                                    " alignment groups; a panel without alignment groups is exported as a single "
                                    "board from three alignment groups of its first board.");
        colAlignmentGroups& to = objectRef(master_->colAlignmentGroups(), "colAlignmentGroups");
        int32_t k = 0;
        // All groups of the board are copied, but only the first three can be replaced later.
        for (const auto& g : groups) {
            double x = g->dblXLoc, y = g->dblYLoc;
            place.apply(x, y);
            to.Add(pointCopies(*g, suffix), x, y, g->dblFOV, g->lngRectDataPosition, 0, groupKey(++k));
        }
        // Needs the three groups in place; from here on it is the mark a later group has to beat.
        minSpread_ = weakestSpread();
        masterGroupsPresent_ = true;
    }

    // Read by key, not position, because a replaced group is removed and added again and so may
    // change its position.
    std::pair<double, double> masterGroup(int32_t i) const {
        const auto g = objectRef(master_->colAlignmentGroups(), "colAlignmentGroups").Item(groupKey(i));
        return {g->dblXLoc, g->dblYLoc};
    }

    static double distance(std::pair<double, double> a, std::pair<double, double> b) {
        return std::sqrt((a.first - b.first) * (a.first - b.first) + (a.second - b.second) * (a.second - b.second));
    }

    // The smallest sum of distances from one of Group1 to Group3 to the other two.
    double weakestSpread() const {
        // For groups at (0, 0), (10, 0) and (0, 10) the sums are 20, about 24.1 and about 24.1, so
        // the result is 20.
        double minS = kNoSpread;
        for (int32_t j = 1; j <= 3; ++j) {
            double s = 0;
            for (int32_t o = 1; o <= 3; ++o)
                if (o != j) s += distance(masterGroup(j), masterGroup(o));
            if (s < minS) minS = s;
        }
        return minS;
    }

    // A group of a later instance takes the place of the master group it lies
    // farthest from the other two of, when that beats the weakest spread.
    void offerGroups(const clsBoard& board, const std::string& suffix, const Placement& place) {
        colAlignmentGroups& to = objectRef(master_->colAlignmentGroups(), "colAlignmentGroups");
        for (const auto& g : objectRef(board.colAlignmentGroups(), "colAlignmentGroups")) {
            double x = g->dblXLoc, y = g->dblYLoc;
            place.apply(x, y);
            // Rounded to single precision before the comparison, so the distances are judged for
            // the very location that is stored below.
            const std::pair<double, double> p{static_cast<float>(x), static_cast<float>(y)};
            double m = -1;
            int32_t best = 0;
            // Tries the group in the place of each master group. With masters at (0, 0), (10, 0)
            // and (0, 10), a group at (30, 0) reaches about 51.6 in place of the first, 61.6 of
            // the second and 50 of the third. It takes the second place, as 61.6 beats the weakest
            // spread of 20, which then becomes 40.
            for (int32_t i = 1; i <= 3; ++i) {
                double t = 0;
                for (int32_t o = 1; o <= 3; ++o)
                    if (o != i) t += distance(p, masterGroup(o));
                // A strict comparison, so on a tie the lowest number wins.
                if (t > m) m = t, best = i;
            }
            // An equal spread changes nothing, and neither does a location that is not a number,
            // as every comparison with it is false.
            if (!(m > minSpread_)) continue;
            // The old group has to go first, since the new one takes over its key.
            to.Remove(groupKey(best));
            to.Add(pointCopies(*g, suffix), p.first, p.second, g->dblFOV, g->lngRectDataPosition, 0, groupKey(best));
            // Each replacement moves the mark for the next group, also within the same board.
            minSpread_ = weakestSpread();
        }
    }

    // ---- surface maps

    void copySurfaceMaps(const clsBoard& board, const std::string& suffix, const Placement& place) {
        colSurfaceMaps& maps = objectRef(master_->colSurfaceMaps(), "colSurfaceMaps");
        for (const auto& m : objectRef(board.colSurfaceMaps(), "colSurfaceMaps")) {
            const clsSurfaceMap& map = objectRef(m, "clsSurfaceMap");
            // Maps of equal name from all instances are merged into one; grid spacing, minimum
            // angle and placement algorithm are those of the instance that came first.
            auto to = maps.Exists(map.strName)
                          ? maps.Item(map.strName)
                          : maps.Add(map.strName, map.dblGridSpacing, map.intMinimumAngle, map.strPlacementAlgorithm,
                                     map.strName);
            colSurfaceMapPoints& points = objectRef(to->colSurfaceMapPoints(), "colSurfaceMapPoints");
            for (const auto& p : objectRef(map.colSurfaceMapPoints(), "colSurfaceMapPoints")) {
                // The text after the first blank of the copy's name is the key of its X-ray record's copy.
                const std::string name =
                    p->strName + suffix + " " + clsXRayPoint::positionKey(p->dblXLocation, p->dblYLocation) + suffix;
                // The position key in the name is made from the board position, before the point
                // is placed. It has to agree with the record keys below, which are copied from the
                // board and only get the suffix.
                auto copy = points.Add(name, p->intGeometrynumber, p->dblXLocation, p->dblYLocation, p->strZone,
                                       p->strType, p->dblDeltaZ, p->intPointNumber, p->strName + suffix);
                // Placed in double, as the project holds the point: narrowed to
                // a float, a point near a half mil would round by the digits a
                // save keeps.
                place.apply(copy->dblXLocation, copy->dblYLocation);
            }
            colXRayPoints& records = objectRef(to->colXRayPoints(), "colXRayPoints");
            for (const auto& r : objectRef(map.colXRayPoints(), "colXRayPoints")) {
                // Instances of one geometry have the same record keys; the suffix keeps them apart
                // within the merged map.
                const std::string key = r->strKey + suffix;
                records.Add(key, r->intSide, r->intFGI, r->intFOV, r->intFBWidth, r->intTechnique, r->intX1, r->intY1,
                            r->intX2, r->intY2, key);
            }
        }
    }

    const clsProject& project_;
    const clsPanel& panel_;
    MasterBoardGuard& guard_;
    std::shared_ptr<clsPanel> masterPanel_;
    std::shared_ptr<clsBoard> master_;
    // From an instance's reference name to its suffix; a name not found here belongs to no
    // instance of the panel.
    std::unordered_map<std::string, std::string, compat::KeyedHash, std::equal_to<>> instanceSuffix_;
    // In order of first appearance; its size gives the number of the next suffix.
    std::vector<std::pair<int32_t, std::string>> geometrySuffixes_;
    bool thicknessCopied_ = false;
    bool panelGroupsCopied_ = false;
    bool masterGroupsPresent_ = false;
    // Means something only once masterGroupsPresent_ is set.
    double minSpread_ = kNoSpread;
};

}  // namespace

MasterBoardGuard::~MasterBoardGuard() {
    try {
        removeMaster();
    } catch (...) {
        // Nothing may leave a destructor; the removal of plain keys does not fail.
    }
}

void MasterBoardGuard::removeMaster() {
    // Without a project there is nothing to take the objects out of.
    if (!gProject) return;
    // The key alone is not enough: the object under it must be the one this guard was told of, so
    // a board that came there in another way stays.
    if (board_ && gProject->colBoards() && gProject->colBoards()->Exists(kMasterBoardKey) &&
        gProject->colBoards()->Item(kMasterBoardKey) == board_)
        gProject->colBoards()->Remove(kMasterBoardKey);
    if (panel_ && gProject->colPanels() && gProject->colPanels()->Exists(kMasterPanelKey) &&
        gProject->colPanels()->Item(kMasterPanelKey) == panel_)
        gProject->colPanels()->Remove(kMasterPanelKey);
    // Forgetting both objects makes a second call, such as the one from the destructor, do
    // nothing.
    board_.reset();
    panel_.reset();
}

// Returns the message for the user, or an empty text when both keys are free. It has to be asked
// before composeMasterBoard, because afterwards the master objects themselves hold the keys. With
// both keys taken only the panel is reported.
std::string masterKeyConflict() {
    const clsProject& project = objectRef(gProject, "gProject");
    if (objectRef(project.colPanels(), "colPanels").Exists(kMasterPanelKey))
        return "The project holds a panel under the key \"brdMaster\", which the Test As Single Board export "
               "needs for its own master panel.\r\rRename that panel before this export.";
    if (objectRef(project.colBoards(), "colBoards").Exists(kMasterBoardKey))
        return "The project holds a board of geometry number -111, which the Test As Single Board export needs "
               "for its own master board.";
    return {};
}

// The composition object ends with this call, while its results live on in the project and the
// export state. The guard must outlive every use of the master panel; when composing fails
// halfway, it removes what was added so far.
std::shared_ptr<clsPanel> composeMasterBoard(const clsPanel& panel, MasterBoardGuard& guard) {
    return MasterComposition(panel, guard).compose();
}

// Gives the board name and component as the project knows them. A component copy on the master
// board leads back to its original, so R1_BD2 yields R1 and the name of its own board; any other
// component is returned as it came.
ProjectComponent projectComponentOf(const clsBoard& board, const clsComponent& component) {
    const NdfExportState& state = exportState();
    // Compared by address, so in an export without a master board the null pointer matches no
    // board and the copies are not searched.
    if (&board == state.masterBoard.get())
        if (const auto it = state.masterCopies.find(&component); it != state.masterCopies.end())
            return {it->second.board, *it->second.component};
    return {board.strName, component};
}

}  // namespace mdlNDFWrite

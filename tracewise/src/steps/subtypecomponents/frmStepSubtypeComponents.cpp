/*
 * Sorts the components and inspection zones of the current board into families and subtypes and
 * lets the user search and change that order. On the first focus buildStep snapshots the component
 * attributes, then GetTreeRows reads the board into two trees that share their node keys: the
 * visible SSTree1 ends at the component, while the hidden SSTree2 also holds a leaf for each
 * placed pin. dictSubtypingFamilies records which places have been made, so it has to be emptied
 * together with the trees. The pin list, the find commands and the hand-over to the component test
 * status go from a node in one tree to its twin in the other by key, so a node added, removed or
 * given a new key in one tree needs the same in the other.
 */
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/optionmenus/OptionProcessForm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <exception>
#include <string>

#include "app/FileUtilk7r.h"
#include "app/mdlFormatDataLists.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainSort.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPanel.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colPanels.h"
#include "project/mdlPackageFov.h"
#include "model/colAttributes.h"
#include "model/clsAttribute.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colThreshTuned.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlBoardProcessesThresholdMaps.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackagePins.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "projectfile/colCancelComponentAttributes.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmDialogRequestConfirmation.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/subtypecomponents/SubtypeStepGlobals.h"
#include "steps/subtypecomponents/frmSubtypeSearchResults.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmDialogThresholdSubtypeMap.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "compat/Numbers.h"
#include "ui/Layout.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
namespace K = mdlSubtypeKeys;
using mdlModel::objectRef;
using NodePtr = ui::Tree::NodePtr;

namespace {

constexpr const char* kCaption = "Subtype Components";
constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }

// Strips spaces only, not tabs or line ends. "  R1 " starts at index 2 and ends at 3, which gives
// "R1"; a text of nothing but spaces gives an empty string.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string upper(const std::string& s) { return compat::upperCase(s); }

frmPlexoraProgressBar& progress() { return frmPlexoraProgressBar::instance(); }

// Starts a new stage of the progress bar. The value goes back to 0 before the new maximum is set,
// so a smaller maximum does not meet a value left from the stage before. Events are pumped so that
// the caption is painted before the long work, which means that other handlers can run inside this
// call.
void progressStage(const std::string& message, float max) {
    frmPlexoraProgressBar& p = progress();
    p.lblMessage.setCaption(message);
    p.setCaption(kCaption);
    p.ProgressBar.setMin(0);
    p.ProgressBar.setValue(0);
    p.ProgressBar.setMax(max);
    ui::pumpEvents();
}

// One step within the maximum that the last progressStage call set.
void advance() {
    ui::Progress& bar = progress().ProgressBar;
    bar.setValue(bar.value() + 1);
}

// The default subtype a package pin names: its strSubtype, or the package name
// when that is empty or reads "SUBTYPE".
std::string defaultSubtype(const std::string& pinSubtype, const std::string& packageName) {
    // The conditional binds more loosely than ||, so either test chooses the package name. With
    // package "SO8", both "" and "Subtype" give "SO8", while "PWR" stays "PWR".
    return pinSubtype.empty() || upper(pinSubtype) == "SUBTYPE" ? packageName : pinSubtype;
}

// The registry entry under key, made (and result cleared) when missing.
template <class T>
T& registryLevel(compat::OrderedDictionary<std::shared_ptr<T>>& level, const std::string& key, bool& result) {
    // The flag is only cleared here and never set, so one missing level anywhere on a path marks
    // the whole path as new.
    if (!level.Exists(key)) {
        level.Add(key, std::make_shared<T>());
        result = false;
    }
    return *level.Item(key);
}

// Round to the nearest whole number, halves to even.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

// One run of GetTreeRows over the current board.
struct frmStepSubtypeComponents::Build {
    // Holds references to the form and its node collections, so a Build lives no longer than the
    // GetTreeRows call that makes it.
    frmStepSubtypeComponents& f;
    ui::Tree::Nodes& vis;
    ui::Tree::Nodes& hid;
    // Fixed for the whole run, so that each component and zone is named by the same board-side
    // rule.
    K::BoardSide side;
    // component() turns this name into the number that the viewer takes; a name that does not
    // begin with digits gives 0.
    std::string boardName;

    // Gives null when the key is absent, because getNodeByKey clears its output on a miss.
    NodePtr node(ui::Tree::Nodes& nodes, const std::string& key) {
        NodePtr n;
        getNodeByKey(nodes, key, n);
        return n;
    }

    // Only notes the pin; its stored subtype is not touched and reading goes on. GetTreeRows shows
    // the collected lines in one message at the end.
    void skip(const clsComponent& c, const std::string& pin, const std::string& text, const std::string& why) {
        f.skippedPins_.push_back(c.strReferenceName + ", pin " + pin + ", \"" + text + "\": " + why);
    }

    // The family root of both trees; made when the registry has not seen it.
    NodePtr family(const std::string& F, bool singlePin, bool sortAndPaint) {
        // The key is in upper case, so "Bga" and "BGA" share one root, which shows the spelling
        // that was met first.
        const std::string uF = upper(F);
        // The question also registers the family. The nodes therefore have to be made in this
        // branch, as the next call for the same family answers true and only looks the root up.
        if (!f.doesNodeAlreadyExist(uF, "", "", "")) {
            // Drawing is on just while the root is added, then off again for the bulk of the work.
            // GetTreeRows turns it back on at the end.
            if (sortAndPaint) f.SSTree1.setRedraw(true);
            NodePtr v = vis.add(nullptr, uF, F, "Family");
            if (sortAndPaint) {
                f.SSTree1.setRedraw(false);
                v->setSorted(true);
            }
            NodePtr h = hid.add(nullptr, uF, F);
            // Set by the component that makes the root; later components of the family leave the
            // tag as it is.
            if (singlePin) h->setTag("CompSinglePin");
            return h;
        }
        return node(hid, uF);
    }

    // The subtype S2 (key subKey) under the family in both trees, the hidden node
    // returned; made when the registry has not seen it: the visible node sorted into
    // its family, `made` given both new nodes, then the subtype map and the family
    // list told of familyText.
    NodePtr subtype(const NodePtr& hFamily, const std::string& uF, const std::string& S2, const std::string& subKey,
                    const std::string& familyText, const std::function<void(const NodePtr& v, const NodePtr& h)>& made) {
        // For a known subtype `made` is not called, so tags and values stay those given by the
        // first pin or zone that named it.
        if (f.doesNodeAlreadyExist(uF, upper(S2), "", "")) return node(hid, subKey);
        NodePtr vFamily = node(vis, uF);
        NodePtr v = vis.add(vFamily, subKey, S2, "Subtype");
        if (vFamily) vFamily->setSorted(true);
        NodePtr h = hid.add(hFamily, subKey, S2);
        made(v, h);
        // Runs once per new subtype node; together with the next call it keeps the threshold map
        // and the family counts in step with the tree.
        mdlBoardProcesses::updateThresholdSubtypeMap(familyText, S2, false);
        f.updateFamilyList(familyText);
        return h;
    }

    // A component's node under vParent and its twin under hParent, with the
    // package name as value and the side as tag; the hidden one is returned.
    NodePtr componentNodes(const NodePtr& vParent, const NodePtr& hParent, const std::string& key,
                           const clsComponent& c, bool single, const std::string& sideText, NodePtr& v) {
        // The visible node goes back through v, since a caller may still change its image when the
        // pins have been counted.
        v = vis.add(vParent, key, c.strReferenceName, K::componentImage(single, key));
        v->setValue(c.strPackageName);
        v->setTag(sideText);
        NodePtr h = hid.add(hParent, key, c.strReferenceName);
        h->setValue(c.strPackageName);
        h->setTag(sideText);
        return h;
    }

    // The node of an untested component or zone (key) under its family root and
    // its pin leaf (pinKey), each made where the registry has not seen it: at
    // `registry` (family, subtype and name levels) and at `pin` below it.
    // `make` makes both nodes under their parents, the visible one into `v`, and
    // returns the hidden one; `leaf` makes the leaf. A key another node holds is
    // told through `tell` and the rest left out; so is a pin the registry has
    // seen, when `repeat` names it. Returns the hidden node, null when left out.
    NodePtr untestedNodes(const NodePtr& hFamily, const std::array<std::string, 3>& registry, const std::string& pin,
                          const std::string& key, const std::string& pinKey,
                          const std::function<NodePtr(const NodePtr& vParent, NodePtr& v)>& make,
                          const std::function<void(const NodePtr& hParent, const std::string& pinKey)>& leaf,
                          const std::function<void(const std::string& why)>& tell, const char* repeat, NodePtr& v) {
        const auto& [family, subtype, name] = registry;
        NodePtr h;
        // True for the first pin of this component or zone in the group. Later pins take the other
        // branch and find both nodes by key.
        if (!f.doesNodeAlreadyExist(family, subtype, name, "")) {
            // The hidden root's key finds the visible root too, as both trees use the same keys.
            NodePtr vFamily = node(vis, hFamily->key());
            if (!vFamily || vis.exists(key)) {
                tell("its component key is taken");
                return nullptr;
            }
            h = make(vFamily, v);
        } else {
            h = node(hid, key);
            v = node(vis, key);
        }
        if (f.doesNodeAlreadyExist(family, subtype, name, pin)) {
            // Components pass a text, because a second pin with the same text is a conflict. Zones
            // pass null: they have a single leaf, so meeting it again is no error and the existing
            // node is returned.
            if (!repeat) return h;
            tell(repeat);
            return nullptr;
        }
        // Keys are unique across the whole tree, so the leaf is checked against all nodes and not
        // just against the children of h.
        if (!h || hid.exists(pinKey)) {
            tell("its pin key is taken");
            return nullptr;
        }
        leaf(h, pinKey);
        return h;
    }

    void component(const clsComponent& c) {
        vxeditor::VxControl& viewer = vxeditor::instance();
        // The viewer calls and the progress step come before the early return below, so the bar
        // also counts components that get no node.
        viewer.highlightInserts(c.strReferenceName, true, 95, 95, 95);
        viewer.setEntityShown(static_cast<int16_t>(std::atoi(boardName.c_str())), c.lngDataPosition, true);
        advance();
        const std::string sideText = K::sideLetter(c.strSurface);
        const colPackages& packages = objectRef(project().colPackages(), "colPackages");
        // Pins are placed with the help of the package, so a component without a known one is left
        // out of both trees.
        if (c.strPackageName.empty() || !packages.Exists(c.strPackageName)) return;
        const clsPackage& pkg = objectRef(packages.Item(c.strPackageName), "clsPackage");
        const bool single = pkg.blnSinglePin;
        // Made from the component's own family, although each pin names its family itself. The
        // root can therefore stand without subtypes when the pins all go elsewhere.
        family(c.strFamily, single, false);
        // "|" separates the parts of a node key, so a designator that holds one would make its key
        // ambiguous. It is tested once here and passed down, and each pin is then reported as
        // skipped.
        const bool bad = c.strReferenceName.find('|') != std::string::npos;
        // Stored subtype pins come first; the pins of the package are read only when the component
        // has none.
        if (c.colSubtypePins() && c.colSubtypePins()->Count() > 0) {
            const colSubtypePins& pins = *c.colSubtypePins();
            const int32_t count = pins.Count();
            // A tenth of the pins between two captions: 405 pins give 40.5, which rounds to 40, so
            // the caption changes at pin 1, 40, 80 and so on.
            const int32_t every = roundEven(count / 10.0);
            for (int32_t i = 1; i <= count; ++i) {
                const clsSubtypePin& pin = objectRef(pins.Item(i), "clsSubtypePin");
                // Testing every > 0 first keeps the remainder from dividing by zero.
                if (count > 400 && (i == 1 || (every > 0 && i % every == 0))) {
                    progress().lblMessage.setCaption(std::string("Creating tree nodes...") + kCrLf + "Node:  " +
                                                     c.strReferenceName + ".  Processing Pins (" + std::to_string(i) +
                                                     " of " + std::to_string(count) + ")");
                    ui::pumpEvents();
                }
                subtypePin(c, pkg, pin, sideText, bad);
            }
            // Puts the plain caption back, so that the next component does not run under this
            // one's pin count.
            if (count > 400) {
                progress().lblMessage.setCaption("Creating tree nodes...");
                ui::pumpEvents();
            }
        } else {
            packagePins(c, pkg, sideText, bad);
        }
    }

    // Tries a pin first against the place of the pin before it, then as untested, then as tested.
    // The untested check has to precede the tested one, because an untested text is taken apart
    // and is not used as a subtype name.
    void subtypePin(const clsComponent& c, const clsPackage& pkg, const clsSubtypePin& pin,
                    const std::string& sideText, bool badDesignator) {
        const bool single = pkg.blnSinglePin;
        const std::string& R = c.strReferenceName;
        const std::string F = pin.strFamily;
        // Only the local copy is trimmed, so the skip messages quote the text as stored. A blank
        // subtype takes the package name, which component() has already found not to be empty.
        std::string S = trimmed(pin.strSubtype);
        if (S.empty()) S = c.strPackageName;
        // The project setting decides whether the leaf shows the pin's name or its number; the
        // leaf's value is the name in both cases.
        const std::string P = project().blnWorkByPinName ? pin.strName : std::to_string(pin.lngNumber);
        if (badDesignator || P.find('|') != std::string::npos) {
            skip(c, P, pin.strSubtype, "the designator or the pin holds \"|\"");
            return;
        }
        // A further pin in the place of the one before: only the pin level is new.
        if (last.component == &c && last.family == F && last.subtype == S && last.pins) {
            // Family, subtype and component nodes are known to exist here, so the registry is
            // asked about the pin alone, through the pointer kept in `last`.
            const std::string uP = upper(P);
            if (last.pins->Exists(uP)) {
                skip(c, P, pin.strSubtype, "another pin of the component has the same pin text");
                return;
            }
            // Registers the pin just as doesNodeAlreadyExist would, so a repeated pin is noticed
            // whichever path it takes.
            last.pins->Add(uP, uP);
            // Extends the component's key by one part instead of building all four again.
            NodePtr h = hid.add(last.hComp, last.compKey + "|" + uP, P);
            if (single) h->setTag("CompSinglePin");
            h->setValue(pin.strName);
            // Checked again after each leaf, because the added pin may be the one that makes the
            // component whole.
            image(last.v, last.hComp, pkg);
            return;
        }
        NodePtr hFamily = family(F, single, true);
        if (!hFamily) return;
        const std::string uF = upper(F);
        NodePtr v;
        // The mark can stand in the subtype or in the family. Such a component goes directly under
        // the family root, with no subtype node between.
        if (K::isUntestedMark(S) || K::isUntestedMark(F)) {
            K::UntestedText t;
            std::string why;
            if (!K::readUntested(S, F, t, why)) {
                skip(c, P, pin.strSubtype, "the untested text has " + why);
                return;
            }
            const std::string key = K::untestedComponentKey(t, side, c.strSurface, S);
            // With no subtype node to name, the component key fills the subtype place in the
            // registry. The same designator under two different keys therefore counts as two
            // places.
            const NodePtr hComp = untestedNodes(
                hFamily, {uF, key, upper(R)}, upper(P), key, K::untestedPinKey(t),
                [&](const NodePtr& vParent, NodePtr& vMade) {
                    return componentNodes(vParent, hFamily, key, c, single, sideText, vMade);
                },
                [&](const NodePtr& hParent, const std::string& pinKey) {
                    NodePtr h = hid.add(hParent, pinKey, P);
                    if (single) h->setTag("CompSinglePin");
                    h->setValue(pin.strName);
                },
                [&](const std::string& why) { skip(c, P, pin.strSubtype, why); },
                "another pin of the component has the same pin text", v);
            if (hComp) image(v, hComp, pkg);
            return;
        }
        // Would break the key into too many parts. It is tested only now because untested texts
        // have been dealt with above by readUntested.
        if (S.find('|') != std::string::npos) {
            skip(c, P, pin.strSubtype, "the subtype holds \"|\"");
            return;
        }
        // S2 names the subtype in keys and texts from here on. S is kept for `last`: within one
        // component the same S gives the same S2, so comparing S is enough for the next pin.
        const std::string S2 = K::applyBoardSide(S, side, c.strSurface);
        const std::string uS = upper(S2);
        const std::string subKey = K::key({F, S2});
        NodePtr hSub = subtype(hFamily, uF, S2, subKey, hFamily->text(), [&](const NodePtr& vSub, const NodePtr& h) {
            toSort.push_back(vSub);
            // The visible subtype carries as its value the default name that the package gives
            // this pin. When the package does not know the pin, the value is not set.
            if (pkg.colPins() && pkg.colPins()->Exists(pin.strName))
                vSub->setValue(defaultSubtype(pkg.colPins()->Item(pin.strName)->strSubtype, c.strPackageName));
            if (single) h->setTag("CompSinglePin");
        });
        const std::string compKey = K::key({F, S2, R});
        NodePtr hComp;
        if (!f.doesNodeAlreadyExist(uF, uS, upper(R), ""))
            hComp = componentNodes(node(vis, subKey), hSub, compKey, c, single, sideText, v);
        else {
            hComp = node(hid, compKey);
            v = node(vis, compKey);
        }
        // Asking registers the pin as well, so the leaf has to be added in this branch; a second
        // pin with the same text ends in the other one.
        if (!f.doesNodeAlreadyExist(uF, uS, upper(R), upper(P))) {
            NodePtr h = hid.add(hComp, K::key({F, S2, R, P}), P);
            if (single) h->setTag("CompSinglePin");
            h->setValue(pin.strName);
        } else {
            skip(c, P, pin.strSubtype, "another pin of the component has the same pin text");
            return;
        }
        image(v, hComp, pkg);
        // Only a tested pin that was placed is remembered. The pointer leads into the registry
        // entry just made and stays good until the registry is emptied, which GetTreeRows does
        // before it makes a new Build.
        last = {&c, F, S, hComp, v, compKey,
                &f.dictSubtypingFamilies.Item(uF)->getJointSettings().Item(uS)->getComponents().Item(upper(R))->getPins()};
    }

    // The place of the last tested pin read.
    struct Last {
        // Compared by address. It is null until a tested pin has been placed, so the short way in
        // subtypePin cannot be taken before that.
        const clsComponent* component = nullptr;
        std::string family, subtype;
        NodePtr hComp, v;
        std::string compKey;
        clsSubtypingComponent::Pins* pins = nullptr;
    } last;

    // The subtypes made while the components are read take their components
    // unsorted and are sorted once after (a sorted insert shifts the siblings
    // after it; the stable sort gives the order the sorted inserts give).
    std::vector<NodePtr> toSort;
    void sortSubtypes() {
        // A node that no longer belongs to a tree is passed over.
        for (const NodePtr& n : toSort)
            if (n->tree()) n->setSorted(true);
        toSort.clear();
    }

    // Compares the leaves of the hidden node with the package's pin count: 3 of 8 gives PartComp,
    // 8 of 8 WholeComp. More leaves than pins leave the image alone, and so does a single-pin
    // component, whose image must stay because refreshPinList goes by it.
    static void image(const NodePtr& v, const NodePtr& hComp, const clsPackage& pkg) {
        if (!v || !hComp || v->image() == "CompSinglePin") return;
        const int32_t pins = pkg.colPins() ? pkg.colPins()->Count() : 0;
        if (hComp->children() < pins)
            v->setImage("PartComp");
        else if (hComp->children() == pins)
            v->setImage("WholeComp");
    }

    // Places a component that has no subtype pins of its own by the pins of its package. Family
    // and subtype come from each package pin, so one component can get a node under several
    // subtypes.
    void packagePins(const clsComponent& c, const clsPackage& pkg, const std::string& sideText, bool badDesignator) {
        if (!pkg.colPins()) return;
        const bool single = pkg.blnSinglePin;
        const std::string& R = c.strReferenceName;
        const colPins& pins = *pkg.colPins();
        const int32_t count = pins.Count();
        const int32_t every = roundEven(count / 10.0);
        for (int32_t i = 1; i <= count; ++i) {
            const clsPin& pin = objectRef(pins.Item(i), "clsPin");
            if (count > 400 && (i == 1 || (every > 0 && i % every == 0))) {
                progress().lblMessage.setCaption(std::string("Creating tree nodes...") + kCrLf + "Node:  " + R +
                                                 kCrLf + "Processing Pins (" + std::to_string(i) + " of " +
                                                 std::to_string(count) + ")");
                ui::pumpEvents();
            }
            const std::string F = pin.strFamily;
            std::string S = pin.strSubtype;
            // The stored name is made legal before the default is chosen; a package name that
            // takes its place goes in as it stands.
            mdlPackage::makeLegalName(S);
            S = defaultSubtype(S, c.strPackageName);
            const std::string& P = pin.strName;
            // Only this pin is passed over; the remaining pins of the package are still placed.
            if (badDesignator || P.find('|') != std::string::npos || S.find('|') != std::string::npos) {
                skip(c, P, pin.strSubtype, "the designator, the pin or the subtype holds \"|\"");
                continue;
            }
            NodePtr hFamily = family(F, single, false);
            if (!hFamily) continue;
            const std::string uF = upper(F);
            const std::string S2 = K::applyBoardSide(S, side, c.strSurface);
            const std::string uS = upper(S2);
            const std::string subKey = K::key({F, S2});
            NodePtr hSub;
            // Done here and not through subtype(), because drawing is switched on for the new node
            // and the hidden subtype gets the package name as its value.
            if (!f.doesNodeAlreadyExist(uF, uS, "", "")) {
                f.SSTree1.setRedraw(true);
                NodePtr vFamily = node(vis, uF);
                NodePtr vSub = vis.add(vFamily, subKey, S2, "Subtype");
                toSort.push_back(vSub);
                // Taken from the pin's stored text, not from the legal form in S.
                vSub->setValue(defaultSubtype(pin.strSubtype, c.strPackageName));
                if (vFamily) vFamily->setSorted(true);
                f.SSTree1.setRedraw(false);
                hSub = hid.add(hFamily, subKey, S2);
                hSub->setValue(c.strPackageName);
                if (single) hSub->setTag("CompSinglePin");
                mdlBoardProcesses::updateThresholdSubtypeMap(hFamily->text(), S2, false);
                f.updateFamilyList(hFamily->text());
            } else {
                hSub = node(hid, subKey);
            }
            const std::string compKey = K::key({F, S2, R});
            NodePtr hComp, v;
            if (!f.doesNodeAlreadyExist(uF, uS, upper(R), ""))
                hComp = componentNodes(node(vis, subKey), hSub, compKey, c, single, sideText, v);
            else
                hComp = node(hid, compKey);
            // The pin leaf exists in the hidden tree only; for the visible tree the work ends at
            // the component.
            if (!f.doesNodeAlreadyExist(uF, uS, upper(R), upper(P))) {
                NodePtr h = hid.add(hComp, K::key({F, S2, R, P}), P);
                if (single) h->setTag("CompSinglePin");
                h->setValue(P);
            } else {
                skip(c, P, pin.strSubtype, "another pin of the package has the same name");
            }
        }
    }

    // Places one inspection zone. It follows the levels of a component, but its nodes are tagged
    // as zone nodes and one leaf named I_Z stands where a component has its pins.
    void zone(const clsInspectionFamily& fam, const clsInspectionPackage& ip, const clsInspectionZone& z) {
        const std::string& F = fam.strName;
        const std::string& S = z.strSubtype;
        const std::string& Z = z.strName;
        const std::string uF = upper(F);
        const std::string sideText = K::sideLetter(z.strSurface);
        if (Z.find('|') != std::string::npos) {
            f.skippedPins_.push_back(Z + ", pin I_Z, \"" + S + "\": the zone name holds \"|\"");
            return;
        }
        NodePtr hFamily;
        // Made here and not through family(), since the root of a zone family also needs the zone
        // tag and the family name as its value.
        if (!f.doesNodeAlreadyExist(uF, "", "", "")) {
            NodePtr v = vis.add(nullptr, uF, F, "Family");
            v->setTag("InspectionZone");
            v->setValue(F);
            hFamily = hid.add(nullptr, uF, F);
            hFamily->setTag("InspectionZone");
            hFamily->setValue(F);
        } else {
            hFamily = node(hid, uF);
        }
        if (!hFamily) return;
        // The root of the zone's own family has been made by now even if the zone is untested; the
        // zone itself then goes under the No Test or No Load root.
        if (K::hasUntestedMark(S) || K::isUntestedMark(F)) {
            K::UntestedText t;
            std::string why;
            if (!K::readUntested(S, F, t, why)) {
                f.skippedPins_.push_back(Z + ", pin I_Z, \"" + S + "\": the untested text has " + why);
                return;
            }
            // An untested zone stands in its group, as an untested component does.
            hFamily = family(t.mark == K::kNoTest ? "No Test" : "No Load", false, false);
            if (!hFamily) return;
            const std::string key = K::untestedComponentKey(t, side, z.strSurface, S);
            NodePtr v;
            // The node stands directly under the group root, but the registry keeps the family and
            // subtype read from the text. Two zones of the same name from different subtypes
            // therefore stay apart there.
            untestedNodes(
                hFamily, {t.cloneMark + t.mark + t.family, K::applyBoardSide(t.subtype, S, side, z.strSurface), upper(Z)},
                "I_Z", key, K::untestedPinKey(t),
                [&](const NodePtr& vParent, NodePtr& vMade) {
                    vMade = vis.add(vParent, key, Z, "InspectionZone");
                    vMade->setValue(ip.strName);
                    vMade->setTag(sideText);
                    NodePtr h = hid.add(hFamily, key, Z);
                    h->setValue(ip.strName);
                    h->setTag(sideText);
                    return h;
                },
                [&](const NodePtr& hParent, const std::string& pinKey) {
                    NodePtr h = hid.add(hParent, pinKey, "I_Z");
                    h->setTag("InspectionZone");
                    h->setValue(F);
                },
                [&](const std::string& why) { f.skippedPins_.push_back(Z + ", pin I_Z, \"" + S + "\": " + why); },
                nullptr, v);
            return;
        }
        const std::string S2 = K::applyBoardSide(S, side, z.strSurface);
        const std::string uS = upper(S2);
        const std::string subKey = K::key({F, S2});
        // The visible node keeps the subtype as stored, without the board side, while the hidden
        // one keeps the family name.
        NodePtr hSub = subtype(hFamily, uF, S2, subKey, F, [&](const NodePtr& vSub, const NodePtr& h) {
            vSub->setTag("InspectionZone");
            vSub->setValue(S);
            h->setTag("InspectionZone");
            h->setValue(F);
        });
        const std::string zoneKey = K::key({F, S2, Z});
        NodePtr hZone;
        if (!f.doesNodeAlreadyExist(uF, uS, upper(Z), "")) {
            NodePtr v = vis.add(node(vis, subKey), zoneKey, Z, "InspectionZone");
            v->setValue(ip.strName);
            v->setTag(sideText);
            hZone = hid.add(hSub, zoneKey, Z);
            hZone->setValue(ip.strName);
            hZone->setTag(sideText);
        } else {
            hZone = node(hid, zoneKey);
        }
        // A zone met a second time adds nothing and is not reported.
        if (!f.doesNodeAlreadyExist(uF, uS, upper(Z), "I_Z")) {
            NodePtr h = hid.add(hZone, K::key({F, S2, Z, "I_Z"}), "I_Z");
            h->setTag("InspectionZone");
            h->setValue(F);
        }
    }

    // Makes one of the two roots for untested components. Where reading has already made it, a new
    // root is added behind what was read and takes over the children and the key, so the group
    // follows the families.
    void group(const std::string& key, const std::string& text) {
        if (vis.exists(key)) {
            NodePtr old = vis.item(key);
            // The old root still holds the key, so the new one starts with a provisional key, "No
            // Test1" for "No Test".
            NodePtr fresh = vis.add(nullptr, text + "1", text);
            // A copy of the list, because moving a child changes the old root's own list during
            // the loop.
            const std::vector<NodePtr> kids = old->childNodes();
            for (const NodePtr& k : kids) k->setParent(fresh);
            // Has to come after the children have moved, as they would go with the old root, and
            // before the new root can take the key.
            vis.remove(key);
            fresh->setKey(key);
        } else {
            vis.add(nullptr, text + "1", text)->setKey(key);
        }
        advance();
        // The hidden tree is not shown, so the place of its root does not matter and an existing
        // one is kept.
        if (!hid.exists(key)) hid.add(nullptr, key, text);
    }
};

// ---- registration and layout

void frmStepSubtypeComponents::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepSubtypeComponents>(); });
}

frmStepSubtypeComponents& frmStepSubtypeComponents::instance() {
    return ShellForms::get<frmStepSubtypeComponents>(kName);
}

frmStepSubtypeComponents::frmStepSubtypeComponents() : StepForm(kName, kSidePanel) {
    lblSubtypeComponents.setFontBold(true);
    lblSubtypeComponents.setAlignment(ui::LabelAlignment::Center);
    lblSubtypeComponents.setBackColor(0x8000000D);
    lblSubtypeComponents.setForeColor(0x8000000E);
    // The number labels and the choice between the two ways to search stay hidden until buildStep
    // finds subtype numbers in the project.
    lblSubtypeNumber.setVisible(false);
    lblSubtypeNum.setVisible(false);
    SSTree2.setVisible(false);
    List_Pins.setMultiSelect(ui::MultiSelect::Extended);
    cmdDeleteSubtype.setEnabled(false);
    optFindCompPin.setVisible(false);
    optFindCompPin.setValue(true);
    optFindSubNum.setVisible(false);
    // txtFindRefDes_Change enables the pin box once a designator has been typed.
    txtFindPin.setEnabled(false);
    lblFindFamily.setVisible(false);
    cboFindFamily.setVisible(false);
    lblFindSubNumber.setVisible(false);
    txtFindSubNum.setVisible(false);
    for (ui::Label* l : {&lblFindRefDes, &lblFindPin, &lblFindFamily, &lblFindSubNumber})
        l->setAlignment(ui::LabelAlignment::Right);

    // The handlers are attached after the start values have been set, so setting those values does
    // not run them.
    optFindCompPin.click.on([this] { optFindCompPin_Click(); });
    optFindSubNum.click.on([this] { optFindSubNum_Click(); });
    txtFindRefDes.change.on([this] { txtFindRefDes_Change(); });
    SSTree1.nodeClick.on([this](NodePtr n) { SSTree1_NodeClick(n); });
    SSTree1.beforeNodeClick.on([this](NodePtr, bool&) { SSTree1_BeforeNodeClick(); });
    SSTree1.mouseDown.on([this](int b, int s, float x, float y) {
        SSTree1_MouseDown(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
    });
    List_Pins.mouseDown.on([this](int b, int s, float x, float y) {
        List_Pins_MouseDown(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
    });
    List_Pins.click.on([this] { List_Pins_Click(); });
    cmdFindNow.click.on([this] { cmdFindNow_Click(); });
    cmdCreateNewSubtype.click.on([this] { cmdCreateNewSubtype_Click(); });
    cmdDeleteSubtype.click.on([this] { cmdDeleteSubtype_Click(); });
    cmdCollapseAll.click.on([this] { cmdCollapseAll_Click(); });
    cmdSetCompTestStatus.click.on([this] { cmdSetCompTestStatus_Click(); });
    cmdSubtypeMap.click.on([this] { cmdSubtypeMap_Click(); });
    chkSubtypeBySurface.click.on([this] { chkSubtypeBySurface_Click(); });
    cmdFinish.click.on([this] { cmdFinish_Click(); });
    cmdClose.click.on([this] { cmdClose_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });

    // The tree is as tall as the pin list; the title keeps its 290 twips.
    ui::WindowDecl window;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    arrange(window,
            L::column({
                L::item(lblSubtypeComponents).fixedHeight(290),
                L::row({L::item(chkSubtypeBySurface), L::spacer(), L::item(lblSubtypeNumber), L::item(lblSubtypeNum)}),
                L::row({L::item(lblSubTreeHead), L::spacer(), L::item(lblPinListHead)}),
                L::row({L::item(SSTree1).stretch(4), L::item(List_Pins).stretch(1)}).stretch(1),
                // Shares as wide as the captions need.
                L::row({L::item(cmdCollapseAll).stretch(4), L::item(cmdCreateNewSubtype).stretch(5),
                        L::item(cmdDeleteSubtype).stretch(5)}),
                // The two find modes share one line: the hidden pair takes no room.
                L::frame(fraFind,
                         L::column({
                             L::row({L::item(optFindCompPin), L::item(optFindSubNum), L::spacer(),
                                     L::item(cmdFindNow)}),
                             L::row({L::item(lblFindRefDes), L::item(txtFindRefDes).stretch(3),
                                     L::item(lblFindFamily), L::item(cboFindFamily).stretch(3),
                                     L::item(lblFindPin), L::item(lblFindSubNumber),
                                     L::item(txtFindPin).stretch(2), L::item(txtFindSubNum).stretch(2)}),
                         })),
                L::row({L::item(cmdSubtypeMap).stretch(4), L::item(cmdSetCompTestStatus).stretch(5)}),
                L::row({L::item(cmdFinish), L::item(cmdClose), L::item(cmdCancel)}),
            }));
}

// ---- logging

void frmStepSubtypeComponents::timing(const std::string& text, bool debugOnly) {
    // A caller that passes false for debugOnly gets its line written with debugging off as well.
    if (debugOnly && !mdlMain::g_blnDebug) return;
    std::string path = kTimingLog;
    mdlTimeReport::writeTimeReport(path, text, false);
}

// With overwrite true, as at the start of Form_GotFocus, the log is begun anew; false adds to it.
void frmStepSubtypeComponents::stepLog(const std::string& text, bool overwrite, bool debugOnly) {
    if (debugOnly && !mdlMain::g_blnDebug) return;
    std::string path = kStepLog;
    mdlTimeReport::writeTimeReport(path, text, overwrite);
}

// A compat::Error brings its own number and source; any other exception is logged under number 51
// with an empty source.
void frmStepSubtypeComponents::logError(const std::string& procedure, const std::exception& e) {
    std::string log = "TracewiseErr.log";
    std::string message = std::string("Error in ") + kName + ":" + procedure;
    const auto* err = dynamic_cast<const compat::Error*>(&e);
    FileUtilk7r::logError(log, message, false, e.what(), err ? std::to_string(err->number) : "51",
                          err ? err->source : std::string(), true, true);
}


// ---- load, focus, unload

void frmStepSubtypeComponents::Form_Load() {
    try {
        // Loading only clears the flag. The tree is built when the form first gets the focus, in
        // Form_GotFocus.
        blnFirstFocusDone = false;
    } catch (const std::exception& e) {
        logError("Form_Load", e);
    }
}

// Leaves cancel as it is, so this handler does not stop the form from closing.
void frmStepSubtypeComponents::Form_Unload(int& cancel) { (void)cancel; }

// Runs its stages through reportStep one by one, so that a failure in one is reported and the
// later ones, above all the one that enables the form again, still get their turn.
void frmStepSubtypeComponents::Form_GotFocus() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:Form_GotFocus", fn);
    };
    step([&] {
        timing("Begin subtypeComponents Load routine");
        stepLog("Start Subtype Form Load", true);
    });
    step([&] {
        if (!visible()) show();
        // The build pumps events. With the form disabled, no click can reach a handler while the
        // trees are half made.
        setEnabled(false);
    });
    // Later focuses skip the build and only bring the form up again, which keeps the user's
    // changes to the tree.
    if (!blnFirstFocusDone) buildStep();
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        activate();
        ui::services().setMousePointer(ui::MousePointer::Default);
        ViewStateCalls::applyFormView(kName, "BR", "TB", true);
        setEnabled(true);
    });
    step([&] {
        timing(std::string("End subtypeComponents Load routine") + kCrLf);
        stepLog(std::string("End Subtype Form Load") + kCrLf + kCrLf, false);
    });
}

// Prepares the step once per loaded form. The order matters: the attributes are saved before
// anything can change them, the by-side question is settled before the tree is read because node
// names depend on it, and the flags that open the handlers are set last.
void frmStepSubtypeComponents::buildStep() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:Form_GotFocus", fn);
    };
    clsBoard* board = nullptr;
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        arrHighlightList.assign(1, std::string());
        dictFamilyCounts = {};
        blnZoomedToComponents = false;
        blnTreeBusy = true;
    });
    step([&] {
        cboFindFamily.clear();
        const auto& numbers = project().colSubtypeNameNumbers();
        // Without subtype numbers the number labels and the search by number stay hidden, and the
        // family box stays empty.
        if (numbers && numbers->Count() > 0) {
            for (int32_t i = 1; i <= numbers->Count(); ++i)
                cboFindFamily.addItem(upper(objectRef(numbers->Item(i), "clsSubtypeNameNumber").strFamilyName));
            cboFindFamily.setListIndex(0);
            for (ui::Control* c : {static_cast<ui::Control*>(&lblSubtypeNum), static_cast<ui::Control*>(&lblSubtypeNumber),
                                   static_cast<ui::Control*>(&optFindCompPin), static_cast<ui::Control*>(&optFindSubNum)})
                c->setVisible(true);
        }
    });
    step([&] {
        frmPlexoraProgressBar& p = progress();
        p.show(ui::Modeless, &mdiPlexora::instance());
        p.lblMessage.setVisible(true);
        p.lblMessage.setEnabled(true);
        p.lblMessage.setCaption("Initializing subtype components...");
        p.setCaption(kCaption);
        p.ProgressBar.setMin(0);
        p.ProgressBar.setMax(3);
        p.ProgressBar.setValue(0);
        ui::pumpEvents();
    });
    step([&] {
        timing("Begin MakeCopyOfComponentAttributes New", false);
        // Taken before the tree is built, so that a later change of the by-side box can go back to
        // the attributes as they were on entry.
        mdlSaveLoad::backupComponentAttributes(colAttributeSnapshot);
        const auto& tuned = project().colThresholdsTuned();
        // A copy and not the project's own object, so later tuning does not reach it; null when
        // the project has no tuned thresholds.
        colThresholdsTunedSnapshot = tuned ? tuned->CopySelf() : nullptr;
        timing("End MakeCopyOfComponentAttributes New", false);
    });
    step([&] {
        progress().lblMessage.setCaption("Collecting Subtyping Data...");
        progress().ProgressBar.setValue(1);
        ui::pumpEvents();
    });
    step([&] {
        const clsProject& p = project();
        board = &objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
        // Read before the tree is built, because GetTreeRows hands it to the board-side rule
        // together with the state of the box.
        blnBoardCompletedBySide = board->blnCompletedSubtypeBySide;
        // askBySide sets the box from code. While this flag is false the click handler returns at
        // once and does not warn about lost assignments.
        blnBySideBoxReady = false;
    });
    step([&] {
        if (board) askBySide(*board);
    });
    step([&] { GetTreeRows(); });
    step([&] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        timing("Begin final subtype settings");
        progressStage("Finalizing subtype components...", 3);
        progress().ProgressBar.setValue(2);
        ui::pumpEvents();
    });
    step([&] {
        // From here on a click on the by-side box counts as the user's own.
        blnBySideBoxReady = true;
        g_blnWholeComponents = false;
        g_blnPopupFromTree = false;
        ui::services().setMousePointer(ui::MousePointer::Default);
        // A new subtype needs a selected node to find its family, so the button stays off while
        // nothing is selected.
        if (!SSTree1.selectedItem()) cmdCreateNewSubtype.setEnabled(false);
    });
    // the side pane's labels, and the values of the selection if there is one
    step([&] { refreshSummaryInfo(); });
    step([&] {
        progress().ProgressBar.setValue(3);
        ShellForms::unload(frmPlexoraProgressBar::kName);
        // Set only after GetTreeRows has run: that method passes the flag to the board-side rule,
        // which can so tell the first build from a rebuild.
        blnFirstFocusDone = true;
        blnTreeBusy = false;
        timing("End final subtype settings");
    });
}

// Asks the user only when the board's state is 1 and stepping is not automated. Otherwise the box
// just shows the choice stored with the board.
void frmStepSubtypeComponents::askBySide(clsBoard& board) {
    if (board.intStateSubtypeComponents != 1 || g_blnAutomatedStepping) {
        chkSubtypeBySurface.setValue(board.blnSubtypeBySurface ? 1 : 0);
        return;
    }
    timing("Begin user request for surface");
    const std::string q = std::string("Would you like to subtype by board side?") + kCrLf + kCrLf +
                          "Note:  The program was tunned before loading into Tracewise you should select \"No\".  " +
                          "Choosing \"Yes\" will cause all previous subtype information and tuned thresholds to be "
                          "lost.";
    // 6 is the answer Yes; any other answer leaves the box as it was.
    if (frmDialogRequestConfirmation::getYesNo(this, q, "K7R Tracewise", false) == 6) chkSubtypeBySurface.setValue(1);
    timing("End user request for surface (Subtract from total time to get actual load time)");
}

// ---- the tree

bool frmStepSubtypeComponents::getNodeByKey(ui::Tree::Nodes& nodes, const std::string& key, NodePtr& node) {
    // Never throws: an exception during the lookup counts as not found, and node is null whenever
    // the result is false. Callers can therefore test either of the two.
    try {
        if (nodes.exists(key)) {
            node = nodes.item(key);
            return true;
        }
    } catch (...) {
    }
    node = nullptr;
    return false;
}

// Asks and registers in one call: each missing level is added on the way, and the result is true
// only if all the levels asked for were there before. An empty argument ends the walk, so ("BGA",
// "", "", "") concerns the family alone. Asking twice for pin "1" of a new component gives false,
// then true. On false the caller has to make the node, as no later call will say it is missing.
// Names must come in one spelling; the callers use upper case.
bool frmStepSubtypeComponents::doesNodeAlreadyExist(const std::string& family, const std::string& jointSetting,
                                                    const std::string& component, const std::string& pin) {
    bool result = true;
    try {
        auto& fam = registryLevel(dictSubtypingFamilies, family, result);
        if (jointSetting.empty()) return result;
        auto& js = registryLevel(fam.getJointSettings(), jointSetting, result);
        if (component.empty()) return result;
        auto& comp = registryLevel(js.getComponents(), component, result);
        if (pin.empty()) return result;
        auto& pins = comp.getPins();
        if (pins.Exists(pin)) return result;
        pins.Add(pin, pin);
        return false;
    } catch (const std::exception& e) {
        logError("doesNodeAlreadyExist", e);
        return result;
    }
}

// Reads the current board into both trees: components first, then inspection zones, then the two
// roots for untested components, which take over what was gathered under them.
void frmStepSubtypeComponents::GetTreeRows() {
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:getTreeRows", fn);
    };
    // The registry must match the trees. Whoever calls this for a rebuild clears the nodes first,
    // since an empty registry beside full trees would make the same keys again.
    dictSubtypingFamilies = {};
    skippedPins_.clear();
    // The two empty braces at the end are `last` and toSort, so no place or sort list is carried
    // over from an earlier run.
    Build b{*this, SSTree1.nodes(), SSTree2.nodes(),
            K::BoardSide{chkSubtypeBySurface.value() == 1, blnBoardCompletedBySide, blnFirstFocusDone},
            project().strCurrentBoard, {}, {}};
    std::shared_ptr<clsBoard> board;
    step([&] { board = objectRef(project().colBoards(), "colBoards").Item(project().strCurrentBoard); });
    // Leaves before drawing in the viewer is switched off, so there is nothing to put back.
    if (!board) return;
    // At least 1, so that the progress bar has a maximum above 0 for an empty board. The loops
    // below use the real counts.
    const int32_t n = board->colComponents() ? std::max(board->colComponents()->Count(), 1) : 1;
    const int32_t m = board->colInspectionFamilies() ? std::max(board->colInspectionFamilies()->Count(), 1) : 1;
    step([&] { timing(std::string(kCrLf) + "Begin GetTreeRows"); });
    step([&] { progressStage("Creating tree nodes...", static_cast<float>(n)); });
    step([&] { vxeditor::instance().setDrawing(false); });
    step([&] { timing("\tBegin adding all " + std::to_string(n) + " components into the tree."); });
    if (board->colComponents()) {
        // Each component gets a step of its own, so that a failure in one is reported by itself
        // and the others are still read.
        const colComponents& comps = *board->colComponents();
        for (int32_t i = 1; i <= comps.Count(); ++i)
            step([&] { b.component(objectRef(comps.Item(i), "clsComponent")); });
    }
    // Concerns the subtypes made by components; those made by zones are not put on the list.
    step([&] { b.sortSubtypes(); });
    step([&] { timing("\tEnd adding all " + std::to_string(n) + " components into the tree."); });
    step([&] { progressStage("Creating inspection nodes...", static_cast<float>(m)); });
    step([&] { timing("\tBegin adding all " + std::to_string(m) + " inspection zones into the tree."); });
    if (board->colInspectionFamilies()) {
        const colInspectionFamilies& fams = *board->colInspectionFamilies();
        for (int32_t i = 1; i <= fams.Count(); ++i) {
            step([&] {
                const clsInspectionFamily& fam = objectRef(fams.Item(i), "clsInspectionFamily");
                // The bar moves once per inspection family, which is what its maximum m counts,
                // and not once per zone.
                advance();
                if (!fam.colInspectionPackages()) return;
                const colInspectionPackages& pkgs = *fam.colInspectionPackages();
                for (int32_t j = 1; j <= pkgs.Count(); ++j) {
                    const clsInspectionPackage& ip = objectRef(pkgs.Item(j), "clsInspectionPackage");
                    if (!ip.colInspectionZones()) continue;
                    const colInspectionZones& zones = *ip.colInspectionZones();
                    for (int32_t k = 1; k <= zones.Count(); ++k)
                        b.zone(fam, ip, objectRef(zones.Item(k), "clsInspectionZone"));
                }
            });
        }
    }
    step([&] { timing("\tEnd adding all " + std::to_string(m) + " inspection zones into the tree."); });
    step([&] { progressStage("Finalize tree view...", 4); });
    step([&] { timing("\tBegin final 4 node creations (NoLoad/NoTest)."); });
    // Has to follow the components and the zones, because group() moves only the children that are
    // there when it runs.
    step([&] { b.group(K::kNoTest, "No Test"); });
    step([&] { b.group(K::kNoLoad, "No Load"); });
    step([&] { timing("\tEnd final 4 node creations (NoLoad/NoTest)."); });
    // A step of its own, so that viewer and tree are drawn again even when an earlier step has
    // failed.
    step([&] {
        vxeditor::instance().setDrawing(true);
        SSTree1.setRedraw(true);
    });
    step([&] { timing(std::string(kCrLf) + "End GetTreeRows"); });
    // Shown once for the whole run and only after drawing is back on. The listed pins have no leaf
    // in the tree, and their stored subtypes are unchanged.
    if (!skippedPins_.empty()) {
        std::string text = "These stored pins cannot be shown in the subtype tree and keep their subtypes:";
        for (const std::string& line : skippedPins_) text += kCrLf + line;
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
    }
}

// ---- family list, number label, Find frame, node click

void frmStepSubtypeComponents::updateFamilyList(const std::string& family) {
    // The callers here run this once for each subtype node they make. The counts go to the
    // threshold map dialog in cmdSubtypeMap_Click.
    try {
        if (dictFamilyCounts.Exists(family))
            dictFamilyCounts.Item(family) += 1;
        else
            dictFamilyCounts.Add(family, 1);
    } catch (const std::exception& e) {
        logError("updateFamilyList", e);
    }
}

void frmStepSubtypeComponents::showSubtypeNumber(const std::string& family, const std::string& subtype) {
    // buildStep shows this label only when the project has subtype numbers, so a hidden label
    // means there is nothing to look up.
    if (!lblSubtypeNum.visible()) return;
    const mdlBoardProcesses::SubtypeNumberMap& map = mdlBoardProcesses::glblDictSubtypeNumberMap;
    const std::string uF = upper(family);
    // An unknown family leaves the caption as it is; a known family without this subtype gives an
    // empty caption.
    if (!map.Exists(uF)) return;
    const std::string uS = upper(subtype);
    std::string number;
    // The map leads from number to name, so the number is found by walking the entries, and the
    // first match wins.
    for (const auto& [num, name] : map.Item(uF)) {
        if (name == uS) {
            number = num;
            break;
        }
    }
    lblSubtypeNum.setCaption(number);
}

// The two groups of controls share one line of the Find frame, so one has to be hidden whenever
// the other is shown.
void frmStepSubtypeComponents::showFindMode(bool byNumber) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblFindRefDes, &txtFindRefDes, &lblFindPin, &txtFindPin})
        c->setVisible(!byNumber);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&lblFindFamily, &cboFindFamily, &lblFindSubNumber, &txtFindSubNum})
        c->setVisible(byNumber);
}

void frmStepSubtypeComponents::optFindCompPin_Click() {
    if (optFindCompPin.value()) showFindMode(false);
}

void frmStepSubtypeComponents::optFindSubNum_Click() {
    if (optFindSubNum.value()) showFindMode(true);
}

void frmStepSubtypeComponents::txtFindRefDes_Change() {
    // Spaces alone do not count as a designator, so the pin box stays disabled for them.
    const bool on = !trimmed(txtFindRefDes.text()).empty();
    txtFindPin.setEnabled(on);
    lblFindPin.setEnabled(on);
}

// ---- create, delete, collapse, by side

void frmStepSubtypeComponents::cmdCreateNewSubtype_Click() {
    const auto message = [](const std::string& text) {
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
    };
    try {
        const std::string name = frmDialogCreateNewSubtype::getNewSubtypeName(this);
        // An empty name ends the command without a message and without a change.
        if (name.empty()) return;
        const NodePtr selected = SSTree1.selectedItem();
        if (!selected) return message("Please select the Family to which the subtype should be added.");
        // The root is taken, so a selected subtype or component leads to its family just as the
        // family node does.
        const NodePtr family = selected->root();
        // Upper and lower case count as the same, so "Sot" is refused beside "SOT".
        for (const NodePtr& k : family->childNodes()) {
            if (compat::equalsIgnoreCase(k->text(), name))
                return message(std::string("The requested Subtype name already exists.") + kCrLf + kCrLf +
                               "Please enter a different name.");
        }
        // A family holds at most 256 subtypes: the numbers of a 257th could not be given.
        if (family->children() > 255) return message("There can only be 256 subtypes for a particular family.");
        // Both trees get the node under the same key, without which the new subtype would have no
        // twin.
        const std::string key = K::key({family->text(), name});
        SSTree1.nodes().add(family, key, name, "Subtype");
        NodePtr hiddenFamily;
        if (getNodeByKey(SSTree2.nodes(), family->key(), hiddenFamily)) SSTree2.nodes().add(hiddenFamily, key, name);
        g_strLastToolId = name;
        // True marks a subtype that the user made; the calls that run while the board is read pass
        // false.
        mdlBoardProcesses::updateThresholdSubtypeMap(family->text(), name, true);
        updateFamilyList(family->text());
    } catch (const std::exception& e) {
        logError("cmdCreateNewSubtype_Click", e);
    }
}

void frmStepSubtypeComponents::cmdDeleteSubtype_Click() {
    try {
        const NodePtr selected = SSTree1.selectedItem();
        if (selected) {
            // Copied first, because the key is needed for both removals and the selected node
            // itself goes with the second.
            const std::string key = selected->key();
            if (SSTree2.nodes().exists(key)) SSTree2.nodes().remove(key);
            SSTree1.nodes().remove(key);
        }
        // Switched off after each use, also when nothing was selected.
        cmdDeleteSubtype.setEnabled(false);
    } catch (const std::exception& e) {
        logError("cmdDeleteSubtype_Click", e);
    }
}

void frmStepSubtypeComponents::cmdCollapseAll_Click() {
    try {
        // With drawing off, the whole collapse is painted once at the end instead of node by node.
        SSTree1.setRedraw(false);
        SSTree1.collapseAll();
        SSTree1.setRedraw(true);
    } catch (const std::exception& e) {
        logError("cmdCollapseAll_Click", e);
    }
}

void frmStepSubtypeComponents::chkSubtypeBySurface_Click() {
    // Clicks raised by code that sets the box are ignored; only the user's own click may start a
    // rebuild.
    if (!blnBySideBoxReady) return;
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:chkSubtypeBySurface_Click", fn);
    };
    const ui::MsgResult answer = ui::services().messageBox("All previous Subtype assignments will be lost.",
                                                           ui::MsgButtons::OkCancel, ui::MsgIcon::None,
                                                           ui::defaultTitle);
    if (answer != ui::MsgResult::Ok) {
        // The box has already changed when the user cancels, so it is turned back. The flag is
        // down meanwhile, as setting the value would otherwise ask the same question again.
        step([&] {
            blnBySideBoxReady = false;
            chkSubtypeBySurface.setValue(chkSubtypeBySurface.value() == 1 ? 0 : 1);
            blnBySideBoxReady = true;
        });
        return;
    }
    step([&] {
        setEnabled(false);
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
    });
    // The rebuild drops the tree's moves: the attributes the hand-over wrote go with them.
    step([&] {
        if (colAttributeSnapshot) mdlSaveLoad::restoreComponentAttributes(*colAttributeSnapshot);
        // Taken again from the restored state, so that a second change of the box starts from the
        // same values.
        mdlSaveLoad::backupComponentAttributes(colAttributeSnapshot);
    });
    step([&] {
        // Must come before GetTreeRows, which empties the registry and would otherwise add its
        // nodes beside the old ones.
        SSTree1.nodes().clear();
        SSTree2.nodes().clear();
    });
    step([&] {
        progress().show(ui::Modeless, &mdiPlexora::instance());
        // Reads the new state of the box. blnFirstFocusDone is already true by now, so the
        // board-side rule is told that this is a rebuild.
        GetTreeRows();
        ShellForms::unload(frmPlexoraProgressBar::kName);
    });
    // Separate from the rebuild, so that a failure there does not leave the form disabled.
    step([&] {
        setEnabled(true);
        ui::services().setMousePointer(ui::MousePointer::Default);
    });
}

// ---- the move pop-up

std::string frmStepSubtypeComponents::popupToolId(size_t i) { return "ID_SubtypeEntry" + std::to_string(i + 1); }

// Builds the move pop-up from the three nodes g_nodePopupRoot, g_nodePopupParent and
// g_nodePopupCurrent, which have to be set before the call. The returned list, arrPopupEntries and
// the tools share one order: entry 0 belongs to ID_SubtypeEntry1. If one of the nodes is missing
// the list is empty and the pop-up is left as it was.
std::vector<std::string> frmStepSubtypeComponents::getAllSubtypes(bool blnPinLevel) {
    try {
        const NodePtr R = g_nodePopupRoot, P = g_nodePopupParent, C = g_nodePopupCurrent;
        if (!R || !P || !C) return {};
        std::vector<std::string> entries;
        // The first child stands for all: if it is a zone, the whole subtype is treated as one of
        // zones.
        const NodePtr first = P->child();
        const bool zone = first && first->image() == "InspectionZone";
        const bool untested = R->key() == K::kNoTest || R->key() == K::kNoLoad;
        // From No Test or No Load the only move offered is the way back.
        if (untested) {
            entries.push_back("Restore to previous subtype");
        } else {
            const NodePtr cp = C->parent();
            // A node's key names the subtype it was read under, so it shows where the node belongs
            // even when it now stands elsewhere. BGA|S1|R1 under S1 finds "|S1|" and gets no
            // Restore entry; under S2 the search for "|S2|" fails and Restore is offered.
            const std::string home = "|" + upper(cp ? cp->text() : std::string()) + "|";
            if (C->key().find(home) == std::string::npos) entries.push_back("Restore to previous subtype");
            for (const NodePtr& S : R->childNodes()) {
                // The present subtype is no target for a move, and neither is the one in the key,
                // which Restore already covers.
                if (S->text() == P->text()) continue;
                if (C->key().find("|" + upper(S->text()) + "|") != std::string::npos) continue;
                entries.push_back(S->text());
            }
            // Zones are not offered the untested groups.
            if (!zone) {
                entries.push_back("No Test");
                // No Load is offered only when whole components were chosen in the tree; for pins
                // from the list just No Test remains.
                if (g_blnPopupFromTree && g_blnWholeComponents) entries.push_back("No Load");
            }
            entries.push_back("New Subtype");
        }
        ui::Toolbar& bar = mdiPlexora::instance().toolBar;
        // An existing tool is used again and given a new caption, so repeated calls do not add a
        // second tool under the same id.
        ui::Tool& popup = bar.tools().exists("ID_Subtype") ? bar.tools().item("ID_Subtype")
                                                           : bar.tools().add("ID_Subtype", ui::ToolType::Popup);
        if (zone) {
            entries.push_back("Zoom Out");
        } else if (!blnPinLevel) {
            entries.push_back("Zoom To Component(s)");
            entries.push_back("Zoom Out");
        }
        int separators = 0;
        // Cannot wrap below zero: both branches above put in at least one entry.
        const size_t last = entries.size() - 1;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string& e = entries[i];
            const std::string id = popupToolId(i);
            ui::Tool& tool = bar.tools().exists(id) ? bar.tools().item(id) : bar.tools().add(id, ui::ToolType::Button);
            tool.setCaption(e);
            popup.menu().add(id, ui::ToolType::Button);
            const bool separate = (i > 0 && (e == "Zoom To Component(s)" || e == "No Test")) ||
                                  (last > 1 && e == "New Subtype" && zone) || (e == "Zoom Out" && zone);
            if (separate) {
                ++separators;
                // The entry was added just before, so its own position places the line in front of
                // it: i = 2 as the first separator gives 3. Each line moves later entries on by
                // one, so i = 4 as the second gives 6.
                popup.menu().add("separator", ui::ToolType::Separator, static_cast<int>(i) + separators);
            }
        }
        arrPopupEntries = entries;
        return entries;
    } catch (const std::exception& e) {
        logError("getAllSubtypes", e);
        return {};
    }
}

// ---- the hand-over to the component test status, the thresholds

void frmStepSubtypeComponents::cmdSetCompTestStatus_Click() {
    constexpr const char* kTestStatus = "frmBoardOptComponentTestStatus";
    try {
        // Without the process nothing is changed; the base names it as not available.
        if (!ShellForms::isRegistered(kTestStatus)) {
            OptionProcessForm::openProcess(*this, kTestStatus, "Component Test Status");
            return;
        }
        // What follows writes k7r_test_status for the components in the tree and only then opens
        // the test status form, so that the form meets the state of this step.
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        clsProject& p = project();
        clsBoard& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
        const colComponents& comps = objectRef(board.colComponents(), "colComponents");
        const colPackages& packages = objectRef(p.colPackages(), "colPackages");
        ui::Tree::Nodes& nodes = SSTree1.nodes();
        for (int32_t i = 1; i <= nodes.count(); ++i) {
            const NodePtr n = nodes.item(i);
            // Clears the selection on every node, also on those that the next test passes over.
            n->setSelected(false);
            const std::string root = upper(n->root()->text());
            const bool untested = root == K::kNoTest || root == K::kNoLoad;
            // Components only: level 3 below a subtype, or level 2 directly under an untested
            // root.
            if (!((n->level() == 3 && !untested) || (n->level() == 2 && untested))) continue;
            // Zones have no component behind them, and a node text unknown to the board has no
            // attributes to write.
            if (n->image() == "InspectionZone" || !comps.Exists(n->text())) continue;
            clsComponent& c = objectRef(comps.Item(n->text()), "clsComponent");
            colAttributes& attrs = objectRef(c.colAttributes(), "colAttributes");
            const auto write = [&](const std::string& value) {
                if (!attrs.Exists("k7r_test_status"))
                    attrs.Add("k7r_test_status", value, "k7r_test_status");
                else
                    attrs.Item("k7r_test_status")->strValue(value);
            };
            NodePtr twin;
            getNodeByKey(SSTree2.nodes(), n->key(), twin);
            if (root == K::kNoTest) {
                if (twin && packages.Exists(twin->value())) {
                    const auto& pins = packages.Item(twin->value())->colPins();
                    // NO TEST is written only when all pins of the package stand under this root.
                    // With 3 of 8 pins there, the component is still partly tested and its
                    // attribute stays.
                    if (pins && twin->children() == pins->Count()) write("NO TEST");
                }
            } else if (root == K::kNoLoad) {
                // Written without counting the pins.
                write("NO LOAD");
            } else if (!attrs.Exists("k7r_test_status")) {
                // A component in a subtype gets "Tested" if it has no status yet or if an earlier
                // NO TEST or NO LOAD no longer holds. Any other stored value is kept.
                write("Tested");
            } else {
                const std::string v = upper(attrs.Item("k7r_test_status")->strValue());
                if (v == K::kNoTest || v == K::kNoLoad) write("Tested");
            }
        }
        if (OptionProcessForm::openProcess(*this, kTestStatus, "Component Test Status")) {
            ui::Form* status = ShellForms::loaded(kTestStatus);
            // Selects the text in the form's find box, so that typing replaces it. A form that is
            // not loaded, or has no such box, is passed over.
            if (auto* find = status ? dynamic_cast<ui::Text*>(status->findControl("txtFind")) : nullptr;
                find && find->visible()) {
                find->setSelStart(0);
                find->setSelLength(static_cast<int>(find->text().size()));
            }
        }
        ui::services().setMousePointer(ui::MousePointer::Default);
    } catch (const std::exception& e) {
        logError("cmdSetCompTestStatus_Click", e);
    }
}

void frmStepSubtypeComponents::cmdSubtypeMap_Click() {
    try {
        frmDialogThresholdSubtypeMap::GetThresholdSubtypeMapping(dictFamilyCounts);
    } catch (const std::exception& e) {
        logError("cmdSubtypeMap_Click", e);
    }
}

// ---- dependencies on later steps

bool frmStepSubtypeComponents::noTestNoLoadHolds(const std::string& designator, const std::string& pin) const {
    // Both parts must match exactly, upper and lower case included.
    for (const auto& [d, p] : dictNoTestNoLoadPins)
        if (d == designator && p == pin) return true;
    return false;
}

// Takes the pins listed in dictNoTestNoLoadPins out of the alignment points, the board-thickness
// pins and the camera exceptions, and marks each later step that was affected. The result is true
// if at least one step state was changed; an empty list changes nothing.
bool frmStepSubtypeComponents::determineInterProcessDependencies() {
    if (dictNoTestNoLoadPins.empty()) return false;
    const auto step = [](const std::function<void()>& fn) {
        FileUtilk7r::reportStep("Error in frmStepSubtypeComponents:determineInterProcessDependencies", fn);
    };
    bool result = false;
    const auto invalidate = [&](int32_t& state) {
        // States 3, 5 and above become 4. States below 3 stay, and a state that is already 4 stays
        // too and does not make the result true.
        if (state >= 3 && state != 4) {
            state = 4;
            result = true;
        }
    };
    clsProject& p = project();
    clsBoard* board = nullptr;
    step([&] { board = &objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard"); });
    if (!board) return false;

    // Alignment points: board-level groups, else the current panel's.
    step([&] {
        std::shared_ptr<colAlignmentGroups> groups = board->colAlignmentGroups();
        bool panelLevel = false;
        // The groups of the current panel are used only when the board has none of its own.
        if (!groups || groups->Count() == 0) {
            groups = nullptr;
            const auto& panels = p.colPanels();
            const std::string panelKey = std::to_string(p.intCurrentPanelGeometryNumber);
            if (panels && panels->Exists(panelKey)) {
                const auto& pg = panels->Item(panelKey)->colAlignmentGroups();
                if (pg && pg->Count() > 0) {
                    groups = pg;
                    panelLevel = true;
                }
            }
        }
        if (!groups) return;
        bool changed = false;
        for (int32_t g = 1; g <= groups->Count(); ++g) {
            clsAlignmentGroup& group = objectRef(groups->Item(g), "clsAlignmentGroup");
            colAlignmentPoints& points = objectRef(group.colAlignmentPoints(), "colAlignmentPoints");
            // Runs backwards, because removing an item moves the later ones down and a forward
            // loop would miss the next one.
            for (int32_t i = points.Count(); i >= 1; --i) {
                const clsAlignmentPoint& pt = objectRef(points.Item(i), "clsAlignmentPoint");
                // Groups on a panel can hold points of several boards, so only points with this
                // board's geometry number are considered.
                if (pt.intGeometrynumber == board->intGeometrynumber && noTestNoLoadHolds(pt.strComponent, pt.strPin)) {
                    points.Remove(i);
                    changed = true;
                }
            }
            if (points.Count() > 0) {
                // Each group starts from its own FOV: a pitch no rule covers leaves it as it is.
                int32_t fov = static_cast<int32_t>(std::nearbyint(group.dblFOV));
                int32_t resolution = 0;
                // Uses the pitch of the first point left, which may differ from the one before the
                // removal. The resolution is not used here.
                mdlPackage::getProjectFOVForPitch(points.Item(1)->dblPitch, fov, resolution);
                if (fov != static_cast<int32_t>(std::nearbyint(group.dblFOV))) {
                    group.dblFOV = fov;
                    changed = true;
                }
            } else {
                // The emptied group stays in the collection but counts as a change, so the step is
                // marked.
                changed = true;
            }
        }
        if (!changed) return;
        // Groups on the panel serve all its boards, so the state of each board in the project is
        // marked and not just the current one.
        if (!panelLevel) {
            invalidate(board->intStateSelectAlignmentPoints);
        } else {
            const colBoards& boards = objectRef(p.colBoards(), "colBoards");
            for (int32_t i = 1; i <= boards.Count(); ++i) invalidate(boards.Item(i)->intStateSelectAlignmentPoints);
        }
    });

    // Board-thickness pins.
    step([&] {
        if (!board->clsBoardThicknessPoints()) return;
        const auto& groups = board->clsBoardThicknessPoints()->colBoardThicknessGroups();
        if (!groups) return;
        bool changed = false;
        // Both loops run backwards, since groups as well as pins are removed on the way.
        for (int32_t g = groups->Count(); g >= 1; --g) {
            clsBoardThicknessPointGroup& group = objectRef(groups->Item(g), "clsBoardThicknessPointGroup");
            colBoardThicknessPins& pins = objectRef(group.colBoardThicknessPins(), "colBoardThicknessPins");
            for (int32_t i = pins.Count(); i >= 1; --i) {
                if (noTestNoLoadHolds(pins.Item(i)->strComponent, pins.Item(i)->strPin)) {
                    pins.Remove(i);
                    changed = true;
                }
            }
            // Unlike an alignment group, a thickness group without pins is removed.
            if (pins.Count() == 0) {
                groups->Remove(g);
                changed = true;
            }
        }
        if (changed) invalidate(board->intStateBoardThickness);
    });

    // Camera exceptions.
    step([&] {
        bool changed = false;
        const colComponents& comps = objectRef(board->colComponents(), "colComponents");
        for (const auto& [designator, pin] : dictNoTestNoLoadPins) {
            (void)pin;
            clsComponent& c = objectRef(comps.Item(designator), "clsComponent");
            // A component that already follows the board camera has no exception to undo and does
            // not count as a change.
            if (!c.blnThisCameraForAllPins && c.blnUseBoardCamera) continue;
            if (c.colSubtypePins()) {
                // Covers all subtype pins of the component, not just the untested one, as the
                // component goes back to the board camera as a whole.
                for (int32_t i = 1; i <= c.colSubtypePins()->Count(); ++i) {
                    clsSubtypePin& sp = *c.colSubtypePins()->Item(i);
                    sp.intContrast = -1;
                    sp.intIntegrations = -1;
                }
            }
            c.blnThisCameraForAllPins = false;
            c.blnUseBoardCamera = true;
            changed = true;
        }
        if (changed) invalidate(board->intStateOptEditCameraFile);
    });
    return result;
}

// ---- Find

void frmStepSubtypeComponents::cmdFindNow_Click() {
    try {
        if (optFindCompPin.value())
            findRefDes();
        else
            findSubtypeNumber();
    } catch (const std::exception& e) {
        logError("cmdFindNow_Click", e);
    }
}

// Searches the hidden tree, because only there can the pin be checked. A single place is selected
// in the visible tree at once; several are listed in the results window, each with its node key.
void frmStepSubtypeComponents::findRefDes() {
    const auto message = [](const std::string& text) {
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
    };
    try {
        const std::string refDes = txtFindRefDes.text();
        if (refDes.empty()) {
            message("Please specify a Refence Designator.");
            txtFindRefDes.setFocus();
            return;
        }
        const std::string pin = txtFindPin.text();
        const std::string uRef = upper(refDes);
        ui::Tree::Nodes& hidden = SSTree2.nodes();
        std::vector<std::pair<std::string, std::string>> places;  // key, text
        // A full walk is needed: the key begins with family and subtype, which the user has not
        // given.
        for (int32_t i = 1; i <= hidden.count(); ++i) {
            const NodePtr n = hidden.item(i);
            const int level = n->level();
            const std::string root = upper(n->root()->text());
            const bool untested = root == K::kNoTest || root == K::kNoLoad;
            if (!(level == 3 && !untested) && !(level == 2 && untested)) continue;
            if (upper(n->text()) != uRef) continue;
            const std::string uKey = upper(n->key());
            const size_t bar = uKey.rfind('|');
            // The last part of the key has to begin with the designator. For BGA|S1|R1 the last
            // bar is at index 6, and "|R1" is found there. The text test above has already ruled
            // out longer names such as R10.
            if (bar == std::string::npos || uKey.find("|" + uRef, bar) == std::string::npos) continue;
            if (!pin.empty()) {
                bool holds = false;
                for (const NodePtr& k : n->childNodes())
                    if (k->text() == pin) holds = true;
                // With a pin given, only places that hold this very pin count, which tells apart
                // the subtypes of a divided component.
                if (!holds) continue;
            }
            const NodePtr parent = n->parent();
            // A tested place reads like "BGA/S1"; an untested one has no subtype above it and
            // shows its root alone.
            const std::string place = untested ? n->root()->text() : parent->parent()->text() + "/" + parent->text();
            places.emplace_back(n->key(), place);
        }
        if (places.empty()) {
            message(std::string("The Reference Designator") + (pin.empty() ? "" : " and the Pin") + " does not exist.");
            return;
        }
        if (places.size() == 1) {
            NodePtr n;
            if (getNodeByKey(SSTree1.nodes(), places[0].first, n)) {
                SSTree1.setSelectedItem(n);
                n->ensureVisible();
            }
            // The list has to hold the pins of the new selection before the wanted one can be
            // marked in it.
            refreshPinList();
            if (!pin.empty()) {
                for (int i = 0; i < List_Pins.listCount(); ++i) {
                    if (List_Pins.list(i) == pin) {
                        List_Pins.setSelected(i, true);
                        break;
                    }
                }
            }
            // Closes a results window left from an earlier search, whose places no longer fit.
            ShellForms::unload(frmSubtypeSearchResults::kName);
            return;
        }
        frmSubtypeSearchResults& r = frmSubtypeSearchResults::instance();
        r.load();
        r.lstKeys.clear();
        r.lstRefDes.clear();
        r.lblRefDes.setCaption("Found " + refDes + " in :");
        frmPlexoraGraphicPanel& panel = frmPlexoraGraphicPanel::instance();
        r.setLeft(panel.left() + 300);
        r.setTop(panel.top() + 500);
        // The two lists are filled in step, so the same index gives the shown place and its key.
        for (const auto& [key, text] : places) {
            r.lstKeys.addItem(key);
            r.lstRefDes.addItem(text);
        }
        r.show(ui::Modeless, &mdiPlexora::instance());
    } catch (const std::exception& e) {
        logError("findRefDes", e);
    }
}

void frmStepSubtypeComponents::findSubtypeNumber() {
    const auto message = [](const std::string& text, const std::string& title = ui::defaultTitle) {
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
    };
    const std::string typed = txtFindSubNum.text();
    const std::string family = cboFindFamily.text();
    // Built before the try block, because the handler at the end uses it as well.
    const std::string missing = "The subtype number " + typed + " does not exist for the " + family + " family.";
    try {
        const std::string t = trimmed(typed);
        if (t.empty()) return message("Please specify the subtype number to search for.");
        double value = 0;
        if (!compat::tryParseRegionalNumber(t, value))
            return message("Please specify the numeric subtype number to search for.", "Value must be an integer.");
        const int16_t number = compat::toInt16(value);
        if (number < 0) return message("Subtype number must be a positive integer.");
        std::string name;
        // The number leads to a name, and family and name then lead to the node. A name can be
        // known without standing in the tree, which is why the two misses have different messages.
        if (!mdlNDFLoad::getNdfSubtypeName(family, std::to_string(number), name)) return message(missing);
        NodePtr n;
        if (!getNodeByKey(SSTree1.nodes(), K::key({family, name}), n))
            return message("The subtype number does not exist in the current structure.");
        ShellForms::unload(frmSubtypeSearchResults::kName);
        n->ensureVisible();
        n->setExpanded(true);
        // Cleared first, so that the found subtype is the only selected node.
        SSTree1.selectedNodes().clear();
        SSTree1.selectedNodes().add(n);
        showSubtypeNumber(n->parent() ? n->parent()->text() : family, n->text());
        refreshPinList();
    } catch (const std::exception&) {
        // Any failure is shown to the user as a number that does not exist, and it is not logged.
        message(missing);
    }
}

// ---- the pin list

void frmStepSubtypeComponents::refreshPinList() {
    try {
        List_Pins.clear();
        // Records that no pin is selected: one empty entry and a count of 0. Used when the
        // selection is not a component or has no pins.
        const auto reset = [&] {
            arrSelectedPins.assign(1, std::string());
            lngSelectedPinCount = 0;
            blnSelectionRecorded = true;
        };
        const NodePtr cur = SSTree1.selectedItem();
        const auto isComponent = [](const NodePtr& n) {
            if (n->level() == 3) return true;
            if (n->level() != 2) return false;
            const std::string r = upper(n->root()->text());
            return r == K::kNoTest || r == K::kNoLoad;
        };
        if (!cur || !isComponent(cur)) return reset();
        NodePtr twin;
        // The pins come from the hidden twin, as the visible component has no children for them.
        if (!getNodeByKey(SSTree2.nodes(), cur->key(), twin) || twin->children() == 0) return reset();
        std::vector<std::string> pins;
        for (const NodePtr& k : twin->childNodes()) pins.push_back(k->text());
        // A single-pin component shows all its pins in one line, so they can only be selected
        // together.
        if (cur->image() == "CompSinglePin") {
            std::string joined;
            for (const std::string& p : pins) mdlFormatData::appendDelimited(joined, trimmed(p), ",");
            std::vector<std::string> items;
            std::string sorted = mdlFormatData::sortDelimitedList(joined, items, ",");
            std::string line;
            // Turns "1,2,3" into "1, 2, 3".
            for (char c : sorted) line += c == ',' ? std::string(", ") : std::string(1, c);
            List_Pins.addItem(line);
            // With only one line to mark, it is enough that some pin was selected before.
            if (blnSelectionRecorded && !arrSelectedPins.empty() && !arrSelectedPins[0].empty())
                List_Pins.setSelected(0, true);
            return;
        }
        // Natural order puts 2 before 10, which plain text order would not.
        mdlMain::sortNatural(pins);
        for (const std::string& p : pins) List_Pins.addItem(p);
        if (!blnSelectionRecorded) return;
        // Marks the recorded pins again, so that the selection outlives the refill. The entries
        // "3", "7" and "" join to "3,7," and are cut into 3, 7 and an empty piece; a piece that is
        // not in the list is passed over.
        std::string joined;
        for (size_t i = 0; i < arrSelectedPins.size(); ++i) joined += (i ? "," : "") + arrSelectedPins[i];
        size_t start = 0;
        for (;;) {
            const size_t comma = joined.find(',', start);
            const std::string piece = joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            for (int i = 0; i < List_Pins.listCount(); ++i) {
                if (List_Pins.list(i) == piece) {
                    List_Pins.setSelected(i, true);
                    break;
                }
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    } catch (const std::exception& e) {
        logError("refreshPinList", e);
    }
}

void frmStepSubtypeComponents::List_Pins_Click() {
    try {
        if (List_Pins.listCount() == 0) return;
        // One slot more than there are selected lines: two lines give three slots, the last of
        // them empty. The array is therefore never without an element, even when nothing is
        // selected.
        arrSelectedPins.assign(static_cast<size_t>(List_Pins.selCount()) + 1, std::string());
        blnSelectionRecorded = true;
        lngSelectedPinCount = 0;
        // The selection now consists of pins, so the move pop-up must not offer what is meant for
        // whole components.
        g_blnWholeComponents = false;
        glblSSNodeX = SSTree1.selectedItem();
        // No current line gives an empty text.
        strClickedPin = List_Pins.listIndex() >= 0 ? List_Pins.list(List_Pins.listIndex()) : std::string();
        for (int i = 0; i < List_Pins.listCount(); ++i)
            if (List_Pins.selected(i)) arrSelectedPins[static_cast<size_t>(lngSelectedPinCount++)] = List_Pins.list(i);
    } catch (const std::exception& e) {
        logError("List_Pins_Click", e);
    }
}

// Selects the visible node under strKey, such as a key that findRefDes has listed, and then marks
// the pin from the find box if one was given.
void frmStepSubtypeComponents::locateNode(const std::string& strKey) {
    try {
        NodePtr n = SSTree1.nodes().item(strKey);
        SSTree1.setSelectedItem(n);
        n->ensureVisible();
        SSTree1.setHighlighted(n);
        // Comes before the search below, which needs the pins of the newly selected node in the
        // list.
        refreshPinList();
        const std::string& pin = txtFindPin.text();
        if (pin.empty()) return;
        for (int i = 0; i < List_Pins.listCount(); ++i) {
            if (List_Pins.list(i) == pin) {
                List_Pins.setSelected(i, true);
                break;
            }
        }
    } catch (const std::exception& e) {
        logError("locateNode", e);
    }
}

// The working tree: the panel's stored slices, the families and subtypes of
// the boards, and the test whether a stored subtype is still in use.
#include <algorithm>

#include "app/FileUtilk7r.h"
#include "app/mdlMainSort.h"
#include "compat/Text.h"
#include "model/clsAlgSliceAlgName.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"

using namespace algslice;

namespace {

// Null when there is no project or no panel collection, so callers test the result before using
// it.
std::shared_ptr<clsPanel> currentPanel() {
    if (!gProject || !gProject->colPanels()) return nullptr;
    return gProject->colPanels()->find(std::to_string(gProject->intCurrentPanelGeometryNumber));
}

// The separator character keeps pairs apart that would otherwise run together, such as AB with C
// and A with BC. Upper case makes the comparison ignore case.
std::string pairKey(const std::string& family, const std::string& subtype) {
    return compat::upperCase(family) + '\x1f' + compat::upperCase(subtype);
}

// Refuses an empty key, a key with a comma such as "A,B", and COLLECTION_KEYS in any case. Callers
// note what is refused in refusedSubtypes_ and keep it out of the tree.
bool usableKey(const std::string& key) { return !key.empty() && key.find(',') == std::string::npos &&
                                                compat::upperCase(key) != "COLLECTION_KEYS"; }

void logError(const std::string& message) {
    std::string logName = "tracewise.log";
    std::string text = message;
    FileUtilk7r::logError(logName, text, false, message, "n/a", "frmPanelOptAlgsliceEditor", false, false);
}

}  // namespace

// Reads family and subtype from text built as word, family, bar, subtype, bar. With the word "NO
// TEST", "NO TESTSOT|A|" gives SOT and A. Without the word, reading starts at the first character.
// Both bars are required, and family and subtype are left untouched when one is absent.
bool frmPanelOptAlgsliceEditor::parseUntestedSubtype(const std::string& text, const std::string& word,
                                                     std::string& family, std::string& subtype) {
    const size_t at = text.find(word);
    const size_t start = at == std::string::npos ? 0 : at + word.size();
    const size_t bar1 = text.find('|', start);
    if (bar1 == std::string::npos) return false;
    const size_t bar2 = text.find('|', bar1 + 1);
    if (bar2 == std::string::npos) return false;
    family = text.substr(start, bar1 - start);
    subtype = text.substr(bar1 + 1, bar2 - bar1 - 1);
    return true;
}

// Collects the family and subtype pairs that the boards refer to, from component pins and from
// inspection zones, for isSubtypeInUse to look up.
void frmPanelOptAlgsliceEditor::buildSubtypesInUse() {
    inUse_.clear();
    // Set ahead of the project test, so that without a project the empty set counts as built and
    // is not attempted again on each question.
    inUseBuilt_ = true;
    if (!gProject || !gProject->colBoards()) return;
    const auto& packages = gProject->colPackages();
    for (const auto& board : *gProject->colBoards()) {
        if (board->colComponents())
            for (const auto& component : *board->colComponents()) {
                if (!packages || !component->colSubtypePins()) continue;
                const auto package = packages->find(component->strPackageName);
                // The package found must also match the component's package name exactly, upper
                // and lower case included, or the component adds nothing.
                if (!package || package->strName != component->strPackageName) continue;
                const std::string family = compat::upperCase(package->strFamily);
                for (const auto& pin : *component->colSubtypePins()) {
                    const std::string pinFamily = compat::upperCase(pin->strFamily);
                    // A pin counts only under the family of its component's package; a pin that
                    // names another family is ignored.
                    if (pinFamily == family) {
                        inUse_.insert(pairKey(family, pin->strSubtype));
                    } else if (pinFamily == "NO TEST" || pinFamily == "NO LOAD") {
                        // Untested pins carry their real family and subtype inside the subtype
                        // text, so a subtype whose pins are all untested still counts as in use.
                        std::string f, s;
                        if (parseUntestedSubtype(pin->strSubtype, pinFamily, f, s) && compat::upperCase(f) == family)
                            inUse_.insert(pairKey(family, s));
                    }
                }
            }
        // Zones count under the name of their inspection family, without any comparison with a
        // component's package.
        if (board->colInspectionFamilies())
            for (const auto& inspection : *board->colInspectionFamilies()) {
                if (!inspection->colInspectionPackages()) continue;
                for (const auto& package : *inspection->colInspectionPackages()) {
                    if (!package->colInspectionZones()) continue;
                    for (const auto& zone : *package->colInspectionZones())
                        inUse_.insert(pairKey(inspection->strName, zone->strSubtype));
                }
            }
    }
}

// ALL belongs to the family as a whole and needs no pin or zone to be in use. The set is built at
// the first other question and then reused, so later changes to the boards do not show until
// inUseBuilt_ is reset.
bool frmPanelOptAlgsliceEditor::isSubtypeInUse(const std::string& family, const std::string& subtype) {
    if (compat::upperCase(subtype) == "ALL") return true;
    if (!inUseBuilt_) buildSubtypesInUse();
    return inUse_.contains(pairKey(family, subtype));
}

// Copies the current panel's slices into colSliceTree in the layout that storeSubtypeGrids and
// commitSliceTree work on. It also changes the panel itself: subtypes no longer in use, and
// families left with nothing to show, are removed from it.
void frmPanelOptAlgsliceEditor::loadPanelSlices() {
    const auto panel = currentPanel();
    if (!panel || !panel->colAlgSliceFamilies()) return;
    colAlgSliceFamilies& families = *panel->colAlgSliceFamilies();
    // Both loops count down from the last position to 1, because Remove moves the later items up;
    // counting up would skip the item after each removed one.
    for (int32_t f = families.Count(); f >= 1; --f) {
        const auto family = families.Item(f);
        Col familyCol, subtypesCol;
        colCreateCollection(familyCol);
        colCreateCollection(subtypesCol);
        colAddCollectionItem(familyCol, family->strName, "FAMILYNAME");
        colAddCollectionItem(familyCol, family->lngMaxSlices, "FAMILYMAXSLICE");
        if (const auto& subtypes = family->colAlgSliceSubtypes()) {
            for (int32_t s = subtypes->Count(); s >= 1; --s) {
                const auto subtype = subtypes->Item(s);
                if (!isSubtypeInUse(family->strName, subtype->strName)) {
                    subtypes->Remove(s);
                    continue;
                }
                // A keyword that cannot serve as a key is noted in refusedSubtypes_ and its
                // subtype does not enter the tree.
                if (!usableKey(subtype->strKeyword)) {
                    refusedSubtypes_.push_back(subtype->strKeyword);
                    continue;
                }
                Col subtypeCol;
                colCreateCollection(subtypeCol);
                colAddCollectionItem(subtypeCol, subtype->strName, "SUBTYPENAME");
                colAddCollectionItem(subtypeCol, subtype->lngPadSlice, "PADSLICENUMBER");
                colAddCollectionItem(subtypeCol, subtype->bPinsExcViews, "PINSINEXCLUSIVEVIEWS");
                colAddCollectionItem(subtypeCol, subtype->bPinsSingleView, "PINSINSINGLEVIEW");
                // Keyed by position: the grids and the store take SLICE1, SLICE2, ... up to the first gap.
                int position = 0;
                if (const auto& slices = subtype->colAlgSliceSlices())
                    for (const auto& slice : *slices) {
                        Col sliceCol;
                        colCreateCollection(sliceCol);
                        colAddCollectionItem(sliceCol, slice->strName, "SLICENAME");
                        // Algorithms go in beside SLICENAME under their own keywords, which is why
                        // commitSliceTree takes every other key of a slice as an algorithm.
                        if (slice->colAlgSliceAlgNames())
                            for (const auto& alg : *slice->colAlgSliceAlgNames())
                                colAddCollectionItem(sliceCol, alg->strValue, alg->strKeyword);
                        colAddCollectionItem(subtypeCol, sliceCol, sliceKey(++position));
                    }
                colAddCollectionItem(subtypesCol, subtypeCol, subtype->strKeyword);
            }
        }
        // A family enters the tree only with at least one subtype. If all were out of use or
        // refused, it is taken off the panel instead.
        if (!colGetCollectionKeys(subtypesCol).empty()) {
            colAddCollectionItem(familyCol, subtypesCol, "SUBTYPECOLLECTION");
            colAddCollectionItem(colSliceTree, familyCol, family->strKeyword);
        } else {
            // By position: the name need not be the family's key.
            families.Remove(f);
        }
    }
}

// Gives every family in the tree that lacks an ALL subtype one, filled from a template. Families
// that already have ALL are not touched.
void frmPanelOptAlgsliceEditor::addFamilyAllSubtypes() {
    for (const std::string& familyKey : keys(colSliceTree)) {
        const Col subtypes = child(child(colSliceTree, familyKey), "SUBTYPECOLLECTION");
        if (!subtypes || has(subtypes, "ALL")) continue;
        Col all;
        colCreateCollection(all);
        colAddCollectionItem(all, "ALL", "SUBTYPENAME");
        const std::vector<std::string> subtypeKeys = keys(subtypes);
        // The family's first subtype serves as the template unless the defaults offer a better
        // one.
        Col templ = subtypeKeys.empty() ? nullptr : child(subtypes, subtypeKeys.front());
        const Col defaultsAll = child(child(child(colDefaultTree, familyKey), "SUBTYPECOLLECTION"), "ALL");
        // The default ALL takes precedence only if it has a pad number and more than four entries;
        // otherwise the first subtype stays the template.
        if (defaultsAll && has(defaultsAll, "PADSLICENUMBER") && defaultsAll->Count() > 4) templ = defaultsAll;
        // Each setting the template lacks gets a fixed value: pad slice 1, no exclusive views, and
        // a single view only for the Sot family.
        colAddCollectionItem(all, has(templ, "PADSLICENUMBER") ? value(templ, "PADSLICENUMBER") : compat::Variant(int32_t{1}),
                             "PADSLICENUMBER");
        colAddCollectionItem(all, has(templ, "PINSINEXCLUSIVEVIEWS") ? value(templ, "PINSINEXCLUSIVEVIEWS") : false,
                             "PINSINEXCLUSIVEVIEWS");
        colAddCollectionItem(all,
                             has(templ, "PINSINSINGLEVIEW") ? value(templ, "PINSINSINGLEVIEW")
                                                            : compat::Variant(equalsNoCase(familyKey, "Sot")),
                             "PINSINSINGLEVIEW");
        // Each slice is copied entry by entry into a new collection, so ALL gets slices of its own
        // instead of sharing those of the template. Copying ends at the first missing number.
        for (int n = 1; has(templ, sliceKey(n)); ++n) {
            const Col source = child(templ, sliceKey(n));
            Col copy;
            colCreateCollection(copy);
            for (const std::string& k : keys(source)) colAddCollectionItem(copy, value(source, k), k);
            colAddCollectionItem(all, copy, sliceKey(n));
        }
        colAddCollectionItem(subtypes, all, "ALL");
    }
}

// Builds the library at the first call and keeps it, so a run that meets no new family never
// creates it here.
const AlgorithmFamilyLibrary& frmPanelOptAlgsliceEditor::familyLibrary() {
    if (!familyLibrary_) familyLibrary_.emplace();
    return *familyLibrary_;
}

// Puts one family and subtype pair into the tree and returns true only if that added something.
// The family's upper-case key is also noted in found and foundOrder, even when the tree already
// has the pair, since loadPanelFamilies fills its list from there. Family and subtype come by
// value because an untested pair is rewritten below.
bool frmPanelOptAlgsliceEditor::addFamilySubtype(
    std::string family, std::string subtype, std::vector<std::string>& foundOrder,
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>>& found) {
    const std::string upperFamily = compat::upperCase(family);
    if (upperFamily == "NO TEST" || upperFamily == "NO LOAD") {
        // subtype is both the source and a result of the parse, so the source is copied first.
        const std::string text = subtype;
        if (!parseUntestedSubtype(text, upperFamily == "NO TEST" ? "NO TEST" : "NO LOAD", family, subtype))
            return false;
    }
    const std::string familyKey = compat::upperCase(family);
    const std::string subtypeKey = compat::upperCase(subtype);
    if (familyKey.empty()) {
        // The set lets the message through once, however many pins or components have no family.
        if (reportedFamilies_.insert(familyKey).second)
            logError("A pin or component without an algorithm family is passed over by the slice editor.");
        return false;
    }
    if (subtypeKey.empty()) return false;  // a pin without subtype adds nothing
    // Tested before anything is noted as found, so a refused pair brings neither its family nor
    // its subtype into the editor. The search keeps each refused name in the list once.
    if (!usableKey(familyKey) || !usableKey(subtypeKey)) {
        const std::string name = family + "/" + subtype;
        if (std::find(refusedSubtypes_.begin(), refusedSubtypes_.end(), name) == refusedSubtypes_.end())
            refusedSubtypes_.push_back(name);
        return false;
    }
    if (found.insert(familyKey).second) foundOrder.push_back(familyKey);
    // A known family only gains the missing subtype, with a name and no slices yet; slices loaded
    // from the panel stay as they are.
    if (const Col entry = child(colSliceTree, familyKey)) {
        const Col subtypes = child(entry, "SUBTYPECOLLECTION");
        if (!subtypes || has(subtypes, subtypeKey)) return false;
        Col s;
        colCreateCollection(s);
        colAddCollectionItem(s, subtype, "SUBTYPENAME");
        return colAddCollectionItem(subtypes, s, subtypeKey);
    }
    // A family that the library does not know is still added, with room for one slice, and is
    // logged only the first time.
    int16_t maxSlices = 1;
    if (const auto m = familyLibrary().getMaxSlices(family)) {
        maxSlices = *m;
    } else if (reportedFamilies_.insert(familyKey).second) {
        logError("The algorithm family \"" + family +
                 "\" is not in the family table: the slice editor allows it 1 slice.");
    }
    Col entry, subtypes, s;
    colCreateCollection(entry);
    colCreateCollection(subtypes);
    colCreateCollection(s);
    colAddCollectionItem(entry, family, "FAMILYNAME");
    colAddCollectionItem(entry, maxSlices, "FAMILYMAXSLICE");
    colAddCollectionItem(s, subtype, "SUBTYPENAME");
    colAddCollectionItem(subtypes, s, subtypeKey);
    colAddCollectionItem(entry, subtypes, "SUBTYPECOLLECTION");
    colAddCollectionItem(colSliceTree, entry, familyKey);
    // A new family also needs its ALL. The second call finds the family in the tree and takes the
    // branch above, so the recursion goes one level deep: SOT with A first adds both, then ALL
    // beside A.
    if (subtype != "ALL") addFamilySubtype(family, "ALL", foundOrder, found);
    return true;
}

// Adds to the tree what the boards use and fills the family list from it. colDefaultTree must be
// filled before this runs, since only families with an entry there are offered. Returns false when
// the list stays empty, and then neither the current family nor the subtype grid is set.
bool frmPanelOptAlgsliceEditor::loadPanelFamilies() {
    cboFamily.clear();
    std::vector<std::string> foundOrder;
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> found;
    // A pair met before adds nothing again.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> met;
    // Untested pairs are remembered by their unparsed text, so one may still lead to a pair
    // already in the tree; addFamilySubtype then adds nothing.
    const auto add = [&](const std::string& family, const std::string& subtype) {
        if (met.insert(family + '\x1f' + subtype).second) addFamilySubtype(family, subtype, foundOrder, found);
    };
    if (gProject && gProject->colBoards()) {
        const auto& packages = gProject->colPackages();
        for (const auto& board : *gProject->colBoards()) {
            if (board->colComponents())
                for (const auto& component : *board->colComponents()) {
                    if (component->strPackageName.empty() || !packages) continue;
                    const auto package = packages->find(component->strPackageName);
                    // A component adds its family only if its package is known and has pins.
                    if (!package || !package->colPins() || package->colPins()->Count() == 0) continue;
                    // The component's own family is added with ALL even if none of its pins names
                    // a subtype.
                    add(compat::upperCase(component->strFamily), "ALL");
                    if (!component->colSubtypePins()) continue;
                    for (const auto& pin : *component->colSubtypePins()) {
                        const std::string family = compat::upperCase(pin->strFamily);
                        const std::string subtype = compat::upperCase(pin->strSubtype);
                        std::string f, s;
                        // addFamilySubtype parses the text again and would drop a bad one
                        // silently; testing it here allows a message that names the component and
                        // the pin.
                        if ((family == "NO TEST" || family == "NO LOAD") &&
                            !parseUntestedSubtype(subtype, family, f, s)) {
                            logError("The untested pin " + component->strReferenceName + " " + pin->strName +
                                     " names no family and subtype in \"" + pin->strSubtype + "\": it is passed over.");
                            continue;
                        }
                        add(family, subtype);
                    }
                }
            if (board->colInspectionFamilies())
                for (const auto& inspection : *board->colInspectionFamilies()) {
                    const std::string family = compat::upperCase(inspection->strName);
                    // Kept across all packages of the inspection family, so ALL is added once,
                    // with the first zone. A family without zones adds nothing.
                    bool first = true;
                    if (!inspection->colInspectionPackages()) continue;
                    for (const auto& package : *inspection->colInspectionPackages()) {
                        if (!package->colInspectionZones()) continue;
                        for (const auto& zone : *package->colInspectionZones()) {
                            if (first) add(family, "ALL");
                            first = false;
                            add(family, compat::upperCase(zone->strSubtype));
                        }
                    }
                }
        }
    }
    // Sorted before the list is filled, because the list takes this order and its first entry
    // becomes the current family.
    mdlMain::sortNatural(foundOrder);
    for (const std::string& key : foundOrder) {
        const std::string name = text(child(colSliceTree, key), "FAMILYNAME");
        // A family without defaults is not offered for editing but stays in the tree, so
        // commitSliceTree still writes it to the panel.
        if (has(colDefaultTree, compat::upperCase(name))) cboFamily.addItem(name);
    }
    if (cboFamily.listCount() == 0) return false;
    cboFamily.setListIndex(0);
    // storeSubtypeGrids finds its place in the tree through strCurFamily, so it has to agree with
    // the list and with the grid filled next.
    strCurFamily = cboFamily.text();
    fillSubtypeGrid(cboFamily.text());
    return true;
}

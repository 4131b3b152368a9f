// The project defaults applied at new and open.

#include "lifecycle/mdlSaveLoadDefaults.h"

#include <memory>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlFormatDataConversions.h"
#include "app/mdlFormatDataNames.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlTestStatusVocabulary.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtype.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsSubtypePin.h"
#include "model/clsThreshTuned.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"

namespace mdlSaveLoad {

using mdlModel::objectRef;

namespace {

// A pitch bound of a default group in the project's unit: a number converted
// from mils, "MIN" and "MAX" in the spelling the rule lookups compare.
compat::Variant projectBound(const compat::Variant& bound) {
    // Numbers are taken as mils and converted. Texts are matched in any case, so "min" and "Min"
    // both become kMinBound; whatever is neither comes back unchanged.
    if (mdlMain::isNumericBound(bound)) return mdlFormatData::milsToPageUnits(bound.toDouble());
    if (bound.type() == compat::Variant::Type::String) {
        const std::string upper = compat::upperCase(bound.toString());
        if (upper == "MIN") return std::string(mdlMain::kMinBound);
        if (upper == "MAX") return std::string(mdlMain::kMaxBound);
    }
    return bound;
}

}  // namespace

void setDefaultFOVRules() {
    const clsProject& project = objectRef(gProject, "gProject");
    setDefaultFOVRules(project.strMachineSeries, project.strModel);
}

void setDefaultFOVRules(const std::string& series, const std::string& model) {
    clsProject& project = objectRef(gProject, "gProject");
    const clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    // The old rules are dropped before the defaults are looked up, so an error raised further down
    // leaves the project with an empty collection and not with its former rules.
    project.colFOVRules(std::make_shared<compat::Collection>());
    const compat::Collection& defaults = objectRef(settings.colDefaults(), "colDefaults");
    // The sets are keyed by series and model joined with a bar, as in "CragW|M1". Without such a
    // key the set at position 1 serves, which requires the defaults to hold at least one entry.
    const std::string key = series + "|" + model;
    const compat::Dictionary& rules =
        objectRef((defaults.Exists(key) ? defaults.Item(key) : defaults.Item(1)).toDictionary(), "FOVRULES");
    // Groups are built as new dictionaries and not taken over from the defaults. Writing the
    // converted bounds into the shared ones would turn the application's mils into page units, and
    // the next call would convert them a second time.
    auto groups = std::make_shared<compat::Collection>();
    int32_t number = 0;
    for (const compat::Variant& g : objectRef(rules.Item(std::string(mdlMain::kFovGroups)).toCollection(), "FOV_Groups")) {
        const compat::Dictionary& from = objectRef(g.toDictionary(), "FOV group");
        auto group = std::make_shared<compat::Dictionary>();
        group->Add(std::string(mdlMain::kFrom), projectBound(from.Item(std::string(mdlMain::kFrom))));
        group->Add(std::string(mdlMain::kTo), projectBound(from.Item(std::string(mdlMain::kTo))));
        // These three go over as they stand; only the From and To bounds are converted.
        for (std::string_view item : {mdlMain::kFov, mdlMain::kResolution, mdlMain::kSnap})
            group->Add(std::string(item), from.Item(std::string(item)));
        // The groups are keyed "1", "2", "3" in the order of the defaults, so key and position
        // agree.
        groups->Add(compat::Variant(group), std::to_string(++number));
    }
    auto set = std::make_shared<compat::Dictionary>();
    set->Add(std::string(mdlMain::kFovGroups), compat::Variant(groups));
    // Both items are optional: one missing from the default set stays missing in the project's
    // copy and raises no error.
    for (std::string_view item : {mdlMain::kUseAdd, mdlMain::kNewFov})
        if (const compat::Variant* v = rules.Find(item)) set->Add(std::string(item), *v);
    // The whole set is one entry of colFOVRules under a fixed key, and it is added only once it is
    // complete.
    project.colFOVRules()->Add(compat::Variant(set), mdlMain::kFovRulesKey);
}

void setDefaultThresholdFile() {
    clsProject& project = objectRef(gProject, "gProject");
    const std::string& stored = project.strDefaultThresholdFile;
    // Both separators are accepted because the stored path may be written in either style:
    // "C:\data\fine.thr" and "/data/fine.thr" both give "fine.thr". Text without a separator is
    // taken whole.
    const std::size_t sep = stored.find_last_of("/\\");
    const std::string file = sep == std::string::npos ? stored : stored.substr(sep + 1);
    const std::string& home = mdlMain::g_strHomeDir;
    // The last part of the home folder is replaced: "/opt/tw/home" gives
    // "/opt/tw/thresholds/fine.thr". The home folder has to come without a trailing slash, as
    // otherwise only the empty text after it would be cut off.
    const std::size_t last = home.find_last_of('/');
    // A home folder without a slash has no parent to build on, so the stored path stays as it is.
    if (last == std::string::npos) return;
    project.strDefaultThresholdFile = home.substr(0, last + 1) + "thresholds/" + file;
}

void setComponentTestStatus(const std::string& strBoardName, const std::string& strRefDes,
                            const std::string& strStatus) {
    using mdlTestStatus::TestStatus;
    const clsProject& project = objectRef(gProject, "gProject");
    const std::string status = compat::upperCase(strStatus);
    for (const auto& board : objectRef(project.colBoards(), "colBoards")) {
        // The walk does not stop at the first match, so each board of this name that holds the
        // component is changed.
        if (!compat::equalsIgnoreCase(board->strName, strBoardName)) continue;
        const colComponents& components = objectRef(board->colComponents(), "colComponents");
        if (!components.Exists(strRefDes)) continue;
        clsComponent& component = *components.Item(strRefDes);
        colAttributes& attributes = objectRef(component.colAttributes(), "colAttributes");
        const std::string keyword(mdlTestStatus::kAttributeKeyword);
        // The attribute is created empty when missing, so the next line can set it the same way in
        // both cases. It keeps the caller's spelling, while the comparisons below use the
        // upper-case copy.
        if (!attributes.Exists(keyword)) attributes.Add(keyword, "", keyword);
        attributes.Item(keyword)->strValue(strStatus);
        for (const auto& pin : objectRef(component.colSubtypePins(), "colSubtypePins")) {
            const std::string family = compat::upperCase(pin->strFamily);
            const bool notInspected = family == "NO TEST" || family == "NO LOAD";
            if (status == "NO TEST" || status == "NO LOAD") {
                // The pin already has this status. Encoding it again would wrap the encoded text a
                // second time and lose the plain family and subtype.
                if (family == status) continue;
                std::string baseFamily = pin->strFamily, baseSubtype = pin->strSubtype;
                // A pin in the other status is decoded first, so its text holds one encoding.
                if (notInspected) mdlFormatData::splitSubtypeName(pin->strFamily, pin->strSubtype, baseFamily, baseSubtype);
                // The pin's real family and subtype are packed into its subtype text, and the
                // family then names the status. That text is what lets a later "TESTED" restore
                // the pin: one of family RES goes to "NO TEST" and comes back as RES. Going from
                // "NO TEST" to "NO LOAD" therefore decodes first and encodes afresh.
                const TestStatus s = status == "NO TEST" ? TestStatus::NoTest : TestStatus::NoLoad;
                pin->strSubtype = mdlTestStatus::notInspectedSubtype(s, baseFamily, baseSubtype,
                                                                     component.strReferenceName, pin->strName);
                pin->strFamily = status;
            } else if (status == "TESTED" && notInspected) {
                // Decoded into locals, so both stored fields are read before either is
                // overwritten. Pins outside the two families are already tested and stay
                // untouched, and a status other than these three changes only the attribute.
                std::string baseFamily, baseSubtype;
                mdlFormatData::splitSubtypeName(pin->strFamily, pin->strSubtype, baseFamily, baseSubtype);
                pin->strFamily = baseFamily;
                pin->strSubtype = baseSubtype;
            }
        }
    }
}

void resetThresholdMap() {
    const clsProject& project = objectRef(gProject, "gProject");
    if (!project.colThresholdsTuned()) return;
    for (const auto& tuned : *project.colThresholdsTuned()) {
        // The try stands inside the loop so that an error in one family does not keep the
        // remaining ones from being rebuilt.
        try {
            // The fresh map is set before the checks, so a family passed over below ends with an
            // empty map and no leftovers of its old one.
            tuned->dictSubtypeMap(std::make_shared<clsThreshTuned::SubtypeMap>());
            const auto& list = objectRef(tuned->dictSubtypeList(), "dictSubtypeList");
            const auto& table = project.colSubtypeNameNumbers();
            // Without tuned subtypes, or without the family in the subtype table, there is nothing
            // to map.
            if (list.Count() == 0 || !table || !table->Exists(tuned->strFamilyName)) continue;
            auto& map = *tuned->dictSubtypeMap();
            for (const auto& subtype : objectRef(table->Item(tuned->strFamilyName)->colSubtypes(), "colSubtypes")) {
                if (subtype->strSubtypeName.empty()) continue;
                // Keys are in upper case, so anyone looking into the map has to use upper case
                // too. With only "R0402" tuned, "r0402" maps to "R0402" and "R0603" to an empty
                // text, meaning it has no tuned entry of its own.
                const std::string name = compat::upperCase(subtype->strSubtypeName);
                map.Set(name, list.Exists(name) ? name : std::string());
            }
        } catch (const compat::Error& e) {
            std::string log, message = "An error occured within mdlSaveLoad:resetThresholdMap";
            FileUtilk7r::logError(log, message, false, e.description, std::to_string(e.number), e.source, true, false);
        }
    }
}

}  // namespace mdlSaveLoad

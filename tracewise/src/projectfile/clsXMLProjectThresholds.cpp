// The subtype table and the two threshold trees. Each lower element finds its
// parent again by name through the state fields.

#include <string>

#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlXMLValues.h"

namespace {
using namespace mdlXMLValues;
using mdlModel::objectRef;
}  // namespace

void clsXMLProject::readSubtypesDefined(const Attributes&) {
    strCurrentSubtypeFamily.clear();
    project_->colSubtypeNameNumbers(std::make_shared<colSubtypeNameNumbers>());
}

void clsXMLProject::readSubtypeFamily(const Attributes& a) {
    // 1.-4. A family already there takes the subtypes that follow.
    strCurrentSubtypeFamily = std::string(getAttributeOrEmpty(a, "familyname"));
    if (!step("familyname", [&] { checkedFamily(strCurrentSubtypeFamily); })) strCurrentSubtypeFamily.clear();
    if (strCurrentSubtypeFamily.empty()) return;
    step("add family", [&] {
        auto& families = objectRef(project_->colSubtypeNameNumbers(), "colSubtypeNameNumbers");
        if (!families.Exists(strCurrentSubtypeFamily)) families.Add(strCurrentSubtypeFamily, strCurrentSubtypeFamily);
    });
}

void clsXMLProject::readSubtype(const Attributes& a) {
    // 1.-3. The number, else a name that is a number; neither: nothing.
    if (strCurrentSubtypeFamily.empty()) return;
    const std::string name(getAttributeOrEmpty(a, "subtypename"));
    const std::string_view numberText = getAttributeOrEmpty(a, "subtypenum");
    const std::string_view number = isNumeric(numberText) ? numberText : isNumeric(name) ? std::string_view(name) : "";
    if (number.empty()) {
        fail("subtypenum", "The subtype \"" + name + "\" was left out: neither its number \"" + std::string(numberText) +
                               "\" nor its name is a number");
        return;
    }
    // 4.-5. The first subtype of a name wins.
    step("add subtype", [&] {
        const int32_t n = mdlXMLValues::readInteger16(number);
        auto& subtypes = objectRef(objectRef(project_->colSubtypeNameNumbers(), "colSubtypeNameNumbers")
                                       .Item(strCurrentSubtypeFamily)
                                       ->colSubtypes(),
                                   "colSubtypes");
        if (!subtypes.Exists(name)) subtypes.Add(name, n, name);
    });
}

void clsXMLProject::readThresholdInitial(const Attributes&) {
    strCurrentThreshFamily.clear();
    strCurrentThreshAlg.clear();
    project_->colThresholdsInitial(std::make_shared<colThreshInitial>());
}

void clsXMLProject::readInitialFamily(const Attributes& a) {
    strCurrentThreshAlg.clear();
    strCurrentThreshFamily = std::string(getAttributeOrEmpty(a, "name"));
    if (strCurrentThreshFamily.empty()) return;
    step("add family", [&] {
        auto& families = objectRef(project_->colThresholdsInitial(), "colThresholdsInitial");
        if (!families.Exists(strCurrentThreshFamily)) families.Add(strCurrentThreshFamily, strCurrentThreshFamily);
    });
}

void clsXMLProject::readInitialAlgorithm(const Attributes& a) {
    strCurrentThreshAlg = std::string(getAttributeOrEmpty(a, "name"));
    step("add algorithm", [&] {
        auto& algorithms = objectRef(objectRef(project_->colThresholdsInitial(), "colThresholdsInitial")
                                         .Item(strCurrentThreshFamily)
                                         ->colThreshInitialAlgs(),
                                     "colThreshInitialAlgs");
        if (!strCurrentThreshAlg.empty() && !algorithms.Exists(strCurrentThreshAlg))
            algorithms.Add(strCurrentThreshAlg, strCurrentThreshAlg);
    });
}

void clsXMLProject::readThreshAttribs(const Attributes& a) {
    strCurrentThreshName = std::string(getAttributeOrEmpty(a, "name"));
    strCurrentThreshValue = std::string(getAttributeOrEmpty(a, "value"));
    strCurrentThreshComment = std::string(getAttributeOrEmpty(a, "comments"));
    strCurrentTunedValue = std::string(getAttributeOrEmpty(a, "tunedvalue"));
    if (strCurrentTunedValue.empty()) strCurrentTunedValue = "initial";
    step("add threshold", [&] {
        auto& thresholds = objectRef(objectRef(objectRef(project_->colThresholdsInitial(), "colThresholdsInitial")
                                                   .Item(strCurrentThreshFamily)
                                                   ->colThreshInitialAlgs(),
                                               "colThreshInitialAlgs")
                                         .Item(strCurrentThreshAlg)
                                         ->colThresholds(),
                                     "colThresholds");
        if (!strCurrentThreshName.empty() && !thresholds.Exists(strCurrentThreshName))
            thresholds.Add(strCurrentThreshName, strCurrentThreshValue, strCurrentThreshComment, strCurrentTunedValue,
                           strCurrentThreshName);
    });
}

void clsXMLProject::readThresholdTuned(const Attributes&) {
    strCurrentThreshFamily.clear();
    strCurrentThreshAlg.clear();
    strCurrentTunedSubtype.clear();
    project_->colThresholdsTuned(std::make_shared<colThreshTuned>());
}

void clsXMLProject::readTunedFamily(const Attributes& a) {
    strCurrentThreshAlg.clear();
    strCurrentTunedSubtype.clear();
    strCurrentThreshFamily = std::string(getAttributeOrEmpty(a, "name"));
    if (strCurrentThreshFamily.empty()) return;
    step("add family", [&] {
        auto& families = objectRef(project_->colThresholdsTuned(), "colThresholdsTuned");
        if (!families.Exists(strCurrentThreshFamily)) families.Add(strCurrentThreshFamily, strCurrentThreshFamily);
    });
}

void clsXMLProject::readTunedSubtypeMap(const Attributes& a) {
    // 1.-3. Project subtypes are looked up upper-cased.
    if (strCurrentThreshFamily.empty()) return;
    strCurrentSubtypeMapKey = compat::upperCase(getAttributeOrEmpty(a, "subtype"));
    strCurrentSubtypeMapValue = std::string(getAttributeOrEmpty(a, "tunedsubtype"));
    if (strCurrentSubtypeMapKey.empty()) return;
    step("subtype map", [&] {
        objectRef(objectRef(project_->colThresholdsTuned(), "colThresholdsTuned").Item(strCurrentThreshFamily)->dictSubtypeMap(),
                  "dictSubtypeMap")
            .Set(strCurrentSubtypeMapKey, strCurrentSubtypeMapValue);
    });
}

void clsXMLProject::readTunedAlgorithm(const Attributes& a) {
    strCurrentThreshAlg.clear();
    strCurrentTunedSubtype.clear();
    // Without its name the algorithm's subtypes are dropped.
    if (!step("name", [&] { strCurrentThreshAlg = strictAttribute(a, "name"); })) return;
    step("add algorithm", [&] {
        auto& algorithms = objectRef(objectRef(project_->colThresholdsTuned(), "colThresholdsTuned")
                                         .Item(strCurrentThreshFamily)
                                         ->colThreshAlgs(),
                                     "colThreshAlgs");
        if (!algorithms.Exists(strCurrentThreshAlg)) algorithms.Add(strCurrentThreshAlg, strCurrentThreshAlg);
    });
}

void clsXMLProject::readTunedSubtype(const Attributes& a) {
    // 1.
    strCurrentTunedSubtype.clear();
    strCurrentThreshValue.clear();
    if (!step("name", [&] { strCurrentTunedSubtype = strictAttribute(a, "name"); })) return;
    step("number", [&] { strCurrentThreshValue = strictAttribute(a, "number"); });
    // 2.-3. The name is counted even when its number is no number.
    std::shared_ptr<clsThreshTuned> family;
    step("family", [&] {
        family = objectRef(project_->colThresholdsTuned(), "colThresholdsTuned").Item(strCurrentThreshFamily);
    });
    if (!family) return;
    step("add subtype", [&] {
        auto& subtypes = objectRef(objectRef(family->colThreshAlgs(), "colThreshAlgs").Item(strCurrentThreshAlg)->colThreshSubtypes(),
                                   "colThreshSubtypes");
        if (!subtypes.Exists(strCurrentTunedSubtype))
            subtypes.Add(strCurrentTunedSubtype, mdlXMLValues::readInteger16(strCurrentThreshValue), strCurrentTunedSubtype);
    });
    step("subtype list", [&] {
        auto& list = objectRef(family->dictSubtypeList(), "dictSubtypeList");
        if (const int32_t* n = list.Find(strCurrentTunedSubtype))
            list.Set(strCurrentTunedSubtype, *n + 1);
        else
            list.Add(strCurrentTunedSubtype, 1);
    });
}

void clsXMLProject::readTunedThreshAttribs(const Attributes& a) {
    strCurrentThreshName.clear();
    strCurrentThreshValue.clear();
    strCurrentThreshComment.clear();
    step("name", [&] { strCurrentThreshName = strictAttribute(a, "name"); });
    step("value", [&] { strCurrentThreshValue = strictAttribute(a, "value"); });
    step("comments", [&] { strCurrentThreshComment = strictAttribute(a, "comments"); });
    strCurrentTunedValue = std::string(getAttributeOrEmpty(a, "tunedvalue"));
    if (strCurrentTunedValue.empty()) strCurrentTunedValue = "tuned";
    step("add threshold", [&] {
        auto& thresholds =
            objectRef(objectRef(objectRef(objectRef(project_->colThresholdsTuned(), "colThresholdsTuned")
                                              .Item(strCurrentThreshFamily)
                                              ->colThreshAlgs(),
                                          "colThreshAlgs")
                                    .Item(strCurrentThreshAlg)
                                    ->colThreshSubtypes(),
                                "colThreshSubtypes")
                          .Item(strCurrentTunedSubtype)
                          ->colThresholds(),
                      "colThresholds");
        if (!thresholds.Exists(strCurrentThreshName))
            thresholds.Add(strCurrentThreshName, strCurrentThreshValue, strCurrentThreshComment, strCurrentTunedValue,
                           strCurrentThreshName);
    });
}

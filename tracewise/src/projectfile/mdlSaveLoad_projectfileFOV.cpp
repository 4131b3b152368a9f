#include <memory>
#include <string>

#include "app/RegionalText.h"
#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"

namespace mdlSaveLoad::projectfile {
namespace {

using compat::Variant;

// A pitch bound: a number in the file's form when it is one (a text is read in
// the user's locale), else the text as held ("--").
void writeBound(XmlLineWriter& w, std::string_view leadIn, const Variant& bound) {
    switch (bound.type()) {
        case Variant::Type::Integer:
        case Variant::Type::Long:
        case Variant::Type::Double: w.decimal(leadIn, bound.toDouble()); return;
        default: break;
    }
    const std::string held = bound.toString();
    try {
        w.text(leadIn, mdlRegional::getEnglishNumberString(RegionalText(held)));
    } catch (const compat::Error& e) {
        if (e.number != compat::err::Conversion) throw;
        w.text(leadIn, held);
    }
}

// An entry the group lacks (the reader leaves out one that was no number) is written empty.
Variant entry(const compat::Dictionary& group, std::string_view key) {
    const Variant* v = group.Find(key);
    return v ? *v : Variant();
}

void writeGroup(XmlLineWriter& w, const compat::Dictionary& group, int32_t position) {
    w.open("<FOV_LineItem");
    if (position == 1)
        w.text(" From=", mdlMain::kMinBound);
    else
        writeBound(w, " From=", entry(group, mdlMain::kFrom));
    if (position == 3)
        w.text(" To=", mdlMain::kMaxBound);
    else
        writeBound(w, " To=", entry(group, mdlMain::kTo));
    w.text(" FOV=", entry(group, mdlMain::kFov).toString())
        .text(" Snap=", entry(group, mdlMain::kSnap).toString())
        .text(" Resolution=", entry(group, mdlMain::kResolution).toString())
        .end("/>");
}

}  // namespace

void writeSolderThicknessTables(XmlLineWriter& w, const clsProject& p) {
    w.line(" <SolderThicknessTables>");
    for (const Variant& name : mdlModel::objectRef(p.colSolderThicknessTables(), "colSolderThicknessTables"))
        w.open("<SolderThicknessTable").text(" name=", name.toString()).end(" />");
    w.line(" </SolderThicknessTables>");
}

// A project without a rule set, or a rule set without one of its three
// entries, still gets a complete section: add technique off, no extra field
// of view, no groups.
void writeFOVRules(XmlLineWriter& w, const clsProject& p) {
    std::shared_ptr<compat::Dictionary> rules;
    if (const auto& col = p.colFOVRules(); col && col->Count() > 0) rules = col->Item(1).toDictionary();
    const Variant* useAdd = rules ? rules->Find(mdlMain::kUseAdd) : nullptr;
    const Variant* newFov = rules ? rules->Find(mdlMain::kNewFov) : nullptr;
    const Variant* groups = rules ? rules->Find(mdlMain::kFovGroups) : nullptr;

    w.line("<FOV_Rules>");
    w.line("<FOV_Defaults>");
    w.open("<FOV_Attrib").text(" key=", mdlMain::kUseAdd).text(" val=", useAdd ? useAdd->toString() : "0").end("/>");
    w.open("<FOV_Attrib").text(" key=", mdlMain::kNewFov).text(" val=", newFov ? newFov->toString() : "").end("/>");
    w.line("<FOV_Groups>");
    if (groups) {
        const auto collection = groups->toCollection();
        for (int32_t i = 1; i <= collection->Count(); ++i) writeGroup(w, *collection->Item(i).toDictionary(), i);
    }
    w.line("</FOV_Groups>");
    w.line("</FOV_Defaults>");
    w.line("</FOV_Rules>");
}

}  // namespace mdlSaveLoad::projectfile

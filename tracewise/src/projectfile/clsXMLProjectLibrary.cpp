// Colour tables, packages with their pins, solder thickness tables and the
// field-of-view rule set.

#include <string>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlRegional.h"
#include "compat/Text.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlXMLValues.h"

namespace {

using namespace mdlXMLValues;
using compat::Variant;
using mdlModel::objectRef;

// A number written with "." is held in the user's regional form; words ("Min", "--") as they stand.
std::string regionalWhenNumber(const std::string& text) {
    // The flag from the conversion decides: where the decimal sign is a comma "0.5" becomes "0,5",
    // while "Min" is no number and returns unchanged.
    std::string regional;
    return mdlRegional::tryRegionalStringFromEng(text, regional) ? regional : text;
}

}  // namespace

// Selects the process whose colours the following readColor calls change. process_ is reset before
// the lookup, so after an unknown or missing name those colours are skipped and cannot land in the
// previous process.
void clsXMLProject::readProcess(const Attributes& a) {
    strCurrentProcessName.clear();
    process_.reset();
    // 1. Only the colours the project already holds change.
    step("name", [&] { strCurrentProcessName = strictAttribute(a, "name"); });
    if (!strCurrentProcessName.empty())
        step("process", [&] {
            process_ = objectRef(project_->colProcesses(), "colProcesses").Item(strCurrentProcessName);
        });
}

// Changes the value of a colour found by its property name; nothing is added to the collection.
// Lookup and number share one step, so an unknown property or an unreadable number leaves the
// colours as they were.
void clsXMLProject::readColor(const Attributes& a) {
    if (!needParent(process_.get(), "process")) return;
    // 1.-2.
    std::string property;
    step("property", [&] { property = strictAttribute(a, "property"); });
    step("hexcolor", [&] {
        objectRef(process_->colColors(), "colColors")
            .Item(property)
            ->lngHexColor(mdlXMLValues::readInteger32(strictAttribute(a, "hexcolor")));
    });
}

// Adds a package and keeps it in package_ for the readPin calls that follow. The name serves both
// as a value and as the last argument of Add, where it is the key.
void clsXMLProject::readPackage(const Attributes& a) {
    strCurrentPackageName.clear();
    package_.reset();
    // 1.-3. A second package of a name is dropped with its pins.
    step("name", [&] { strCurrentPackageName = strictAttribute(a, "name"); });
    // Optional in the file: when it is absent, readFlag gets empty text. It is stored only once
    // the package exists.
    const bool singlePin = mdlXMLValues::readFlag(getAttributeOrEmpty(a, "single_pin"));
    // The required attributes are read inside this one step, so a single bad value keeps the whole
    // package out. package_ then stays null and readPin skips its pins.
    step("add package", [&] {
        package_ = objectRef(project_->colPackages(), "colPackages")
                       .Add(strCurrentPackageName, mdlXMLValues::readInteger16(strictAttribute(a, "geometry_number")),
                            mdlXMLValues::readFlag(strictAttribute(a, "smd")), checkedFamily(strictAttribute(a, "family")),
                            mdlXMLValues::readInteger16(strictAttribute(a, "body_length_flag")),
                            strictLength(a, "body_length"), strictOffset(a, "centroid"),
                            strictAttribute(a, "source_library"), strictAttribute(a, "status"),
                            strictOffset(a, "x_centroid"), strictOffset(a, "y_centroid"), strCurrentPackageName);
    });
    if (!package_) return;
    // 4.-7. No pins yet: the single-pin pitch changes no pin.
    clsPackage& k = *package_;
    k.blnSinglePin = singlePin;
    stepLength(a, "pitch_pad_length", k.dblPitchPadLength);
    stepLength(a, "pitch_pad_width", k.dblPitchPadWidth);
    // dblSinglePinPitch is called as a method here, not assigned like the two fields above, so it
    // can do more than store the value.
    step("single_pin_pitch", [&] { k.dblSinglePinPitch(strictLength(a, "single_pin_pitch")); });
}

// Adds a pin to the package that readPackage has just added. Its required values are read and
// checked as arguments of one Add call, so a wrong shape, family or number leaves the whole pin
// out.
void clsXMLProject::readPin(const Attributes& a) {
    if (!needParent(package_.get(), "package")) return;
    // 1.-2.
    std::string name;
    step("name", [&] { name = strictAttribute(a, "name"); });
    std::shared_ptr<clsPin> pin;
    step("add pin", [&] {
        pin = objectRef(package_->colPins(), "colPins")
                  .Add(name, readCount(strictAttribute(a, "number")), checkedPinShape(strictAttribute(a, "shape")),
                       strictLength(a, "length"), strictLength(a, "width"), strictOffset(a, "offset"),
                       strictOffset(a, "x_location"), strictOffset(a, "y_location"),
                       mdlXMLValues::readInteger16(strictAttribute(a, "orientation")), strictAngle(a, "pad_rotation"),
                       strictLength(a, "pitch"), checkedFamily(strictAttribute(a, "family")),
                       strictAttribute(a, "subtype"), mdlXMLValues::readFlag(strictAttribute(a, "smd")),
                       strictOffset(a, "pad_x_location"), strictOffset(a, "pad_y_location"),
                       checkedPinShape(strictAttribute(a, "pad_shape")), strictLength(a, "pad_x_size"),
                       strictLength(a, "pad_y_size"), mdlXMLValues::readInteger16(strictAttribute(a, "fov")),
                       readCount(strictAttribute(a, "resolution"), true), name);
    });
    // 3.-4. Only on the pin this element added.
    if (!pin) return;
    // Has its own step because the pin already exists: an unreadable orientation does not take the
    // pin away again.
    step("ndf_orientation", [&] { pin->dblNDFOrientation(readNdfOrientation(strictAttribute(a, "ndf_orientation"))); });
    // Optional attribute, read without the strict accessor, so its absence raises no error.
    pin->blnFOVException = mdlXMLValues::readFlag(getAttributeOrEmpty(a, "fovexception"));
}

void clsXMLProject::readSolderThicknessTable(const Attributes& a) {
    step("name", [&] {
        // The name is both the stored value and the key under which it is found.
        const std::string& name = strictAttribute(a, "name");
        objectRef(project_->colSolderThicknessTables(), "colSolderThicknessTables").Add(Variant(name), name);
    });
}

// Must run before the other rule methods, which fetch the rule set from the project under
// kFovRulesKey. They do not rely on dictCurrentFOV, which after a refused second set points to a
// dictionary that the project does not hold.
void clsXMLProject::readFOVRules(const Attributes&) {
    // 1.-3. A second rule set is refused; what follows changes the first.
    dictCurrentFOV = std::make_shared<compat::Dictionary>();
    // The collection is created on first use, so that Add below has something to add to.
    if (!project_->colFOVRules()) project_->colFOVRules(std::make_shared<compat::Collection>());
    step("add rule set", [&] { project_->colFOVRules()->Add(Variant(dictCurrentFOV), mdlMain::kFovRulesKey); });
}

void clsXMLProject::readFOVAttrib(const Attributes& a) {
    std::string val, key;
    step("val", [&] { val = strictAttribute(a, "val"); });
    step("key", [&] { key = strictAttribute(a, "key"); });
    step("rule set", [&] {
        // Fetched anew because readFOVLineItem points dictCurrentFOV at the dictionary of a single
        // group; without this line an attribute after a group would be written into that group.
        dictCurrentFOV = objectRef(project_->colFOVRules(), "colFOVRules").Item(mdlMain::kFovRulesKey).toDictionary();
        // The key is compared without regard to case but stored as the file spells it. This entry
        // is held as an integer made from the flag; the others are held as text, numbers in
        // regional form.
        if (compat::upperCase(key) == "USEADD")
            dictCurrentFOV->Set(key, Variant(mdlRegional::getIntegerFromBoolean(mdlXMLValues::readFlag(val))));
        else
            dictCurrentFOV->Set(key, Variant(regionalWhenNumber(val)));
    });
}

// Puts an empty collection into the rule set under kFovGroups. readFOVLineItem looks for it there,
// so this has to run before the first group is read.
void clsXMLProject::readFOVGroups(const Attributes&) {
    colCurrentFOVGroups = std::make_shared<compat::Collection>();
    step("rule set", [&] {
        dictCurrentFOV = objectRef(project_->colFOVRules(), "colFOVRules").Item(mdlMain::kFovRulesKey).toDictionary();
        dictCurrentFOV->Set(std::string(mdlMain::kFovGroups), Variant(colCurrentFOVGroups));
    });
}

// Builds one group in a dictionary of its own and adds it to the rule set's groups at the end,
// after its entries have been read.
void clsXMLProject::readFOVLineItem(const Attributes& a) {
    // 1.-4. A value that is missing or no number leaves its entry out of the group.
    dictCurrentFOV = std::make_shared<compat::Dictionary>();
    std::string from, to;
    step("From", [&] { from = regionalWhenNumber(strictAttribute(a, "From")); });
    // Stands outside the step, so From is present even when it could not be read, then as empty
    // text; To is handled alike. The three numbers below are set inside their step and are missing
    // after a failure.
    dictCurrentFOV->Set(std::string(mdlMain::kFrom), Variant(from));
    step("To", [&] { to = regionalWhenNumber(strictAttribute(a, "To")); });
    dictCurrentFOV->Set(std::string(mdlMain::kTo), Variant(to));
    // The constant serves as attribute name, step name and dictionary key at once, so changing one
    // changes what is read from the file as well as what the group holds.
    for (const std::string_view entry : {mdlMain::kFov, mdlMain::kSnap, mdlMain::kResolution}) {
        step(entry, [&] {
            const std::string_view text = strictAttribute(a, entry);
            // Only kFov goes through readFov; the other two are plain 16-bit integers. The cast
            // gives both branches the same stored type.
            const auto v = static_cast<int16_t>(entry == mdlMain::kFov ? readFov(text) : mdlXMLValues::readInteger16(text));
            dictCurrentFOV->Set(std::string(entry), Variant(v));
        });
    }
    // 5. Keyed "1", "2", "3" in file order.
    step("add group", [&] {
        // The rule set goes into dictFOVRuleSet because dictCurrentFOV still holds the new group,
        // which is added two lines below.
        dictFOVRuleSet = objectRef(project_->colFOVRules(), "colFOVRules").Item(mdlMain::kFovRulesKey).toDictionary();
        colCurrentFOVGroups = dictFOVRuleSet->Item(mdlMain::kFovGroups).toCollection();
        // The count is taken before the group is added: an empty collection gives key "1", and one
        // with two groups gives "3".
        colCurrentFOVGroups->Add(Variant(dictCurrentFOV), std::to_string(colCurrentFOVGroups->Count() + 1));
    });
}

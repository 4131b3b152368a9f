/*
 * Grows the base world's board into one that covers the subtype cases, then opens the step on it
 * and renders trees as text. The constructor writes straight to the model: one helper adds a
 * component, the other gives it a subtype pin for each pin of a package, asking a callback for
 * family and subtype. The form is not touched until openStep, so a test can still change the model
 * between the two. dump needs no world, only a tree.
 */
#include "SubtypeStepFixture.h"

#include <functional>

#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Tree.h"

namespace steps_test {

namespace {

// The number is 100 plus the count before the add, so with four components on the board the next
// gets 104. Numbers stay distinct as long as no component is removed in between.
std::shared_ptr<clsComponent> addComponent(clsBoard& b, const std::string& name, const std::string& package,
                                           const std::string& family, const std::string& surface) {
    auto c = b.colComponents()->Add(name, 11, 100 + b.colComponents()->Count(), "LP", 50, 50, 0, surface, true, name);
    c->strPackageName = package;
    c->strFamily = family;
    c->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
    return c;
}

// Subtype pins for every package pin; `each` names family and subtype per pin.
void pinsFromPackage(clsProject& p, clsComponent& c, const std::string& package,
                     const std::function<std::pair<std::string, std::string>(const clsPin&)>& each) {
    // A fresh collection replaces whatever the component held, so pins from the base world never
    // mix with these.
    c.colSubtypePins(std::make_shared<colSubtypePins>());
    const colPins& pins = *p.colPackages()->Item(package)->colPins();
    // The collection counts from 1, so the loop runs up to and including Count().
    for (int32_t i = 1; i <= pins.Count(); ++i) {
        const clsPin& pin = *pins.Item(i);
        const auto [family, subtype] = each(pin);
        c.colSubtypePins()->Add(pin.strName, pin.lngNumber, family, subtype, -1, -1, 0, 0, c.strSurface,
                                pin.strName);
    }
}

}  // namespace

SubtypeWorld::SubtypeWorld() {
    clsProject& p = project();
    clsBoard& b = board();
    p.strCurrentBoard = "2";
    // This flag belongs to the package, so U6, added below on R0603, is affected along with R1.
    p.colPackages()->Item("R0603")->blnSinglePin = true;
    p.colPackages()->Item("C0603")->blnSinglePin = true;
    // The returned lambda copies both texts, because it is called after whole has returned and its
    // reference parameters are gone.
    const auto whole = [](const std::string& family, const std::string& subtype) {
        return [=](const clsPin&) { return std::make_pair(family, subtype); };
    };
    pinsFromPackage(p, *b.colComponents()->Item("U1"), "BGA16", whole("ORB2", "BGA16"));
    pinsFromPackage(p, *b.colComponents()->Item("U2"), "QFP32", [](const clsPin& pin) {
        // Pin 24 is the last long one and pin 25 the first short one.
        return std::make_pair(std::string("Gullwing"), std::string(pin.lngNumber <= 24 ? "QfpLong" : "QfpShort"));
    });
    pinsFromPackage(p, *b.colComponents()->Item("R1"), "R0603", whole("Res", "R0603"));
    pinsFromPackage(p, *b.colComponents()->Item("C1"), "C0603", whole("Cap", "C0603"));
    auto u3 = addComponent(b, "U3", "QFP32", "Gullwing", "T");
    pinsFromPackage(p, *u3, "QFP32", [](const clsPin& pin) {
        // The three returns must have one type for the lambda's result to be deduced, hence the
        // explicit std::string around the literals.
        if (pin.lngNumber == 30 || pin.lngNumber == 31)
            return std::make_pair(std::string("No Test"), "NO TESTGullwing|QFP32|U3|" + pin.strName);
        // Only the family text tells that this pin is untested, as the subtype text lacks the
        // leading "NO TEST".
        if (pin.lngNumber == 32) return std::make_pair(std::string("No Test"), "Gullwing|QFP32|U3|" + pin.strName);
        return std::make_pair(std::string("Gullwing"), std::string());
    });
    auto u4 = addComponent(b, "U4", "BGA16", "ORB2", "T");
    // The pin's name ends the subtype text, so each pin carries a text of its own although the
    // whole component is unloaded.
    pinsFromPackage(p, *u4, "BGA16",
                    [](const clsPin& pin) { return std::make_pair(std::string("No Load"), "NO LOADORB2|BGA16|U4|" + pin.strName); });
    auto u5 = addComponent(b, "U5", "", "Misc", "T");
    // Without a package there are no pins to copy, so the empty collection is set by hand.
    u5->colSubtypePins(std::make_shared<colSubtypePins>());
    auto u6 = addComponent(b, "U6", "R0603", "Res", "B");
    pinsFromPackage(p, *u6, "R0603", whole("Res", "R0603"));

    auto zones = b.colInspectionFamilies()->Add("Zones", "Zones");
    auto pkg = zones->colInspectionPackages()->Add("ZonePkg", 40, 900, "Rectangle", 1, 1, 0, 0, "ZonePkg");
    pkg->colInspectionZones()->Add("Z1", 901, "Top", 10, 10, 0, "ZoneSub", -1, -1, "Z1");
    pkg->colInspectionZones()->Add("Z2", 902, "Bottom", 20, 20, 0, "NO TESTZones|ZoneSub|Z2|I_Z", -1, -1, "Z2");
}

frmStepSubtypeComponents& SubtypeWorld::openStep() {
    // Registering only when needed lets a test call openStep more than once.
    if (!ShellForms::isRegistered(frmStepSubtypeComponents::kName)) frmStepSubtypeComponents::registerStep();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    f.open();
    // The form may offer no focus button, and then the focus stays where it was.
    if (ui::Control* c = f.focusButton()) c->setFocus();
    return f;
}

// A parent comes before its children and siblings keep their order, so two dumps can be compared
// line by line. An empty tree gives an empty list.
std::vector<std::string> SubtypeWorld::dump(ui::Tree& tree) {
    std::vector<std::string> out;
    // A std::function is needed here because the lambda calls itself by name.
    std::function<void(const ui::Tree::NodePtr&)> walk = [&](const ui::Tree::NodePtr& n) {
        out.push_back(std::to_string(n->level()) + " " + n->key() + " [" + n->text() + "] " + n->image() + " t=" +
                      n->tag() + " v=" + n->value());
        for (const auto& k : n->childNodes()) walk(k);
    };
    for (const auto& r : tree.roots()) walk(r);
    return out;
}

}  // namespace steps_test

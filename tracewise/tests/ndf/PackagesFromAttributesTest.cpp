// Packages from the converted CAD data: package geometries whose entities are
// the pins, components marked with their package geometry's number.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "NdfFixture.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "fixtures/FovGroup.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "project/mdlNDFLoadPackages.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using compat::Variant;

// Builds by hand what a CAD import would leave: global settings with FOV groups, pin shapes and a
// board in the shared vxeditor instance, and a matching project in `fx`. A test makes a package
// geometry with packageGeometry(), ties components to it with marked(), runs
// createPackagesFromAttributes and then checks packages, pins and components. The drawing and the
// model must agree on geometry numbers and positions, which the helpers see to.
class PackagesFromAttributes : public ::testing::Test {
protected:
    PackagesFromAttributes() : savedSettings_(g_clsPlexora) {
        g_clsPlexora = std::make_shared<clsPlexora>();
        auto groups = std::make_shared<compat::Collection>();
        // The first two values bound the pitches of a group and the third is its field of view: a
        // pitch of 12.5 falls in the first group and gives 650, one of 30 falls in the second and
        // gives 900.
        groups->Add(Variant(fovGroup(Variant("Min"), Variant(20.0), 650, 10, 1024)));
        groups->Add(Variant(fovGroup(Variant(20.1), Variant("Max"), 900, 10, 512)));
        groups->Add(Variant(fovGroup(Variant("--"), Variant("--"), 650, 10, 1024)));
        auto set = std::make_shared<compat::Dictionary>();
        set->Add("FOV_Groups", Variant(groups));
        set->Add("UseAdd", int16_t{0});
        auto all = std::make_shared<compat::Collection>();
        // The key joins machine series and model with "|"; a test that expects these groups has to
        // set both on its project.
        all->Add(Variant(set), "Crag|M840");
        g_clsPlexora->colDefaults(all);
        fx.setPageUnit(1);
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t w = 0;
        // The new shape's number comes back in the last argument and later serves as the geometry
        // a pin inserts. Checks here are EXPECT because gtest's fatal assertions cannot be used in
        // a constructor.
        EXPECT_EQ(vx.addAperture("R20", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, w, round20), 0);
        EXPECT_EQ(vx.addAperture("REC20X10", 3, 20, 10, 0, 0, 0, 0, 0, 0, 0, w, rect20x10), 0);
        EXPECT_EQ(vx.addGeometry("BRD", 1, 1, boardGeometry), 0);
        // Needs the geometry number filled in by the line above.
        board = &fx.addBoard(boardGeometry, "B_A1|B_B1", 1000, 1000);
    }
    // Puts the global settings back, so that the FOV groups do not reach other tests.
    ~PackagesFromAttributes() override { g_clsPlexora = savedSettings_; }

    int16_t keyword(const std::string& name) {
        int16_t index = 0;
        vxeditor::instance().registerKeyword(name, 0, 0, index);
        return index;
    }
    void attribute(int16_t geometry, int32_t position, const std::string& name, const std::string& value) {
        vxeditor::VxControl& vx = vxeditor::instance();
        // setAttribute works on the current entity, so the entity has to be selected first.
        EXPECT_EQ(vx.setCurrentEntity(geometry, position), 0);
        EXPECT_EQ(vx.setAttribute(keyword(name), value, 0), 0);
    }
    // A package geometry with one entity per pin: name, x, y, aperture and attributes.
    struct PinEntity {
        std::string name;
        double x, y;
        // The number of the shape geometry the pin inserts, such as round20; the pin's shape and
        // sizes are read from it.
        int16_t aperture;
        std::map<std::string, std::string> attributes;
    };
    // Makes a geometry of type 6 with the pins in the order given. Names are not checked here, so
    // a test can give the same pin twice.
    int16_t packageGeometry(const std::string& name, const std::vector<PinEntity>& pins) {
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t g = 0;
        EXPECT_EQ(vx.addGeometry(name, 1, 6, g), 0);
        for (const PinEntity& p : pins) {
            int32_t pos = 0;
            // Writes the new entity's position to `pos`, which the attributes of this pin are then
            // attached to.
            EXPECT_EQ(vx.addInsert(g, p.aperture, p.name, 0, p.x, p.y, 0, 0, -1, pos), 0);
            for (const auto& [k, v] : p.attributes) attribute(g, pos, k, v);
        }
        return g;
    }
    // A marked component with its own land pattern of pads "1" and "2" 20 mils apart in X.
    clsComponent& marked(const std::string& ref, int16_t packageGeometry, float x, float y, float rotation,
                         const std::string& surface) {
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t lpGeometry = 0;
        EXPECT_EQ(vx.addGeometry("LP_" + ref, 1, 5, lpGeometry), 0);
        clsLandPattern& lp = fx.addLandPattern(*board, lpGeometry, "LP_" + ref);
        // The pads lie at x -10 and 10. A pin of any other name has no pad to go with.
        for (int n : {1, 2}) {
            clsPad& pad = fx.addPad(lp, std::to_string(n), n == 1 ? -10.0f : 10.0f, 0, "Round", 20, 20);
            pad.lngNumber = n;
            pad.blnTop = true;
        }
        int32_t pos = 0;
        EXPECT_EQ(vx.addInsert(boardGeometry, lpGeometry, ref, 3, x, y, rotation, 0, -1, pos), 0);
        clsComponent& c = fx.addComponent(*board, ref, "LP_" + ref, "", x, y, rotation, surface);
        c.intGeometrynumber = lpGeometry;
        // Ties the model's component to its insert on the board drawing.
        c.lngDataPosition = pos;
        // The mark is set twice, on the component here and on its insert in the next line, so that
        // model and drawing agree.
        c.colAttributes()->Add("K7R_PACKAGE_GEOM_NUM", std::to_string(packageGeometry), "K7R_PACKAGE_GEOM_NUM");
        attribute(boardGeometry, pos, "K7R_PACKAGE_GEOM_NUM", std::to_string(packageGeometry));
        return c;
    }
    static std::map<std::string, std::string> pinAttributes(const std::string& pitch, const std::string& family,
                                                            const std::string& rotation = "") {
        std::map<std::string, std::string> a{{"K7R_PITCH", pitch}, {"K7R_PIN_FAMILY", family}};
        // An empty rotation leaves the attribute out altogether instead of writing an empty value,
        // so pins without one are covered too.
        if (!rotation.empty()) a["K7R_PACKAGE_PIN_ROTATION"] = rotation;
        return a;
    }

    NdfFixture fx;
    clsBoard* board = nullptr;
    int16_t boardGeometry = 0, round20 = 0, rect20x10 = 0;

private:
    std::shared_ptr<clsPlexora> savedSettings_;
};

// U1 and U2 carry the same geometry number: the package is made from the first, and the second has
// to get it although the pin entities are gone by then.
TEST_F(PackagesFromAttributes, TwoComponentsShareThePackageTheFirstOneMakes) {
    fx.project().strMachineSeries = "Crag";
    fx.project().strModel = "M840";
    // Pin 3 has a pitch but no family and also no pad. It is expected to be passed over without a
    // message, leaving two pins.
    const int16_t g = packageGeometry(
        "SO2", {{"1", -10, 0, round20, pinAttributes("12.5", "Gullwing", "90")},
                {"2", 10, 0, rect20x10, pinAttributes("30", "Gullwing")},
                {"3", 30, 0, round20, {{"K7R_PITCH", "5"}}}});
    clsComponent& u1 = marked("U1", g, 100, 50, 0, "B");
    clsComponent& u2 = marked("U2", g, 100, 50, 90, "T");
    // U3 bears no mark, so its package name must come through unchanged.
    fx.addComponent(*board, "U3", "LP_U1", "KEPT", 0, 0);
    RecordingNdfFeedback feedback;
    mdlNDFLoad::createPackagesFromAttributes(*board, feedback);
    EXPECT_TRUE(feedback.boxes.empty());

    ASSERT_TRUE(fx.project().colPackages()->Exists("SO2"));
    const clsPackage& package = *fx.project().colPackages()->Item("SO2");
    // The package's family is in capitals, while its pins keep the spelling of the attribute.
    EXPECT_EQ(package.strFamily, "GULLWING");
    EXPECT_EQ(package.intGeometrynumber, g);
    EXPECT_EQ(package.intBodyLength, 2);
    EXPECT_DOUBLE_EQ(package.dblBodyLength, 20);
    EXPECT_FALSE(package.blnSinglePin);
    ASSERT_EQ(package.colPins()->Count(), 2);
    const clsPin& pin1 = *package.colPins()->Item("1");
    EXPECT_EQ(pin1.strShape, "Round");
    EXPECT_EQ(pin1.intOrientation, 90);
    // The same turn counted the other way round: 360 - 90 = 270.
    EXPECT_EQ(pin1.dblOCXOrientation(), 270);
    EXPECT_EQ(pin1.strFamily, "Gullwing");
    EXPECT_EQ(pin1.intFOV, 650);
    const clsPin& pin2 = *package.colPins()->Item("2");
    EXPECT_EQ(pin2.strShape, "Rectangle");
    // The 20 by 10 come from the rectangle the pin inserts; no attribute gives a size.
    EXPECT_EQ(pin2.dblLength, 20);
    EXPECT_EQ(pin2.dblWidth, 10);
    EXPECT_EQ(pin2.intFOV, 900);
    // The entities were read once and deleted.
    vxeditor::VxControl::IntList left;
    vxeditor::instance().listEntities(g, left);
    EXPECT_EQ(left.size(), 2u);  // the two pin shapes drawn back

    EXPECT_EQ(u1.strPackageName, "SO2");
    EXPECT_EQ(u1.strFamily, "GULLWING");
    // The mark is used up: it is removed from the component once the package is assigned.
    EXPECT_FALSE(u1.colAttributes()->Exists("K7R_PACKAGE_GEOM_NUM"));
    const clsSubtypePin& b2 = *u1.colSubtypePins()->Item("2");
    // U1 is on the bottom, so pad 2 at x 10 is mirrored to -10 before it is placed: 100 - 10 = 90.
    EXPECT_NEAR(b2.dblAbsXLoc, 90, 1e-9);
    EXPECT_NEAR(b2.dblAbsYLoc, 50, 1e-9);
    // The component's surface decides the side, although the land pattern's pad itself is marked
    // as top.
    EXPECT_FALSE(b2.blnTop);
    EXPECT_TRUE(b2.blnBottom);
    EXPECT_EQ(b2.strSubtype, "SO2");
    const clsSubtypePin& t2 = *u2.colSubtypePins()->Item("2");
    // U2 is on top and turned by 90 degrees, which takes pad 2 from (10, 0) to (0, 10), so it lies
    // at (100, 60).
    EXPECT_NEAR(t2.dblAbsXLoc, 100, 1e-9);
    EXPECT_NEAR(t2.dblAbsYLoc, 60, 1e-9);
    EXPECT_TRUE(t2.blnTop);
    // Each component has a land pattern of its own, and the shared package must be entered in
    // both.
    for (const clsComponent* c : {&u1, &u2}) {
        const clsLandPattern& lp = *board->colLandPatterns()->Item(std::to_string(c->intGeometrynumber));
        EXPECT_TRUE(lp.colPackageLibraries()->Exists("SO2"));
    }
    EXPECT_EQ(board->colComponents()->Item("U3")->strPackageName, "KEPT");
}

TEST_F(PackagesFromAttributes, SinglePinPackagesKeepTheProgramsPitchesAndBadPinsGiveTheirBoxes) {
    // Between the two good pins stand a repeated pin 1 and a pin 9 without a pad. Each should give
    // one message and be left out, without stopping the pins after it.
    const int16_t g = packageGeometry("C0603", {{"1", -10, 0, round20, pinAttributes("10", "chip")},
                                                {"1", -10, 0, round20, pinAttributes("10", "chip")},
                                                {"9", 0, 0, round20, pinAttributes("10", "chip")},
                                                {"2", 10, 0, round20, pinAttributes("40", "chip")}});
    marked("C1", g, 0, 0, 0, "T");
    RecordingNdfFeedback feedback;
    mdlNDFLoad::createPackagesFromAttributes(*board, feedback);
    // Fatal, because the lines below index the list. The messages come in the order of the
    // entities.
    ASSERT_EQ(feedback.boxes.size(), 2u);
    EXPECT_EQ(feedback.boxes[0].text, "Pin \"1\" Already exists in Package \"C0603\"");
    EXPECT_EQ(feedback.boxes[1].text,
              "Pad \"9\" in landpattern \"LP_C1\" does not exist.\nTherefore, pin \"9\" cannot be created for "
              "package \"C0603\".");
    const clsPackage& package = *fx.project().colPackages()->Item("C0603");
    // The Gullwing package of the test above also has two pins and is not single-pin, so the pin
    // count alone does not decide this.
    EXPECT_TRUE(package.blnSinglePin);
    EXPECT_EQ(package.intBodyLength, 2);
    // The program's pitches stay, whatever the pad sizes give (1.25 x 20 here); the first pin's is the package's.
    EXPECT_EQ(package.dblSinglePinPitch(), 10);
    EXPECT_EQ(package.colPins()->Item("1")->dblPitch, 10);
    EXPECT_EQ(package.colPins()->Item("2")->dblPitch, 40);
}

TEST_F(PackagesFromAttributes, PinRotationNormalisation) {
    // The first angle is turned the other way, 90 to 270 and 270 to 90. The second adds only what
    // lies off the 90-degree grid: 100 adds 10, 180 adds nothing.
    EXPECT_EQ(mdlNDFLoad::normalizePinRotation(90, 0), 270);
    EXPECT_EQ(mdlNDFLoad::normalizePinRotation(0, 100), 10);
    EXPECT_EQ(mdlNDFLoad::normalizePinRotation(270, 180), 90);
    // A result just below a full turn rounds up to 360 and is not brought back to 0, so callers
    // can meet both.
    EXPECT_EQ(mdlNDFLoad::normalizePinRotation(0, 359.6), 360);
}

}  // namespace

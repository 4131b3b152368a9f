// The package helpers of the import: package values from pads, the pad graphic,
// legal names, reference-designator prefixes, and the field of view for a pitch.
#include "CadImportTestSupport.h"
#include "compat/Variant.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "project/mdlPackageFov.h"
#include "project/mdlPackagePins.h"

namespace {

class CadPackage : public CadImportTest {
protected:
    // Outlives the single make calls, so its count can serve to number the patterns.
    colLandPatterns landPatterns;

    // A package with pins named like the pads, and the land pattern of those pads (x, y, x size, y size).
    std::pair<std::shared_ptr<clsPackage>, std::shared_ptr<clsLandPattern>> make(
        const std::vector<std::array<float, 4>>& pads) {
        // Number and key follow the count, giving 1 and "1", then 2 and "2", so several calls
        // within one test do not collide.
        auto lp = landPatterns.Add(landPatterns.Count() + 1, "LP", true, std::to_string(landPatterns.Count() + 1));
        auto package = std::make_shared<clsPackage>();
        package->colPins(std::make_shared<colPins>());
        int n = 0;
        for (const auto& p : pads) {
            // Pads and pins are both called "1", "2" and so on in list order, which gives the code
            // under test a pad for each pin name.
            const std::string name = std::to_string(++n);
            lp->colPads()->Add(name, 1, 0, p[0], p[1], "Rectangle", p[2], p[3], 0, name);
            auto pin = std::make_shared<clsPin>();
            pin->strName = name;
            package->colPins()->addPin(pin);
        }
        return {package, lp};
    }
};

// The bounds and the FOV are Variants because a rule may hold a number, a word such as "Max" or
// the mark "--". The tests depend on being able to pass any of them.
std::shared_ptr<compat::Dictionary> group(compat::Variant from, compat::Variant to, compat::Variant fov,
                                          int16_t resolution = 1024) {
    auto g = std::make_shared<compat::Dictionary>();
    g->Add("From", std::move(from));
    g->Add("To", std::move(to));
    g->Add("FOV", std::move(fov));
    g->Add("Resolution", resolution);
    g->Add("Snap", int16_t{10});
    return g;
}

// Keeps the groups in the order given. That order matters, since some results are taken from the
// first or the last group.
std::shared_ptr<compat::Dictionary> ruleSet(const std::vector<std::shared_ptr<compat::Dictionary>>& groups) {
    auto list = std::make_shared<compat::Collection>();
    for (const auto& g : groups) list->Add(g);
    auto set = std::make_shared<compat::Dictionary>();
    set->Add("FOV_Groups", list);
    set->Add("UseAdd", int16_t{0});
    return set;
}

}  // namespace

TEST_F(CadPackage, PackageValuesFromTheBoxOfItsPads) {
    struct Case {
        const char* name;
        std::vector<std::array<float, 4>> pads;
        // Side by side, the pads reach from -60 to 60 in x and from -30 to 30 in y, giving 120 by
        // 60. Length is not simply the longer side: the last case gives 30 by 210. The cases fit a
        // length measured along the axis on which the first two pads lie farther apart.
        double length, width, xCentroid;
    } cases[] = {
        {"side by side", {{-50, 0, 20, 60}, {50, 0, 20, 60}}, 120, 60, 0},
        {"one above the other", {{0, -50, 60, 20}, {0, 50, 60, 20}}, 120, 60, 0},
        {"diagonal", {{0, 0, 20, 20}, {100, 40, 20, 20}}, 120, 60, 50},
        {"row first, column after", {{0, 0, 10, 10}, {20, 0, 10, 10}, {0, 100, 10, 10}, {0, 200, 10, 10}}, 30, 210, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [package, lp] = make(c.pads);
        mdlPackage::buildPackagePinsFromLandPattern(*package, *lp);
        EXPECT_DOUBLE_EQ(package->dblPitchPadLength, c.length);
        EXPECT_DOUBLE_EQ(package->dblPitchPadWidth, c.width);
        // The pitch derives from the width alone: 60 gives 75 and 210 gives 262.5. The loop below
        // expects the same value on each pin.
        EXPECT_DOUBLE_EQ(package->dblSinglePinPitch(), 1.25 * c.width);
        EXPECT_DOUBLE_EQ(package->dblXCentroid, c.xCentroid);
        for (const auto& pin : *package->colPins()) EXPECT_DOUBLE_EQ(pin->dblPitch, 1.25 * c.width);
    }
    // A single pad offers no second one to measure against, and the call must throw. With pin "9"
    // added there are two pins, but the land pattern has no pad of that name, and it must throw
    // again.
    auto [package, lp] = make({{0, 0, 10, 10}});
    EXPECT_THROW(mdlPackage::buildPackagePinsFromLandPattern(*package, *lp), compat::Error);
    auto pin = std::make_shared<clsPin>();
    pin->strName = "9";
    package->colPins()->addPin(pin);
    EXPECT_THROW(mdlPackage::buildPackagePinsFromLandPattern(*package, *lp), compat::Error);
}

TEST_F(CadPackage, PadGraphicIsAMarkedComponentInsert) {
    const int16_t target = b.geometry("K7R Tracewise", 0);
    const int16_t placed = b.geometry("LP", 5);
    // Of the sides tried, only "B" yields a mirrored insert.
    for (const auto& [side, mirror] : {std::pair{"", 0}, std::pair{"T", 0}, std::pair{"B", 1}}) {
        SCOPED_TRACE(side);
        int32_t entity = 0;
        // The call hands back the position of the new insert in entity, and the checks read the
        // insert through it.
        mdlPackage::addPadGraphic(target, placed, "U1", side, 10, 20, 90, entity);
        int16_t inserted = 0, mirrorCode = 0, type = 0;
        float x, y, scale, rotation;
        std::string name;
        ASSERT_EQ(vx.getInsert(target, entity, inserted, x, y, scale, rotation, mirrorCode, type, name), 0);
        EXPECT_EQ(inserted, placed);
        EXPECT_EQ(type, 3);
        EXPECT_EQ(mirrorCode, mirror);
        EXPECT_FLOAT_EQ(rotation, 90);
        int32_t classWord = 0;
        vx.getEntityClassWord(target, entity, classWord);
        EXPECT_EQ(classWord, 16777216);
    }
}

TEST_F(CadPackage, LegalNamesAndReferencePrefixes) {
    const std::pair<const char*, const char*> names[] = {
        {"R 1#<a>", "R_1*(a)"}, {"a\"b'c", "a~b~c"}, {"x\ty", "x_y"}, {"Plain-Name.1", "Plain-Name.1"}};
    for (const auto& [in, out] : names) {
        // makeLegalName edits its argument in place, so it needs a copy that can be changed.
        std::string name = in;
        mdlPackage::makeLegalName(name);
        EXPECT_EQ(name, out);
    }
    // The results fit a cut at the first character that is neither a letter nor an underscore:
    // "U1A" gives "U", "R_A-3" gives "R_A", and "10R" starts with a digit and leaves nothing.
    const std::pair<const char*, const char*> prefixes[] = {
        {"R101", "R"}, {"U1A", "U"}, {"10R", ""}, {"R_A-3", "R_A"}, {"JP", "JP"}, {"", ""}, {"TP 1", "TP"}};
    for (const auto& [refdes, prefix] : prefixes) EXPECT_EQ(clsProject::GetRefDesPrefix(refdes), prefix) << refdes;
}

TEST_F(CadPackage, ProjectFovForAPitch) {
    using compat::Variant;
    const auto standard = ruleSet({group(0.0, 16.0, int16_t{400}), group(16.1, 22.0, int16_t{650}),
                                   group(22.1, "Max", int16_t{800})});
    struct Case {
        const char* name;
        std::shared_ptr<compat::Dictionary> rules;  // none: the project has no "FOVRULES"
        // In the case with bounds 9 and 10.01, a pitch of 10.06 rounded once to 10 would fall
        // between the groups. The expected 650 is reached only if the second group starts again
        // from 10.06.
        double pitch;
        // What fov holds before the call matters. With no group in use, 650 going in comes out
        // again and the resolution keeps its 512; with no rule set, 400 going in is replaced by
        // 650.
        int32_t fovIn;
        // A group with "--" at either end does not count, even where its other bound would admit
        // the pitch, as with 6.0 and a pitch of 7.
        int32_t fov, resolution;
    } cases[] = {
        {"12", standard, 12, 0, 400, 1024},
        {"16.04 rounds to 16", standard, 16.04, 0, 400, 1024},
        {"16.6 rounds to 17", standard, 16.6, 0, 650, 1024},
        {"30 in the open group", standard, 30, 0, 800, 1024},
        {"each group rounds the pitch anew",
         ruleSet({group(0.0, 9.0, int16_t{400}), group(10.01, 20.0, int16_t{650}), group(20.01, "Max", int16_t{800})}),
         10.06, 0, 650, 1024},
        {"bound words in capitals",
         ruleSet({group("MIN", 16.0, int16_t{400}), group(16.1, 22.0, int16_t{650}), group(22.1, "MAX", int16_t{800})}),
         30, 0, 800, 1024},
        {"no group in use: the last FOV",
         ruleSet({group("--", 5.0, int16_t{400}), group(6.0, "--", int16_t{500}), group("--", "--", int16_t{800})}), 7,
         0, 800, 1024},
        {"no group in use and no numeric last FOV: the first rule FOV",
         ruleSet({group("--", 5.0, int16_t{400}), group(6.0, "--", int16_t{500}), group("--", "--", "x")}), 7, 0, 400,
         1024},
        {"an earlier result stays", ruleSet({group("--", "--", int16_t{400})}), 7, 650, 650, 512},
        {"no groups", ruleSet({}), 7, 0, 0, 1024},
        {"a bound that is no number", ruleSet({group("abc", 5.0, int16_t{400})}), 3, 0, 650, 1024},
        {"no rule set", nullptr, 7, 400, 650, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh collection for each case, so the rules of the case before cannot answer for one
        // that has none.
        auto rules = std::make_shared<compat::Collection>();
        if (c.rules) rules->Add(c.rules, "FOVRULES");
        project->colFOVRules(rules);
        int32_t fov = c.fovIn, resolution = 512;
        mdlPackage::getProjectFOVForPitch(c.pitch, fov, resolution);
        EXPECT_EQ(fov, c.fov);
        EXPECT_EQ(resolution, c.resolution);
    }
}

TEST_F(CadPackage, DefaultFovForAPitchInInches) {
    // Pitches are now given in inches while the group bounds stay in thousandths, so 0.020 is
    // compared as 20 and lands in the group from 16.1 to 22.
    vx.document().unit = 0;
    auto defaults = std::make_shared<compat::Collection>();
    defaults->Add(ruleSet({group(0.0, 16.0, int16_t{400}, 512), group(16.1, 22.0, int16_t{650}, 1024),
                           group(22.1, "Max", int16_t{800}, 1024)}),
                  "Tarn|M840");
    defaults->Add(ruleSet({group("min", "16", int16_t{300}, 512), group("--", "--", int16_t{1})}), "Fell|M810");
    settings->colDefaults(defaults);
    struct Case {
        const char* series;
        const char* model;
        // 0.01605 becomes 16.05 and misses both 16.0 and 16.1. It is not rounded into the first
        // group, unlike 16.04 in the project lookup above.
        double pitch;
        int32_t fov, resolution;
    } cases[] = {
        {"Tarn", "M840", 0.020, 650, 1024},
        {"Tarn", "M840", 0.01605, -1, -1},  // between groups 1 and 2: unchanged
        {"Tarn", "M810", 0.010, 400, 512},  // no own set: the first one
        {"Fell", "M810", 0.012, 300, 512},  // text bounds with "." and a lower-case word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << "|" << c.model << " " << c.pitch);
        // Starts at -1, which no group holds, so an untouched result can be told from a found one.
        int32_t fov = -1, resolution = -1;
        mdlPackage::getDefaultFOVForPitch(c.series, c.model, c.pitch, fov, resolution);
        EXPECT_EQ(fov, c.fov);
        EXPECT_EQ(resolution, c.resolution);
    }
    int32_t fov = -1, resolution = -1;
    // A pitch of 20 passes the first group's "16" and reaches the second, whose "--" is an error
    // here instead of being skipped. The 0.012 case above never gets that far. The message must
    // name the field, the group and the set.
    const compat::Error e =
        twtest::catchError([&] { mdlPackage::getDefaultFOVForPitch("Fell", "M810", 0.020, fov, resolution); });
    EXPECT_NE(e.description.find("\"From\" of FOV group 2 of Fell|M810"), std::string::npos) << e.description;
}

// Write the fixture, read it into the model the CAD import builds, and compare
// every field of every record with the fixture as the reading rules leave it.

#include <gtest/gtest.h>

#include "ProjectDump.h"
#include "ProjectFileFixture.h"
#include "app/TestLocales.h"
#include "compat/LocaleSymbols.h"
#include "compat/testing/TestSupport.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSurfaceMap.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSurfaceMaps.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/colXRayPoints.h"
#include "projectfile/clsXMLProject.h"

namespace pftest {
namespace {

// Puts each failure the handler recorded on a line of its own, with element, item, line and
// description. A failed check on an empty list then prints what the reader objected to; with no
// failures the text is empty.
std::string failuresText(const clsXMLProject& h) {
    std::string s;
    for (const auto& f : h.failures())
        s += f.strElement + " " + f.strItem + " line " + std::to_string(f.lngLine) + ": " + f.strDescription + "\n";
    return s;
}

// The fixture as the reading rules give it back.
void applyReadingRules(clsProject& e, const FixtureDocument& doc) {
    // The edits below change the project passed in, through the objects its collections hand out.
    // The caller must therefore pass a project built for this purpose.
    auto board = e.colBoards()->Item(1);
    // X-ray points are not stored.
    board->colSurfaceMaps()->Item("Top")->colXRayPoints(std::make_shared<colXRayPoints>());
    // The BGA family comes back under the engine's name, each data position from the document.
    auto bga = board->colInspectionFamilies()->Item("bga");
    // The key changes along with the name, so a new collection replaces the old one instead of the
    // family being renamed. After the swap "bga" can't be found any more, which is why the family
    // is fetched beforehand.
    auto families = std::make_shared<colInspectionFamilies>();
    auto orb2 = families->Add("ORB2", "ORB2");
    // Count and packages are all that moves over. Any other field of the new family keeps what Add
    // gave it.
    orb2->lngCount = bga->lngCount;
    orb2->colInspectionPackages(bga->colInspectionPackages());
    board->colInspectionFamilies(families);
    auto package = orb2->colInspectionPackages()->Item("IZP1");
    package->lngDataPosition = doc.packInsert;
    package->colInspectionZones()->Item("IZ1")->lngDataPosition = doc.zoneInsert;
    package->colInspectionZones()->Item("IZ2")->lngDataPosition = 0;
    // The split line is drawn again after opening.
    e.colPanels()->Item(1)->lngSplitDataPosition = 0;
    // The tuning state follows the section; the subtype list is counted.
    for (const auto& f : *e.colThresholdsInitial())
        for (const auto& a : *f->colThreshInitialAlgs())
            for (const auto& t : *a->colThresholds()) t->strTunedVal = "initial";
    // Tuned thresholds sit one level deeper than initial ones, below a subtype, hence the extra
    // loop.
    for (const auto& f : *e.colThresholdsTuned()) {
        for (const auto& a : *f->colThreshAlgs())
            for (const auto& s : *a->colThreshSubtypes())
                for (const auto& t : *s->colThresholds()) t->strTunedVal = "tuned";
        // Emptied first so that no entry from the fixture survives beside the counted one. The
        // same single entry, BGA4PKG with 2, is set for each tuned family, so a fixture family
        // with other subtypes would need its own values here.
        f->dictSubtypeList()->RemoveAll();
        f->dictSubtypeList()->Set("BGA4PKG", 2);
    }
    // The open ends of the field-of-view groups are written as words.
    auto groups = e.colFOVRules()->Item(1).toDictionary()->Item("FOV_Groups").toCollection();
    // Group 1 is open at its lower end and group 3 at its upper end. The other ends stay as the
    // fixture has them.
    groups->Item(1).toDictionary()->Set("From", compat::Variant("Min"));
    groups->Item(3).toDictionary()->Set("To", compat::Variant("Max"));
}

// The parameter names the decimal symbol of the user's locale.
class ProjectFileRoundTrip : public ::testing::TestWithParam<std::string> {
protected:
    // Members are built in the order they stand and destroyed in reverse. The locale is thus in
    // force before the document is made, and the viewer, which needs doc.control, must stay below
    // doc.
    twtest::TempDir dir;
    // Any parameter other than "Comma" selects the US symbols, so a new locale needs its own
    // branch here as well as an entry in the instantiation.
    compat::ScopedLocaleSymbols locale{GetParam() == "Comma" ? commaLocale() : compat::LocaleSymbols::englishUS()};
    FixtureDocument doc = makeFixtureDocument();
    ScopedViewer viewer{doc.control};
};

TEST_P(ProjectFileRoundTrip, EveryRecordComesBackAsTheReadingRulesSay) {
    const std::string path = (dir / "Fixture.k7r").string();
    // Writes one full project; the expected one is built separately from the same doc, so both
    // start from equal records and equal drawing positions.
    const std::string first = writeToBytes(makeFullProject(doc), path);

    auto read = makeCadModel(doc);
    const auto handler = readBytes(first, read);
    // Does not end the test, so the dump comparison below still runs and shows which records a
    // failure affected.
    EXPECT_TRUE(handler->failures().empty()) << failuresText(*handler);

    auto expected = makeFullProject(doc);
    applyReadingRules(*expected, doc);
    // The dumps compare whole projects as text. The checks after it look at single fields without
    // dumpProject or applyReadingRules, so a mistake in either helper can't hide a broken rule.
    EXPECT_TRUE(twtest::sameText(dumpProject(*expected), dumpProject(*read)));

    // The normalisations, one by one, on the project read.
    const auto board = read->colBoards()->Item(1);
    EXPECT_EQ(board->colSurfaceMaps()->Item("Top")->colXRayPoints()->Count(), 0);
    EXPECT_EQ(read->colPanels()->Item(1)->lngSplitDataPosition, 0);
    EXPECT_TRUE(board->colInspectionFamilies()->Exists("ORB2"));
    EXPECT_FALSE(board->colInspectionFamilies()->Exists("bga"));
    const auto zonePackage = board->colInspectionFamilies()->Item("ORB2")->colInspectionPackages()->Item("IZP1");
    EXPECT_EQ(zonePackage->lngDataPosition, doc.packInsert);
    EXPECT_EQ(zonePackage->dblPitch(), 50);
    EXPECT_EQ(zonePackage->colInspectionZones()->Item("IZ1")->lngDataPosition, doc.zoneInsert);
    EXPECT_EQ(read->colPackages()->Item("QFP4PKG")->colPins()->Item("1")->dblOCXOrientation(), 270);
    EXPECT_EQ(board->colLandPatterns()->Item("12")->colPackageLibraries()->Count(), 1);
    const auto tuned = read->colThresholdsTuned()->Item("ORB2");
    EXPECT_EQ(tuned->dictSubtypeList()->Item("BGA4PKG"), 2);
    EXPECT_EQ(tuned->colThreshAlgs()->Item("SHORT")->colThreshSubtypes()->Item("BGA4PKG")->colThresholds()->Item(1)->strTunedVal,
              "tuned");
    EXPECT_EQ(read->colThresholdsInitial()->Item("ORB2")->colThreshInitialAlgs()->Item("SHORT")->colThresholds()->Item(1)->strTunedVal,
              "initial");
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3. Exact equality holds only if the file
    // keeps all 17 significant digits; a value written with 15 would come back as 0.3 and fail.
    EXPECT_EQ(board->colLandPatterns()->Item("10")->colPads()->Item("A1")->dblDefaultPinPitch, 0.1 + 0.2);

    // Written again, the read project gives the same bytes.
    EXPECT_TRUE(twtest::sameText(first, writeToBytes(read, path)));
}

TEST_P(ProjectFileRoundTrip, TheViewerHoldsTheTestStatusOfEachComponentThatHasOne) {
    // The bytes are dropped, as this test looks at the viewer's document after the write and not
    // at the file.
    writeToBytes(makeFullProject(doc), (dir / "Fixture.k7r").string());
    const auto& vx = doc.control->document();
    const int16_t keyword = vx.keywordIndex("k7r_test_status");
    // Stops here on index 0, since the lookups below would have no keyword to match.
    ASSERT_NE(keyword, 0);
    // Goes through the inserts of that name and returns the first attribute with the keyword.
    // "(none)" stands both for a name without inserts and for inserts without the attribute.
    auto statusOf = [&](const std::string& refdes) -> std::string {
        for (const int32_t pos : vx.insertsNamed(refdes))
            for (const auto& a : vx.entity(pos)->attributes)
                if (a.keyword == keyword) return a.value;
        return "(none)";
    };
    EXPECT_EQ(statusOf("U1"), "Tested");
    EXPECT_EQ(statusOf("U2"), "(none)");
    EXPECT_EQ(statusOf("C1"), "Tested");
    EXPECT_EQ(statusOf("C2"), "No Test");
}

// Both tests run once for each value. The lambda uses the value as the test name's suffix, so
// values must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Locales, ProjectFileRoundTrip, ::testing::Values("Dot", "Comma"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pftest

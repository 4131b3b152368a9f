/*
 * Spoils one piece of a demo project and checks what the file writers do with it. In most tests
 * prepareExport collects what is to be exported, the model is changed, and one writer is called,
 * so the writer itself has to notice the change. A refusal means a false return, a description in
 * lastWriterError() that names the record, and no new file, with an older one left as it was. The
 * last tests cover unusual but acceptable content and compare the text that comes out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "compat/Variant.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshTuned.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThresholds.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace fs = std::filesystem;
using namespace mdlNDFWrite;

namespace {

using Writer = bool (*)(const fs::path&);

// These lookups return references into the fixture's project, so they are good only as long as the
// fixture. "100" is a key, not a position.
clsPanel& demoPanel(NdfFixture& fx) { return *fx.project().colPanels()->Item("100"); }
clsBoard& cpu(NdfFixture& fx) { return *fx.project().colBoards()->Item("1"); }
// The first FOV rule is a dictionary, its FOV_Groups entry a collection of dictionaries, and n
// counts from 1. The result is the live group, so a Set on it reaches the writer.
compat::Dictionary& fovGroup(NdfFixture& fx, int32_t n) {
    return *fx.project()
                .colFOVRules()
                ->Item(1)
                .toDictionary()
                ->Item("FOV_Groups")
                .toCollection()
                ->Item(n)
                .toDictionary();
}
clsAlgSliceSubtype& sliceSubtype(NdfFixture& fx, const char* family, const char* subtype) {
    return *demoPanel(fx).colAlgSliceFamilies()->Item(family)->colAlgSliceSubtypes()->Item(subtype);
}

// One fault and how it must show. file has to be the one that writer makes, or the check for its
// absence would pass for nothing. The error parts are searched one by one, so their order is free.
struct Case {
    std::string name;
    std::function<void(NdfFixture&)> spoil;  // after the export is prepared
    const char* file;
    Writer writer;
    std::vector<std::string> error;  // parts of the error's description
};

}  // namespace

TEST(NdfWriterFaults, BadModelContentFailsTheFileNamingTheRecord) {
    // Errors name a record as it is written, not as the model keeps it: the pad taken from land
    // pattern 12 is reported under footprint SO_8_1, the pin taken from package SO8 under SO8_2.
    // The 16-bit limits are those of a signed number, up to 32767, so 40000 is already too much.
    std::vector<Case> cases = {
        {"a portion names a pin its land pattern lacks",
         [](NdfFixture& fx) { cpu(fx).colLandPatterns()->Item("12")->colPads()->Remove("3"); },
         "landpat.ndf",
         writeLandPatNdf,
         {"no pad named 3", "footprint SO_8_1", "landpat.ndf"}},
        {"a length that is not finite",
         [](NdfFixture& fx) { cpu(fx).colLandPatterns()->Item("14")->colPads()->Item("2")->sglXSize = NAN; },
         "padgeom.ndf",
         writePadGeomNdf,
         {"footprint LP1", "padgeom.ndf"}},
        {"a package pin missing",
         [](NdfFixture& fx) { fx.project().colPackages()->Item("SO8")->colPins()->Remove("7"); },
         "package.ndf",
         writePackageNdf,
         {"no pin named 7", "package SO8_2"}},
        {"a pin pitch of 0, which the compiler refuses",
         [](NdfFixture& fx) { fx.project().colPackages()->Item("SO8")->colPins()->Item("4")->dblPitch = 0; },
         "package.ndf",
         writePackageNdf,
         {"pin 4 of package SO8", "pitch 0", "above 0"}},
        {"a package missing",
         [](NdfFixture& fx) { fx.project().colPackages()->Remove("TP"); },
         "package.ndf",
         writePackageNdf,
         {"no package named TP"}},
        {"a slice keyword without a number",
         [](NdfFixture& fx) { sliceSubtype(fx, "PTH", "DEFAULT").colAlgSliceSlices()->Item(1)->strKeyword = "SLICEX"; },
         "algslice.ndf",
         writeAlgSliceNdf,
         {"SLICEX", "family PTH, subtype DEFAULT"}},
        {"a slice number beyond the slices",
         [](NdfFixture& fx) { sliceSubtype(fx, "PTH", "DEFAULT").colAlgSliceSlices()->Item(1)->strKeyword = "SLICE3"; },
         "algslice.ndf",
         writeAlgSliceNdf,
         {"SLICE3 names no slice from 0 to 2"}},
        {"a pad slice beyond the slices",
         [](NdfFixture& fx) { sliceSubtype(fx, "PTH", "DEFAULT").lngPadSlice = 4; },
         "algslice.ndf",
         writeAlgSliceNdf,
         {"pad slice 4 is beyond the 1 slices", "subtype DEFAULT"}},
        {"a subtype without slices in a family without ALL",
         [](NdfFixture& fx) {
             // S2 has no slices of its own and relies on the family's ALL entry. The error names
             // S2, the subtype that needed it, not the entry's removal.
             auto& subtypes = *demoPanel(fx).colAlgSliceFamilies()->Item("GULLWING")->colAlgSliceSubtypes();
             subtypes.Remove("ALL");
         },
         "algslice.ndf",
         writeAlgSliceNdf,
         {"no ALL subtype", "subtype S2"}},
        {"a pitch bound that is no number",
         [](NdfFixture& fx) { fovGroup(fx, 3).Set("From", "wide"); },
         "fov_data.ndf",
         writeFovDataNdf,
         {"\"wide\" is no number", "field-of-view group 3"}},
        {"a field of view beyond 16 bits",
         [](NdfFixture& fx) { fovGroup(fx, 1).Set("FOV", 40000.0); },
         "fov_data.ndf",
         writeFovDataNdf,
         {"FOV \"40000\"", "field-of-view group 1"}},
        {"fewer than three groups",
         [](NdfFixture& fx) {
             // Takes out the middle one of three groups. The two left are well formed, so only a
             // check of the count can catch this.
             fx.project().colFOVRules()->Item(1).toDictionary()->Item("FOV_Groups").toCollection()->Remove(2);
         },
         "fov_data.ndf",
         writeFovDataNdf,
         {"fewer than three groups"}},
        {"a package's resolution beyond 16 bits",
         [](NdfFixture& fx) { fx.project().colPackages()->Item("BGA9")->colPins()->Item(9)->intResolution = 70000; },
         "fov_data.ndf",
         writeFovDataNdf,
         {"resolution 70000", "package BGA9, pin C3"}},
        {"a subtype number beyond 16 bits",
         [](NdfFixture& fx) {
             // The model's field can hold 40000, so the range has to be checked at writing.
             fx.project().colSubtypeNameNumbers()->Item("CHIP")->colSubtypes()->Item(1)->intSubtypeNumber = 40000;
         },
         "subtypes.ndf",
         writeSubtypesNdf,
         {"subtype number 40000", "family CHIP, subtype SMALL"}},
        {"a text outside Windows-1252",
         [](NdfFixture& fx) { fx.project().strProgrammerName = "A. Tester \xE2\x9C\x93"; },
         "project.ndf",
         writeProjectNdf,
         {"project.ndf", "A. Tester"}},
        {"a threshold comment of a code point Windows-1252 leaves undefined",
         [](NdfFixture& fx) {
             // U+008D is a code point, but Windows-1252 assigns nothing to byte 8D. The error must
             // show it in visible form, as the character itself could not be seen.
             fx.project().colThresholdsInitial()->Item("GULLWING")->colThreshInitialAlgs()->Item("OPEN")
                 ->colThresholds()->Item("Heel")->strThreshComment = "heel \u008Dfillet";
         },
         "THRSHLDS.NDF",
         writeThresholdsNdf,
         {"THRSHLDS.NDF", "heel <U+008D>fillet", "U+008D has no form in Windows-1252"}},
        {"a programmer name with a control character",
         [](NdfFixture& fx) { fx.project().strProgrammerName = "A.\x01Tester"; },
         "project.ndf",
         writeProjectNdf,
         {"The programmer name \"A.<U+0001>Tester\"", "U+0001 in it is a control character"}},
        {"a programmer name with DEL",
         [](NdfFixture& fx) { fx.project().strProgrammerName = "A.\x7FTester"; },
         "project.ndf",
         writeProjectNdf,
         {"The programmer name \"A.<U+007F>Tester\"", "U+007F in it is a control character"}},
        {"a threshold comment with DEL",
         [](NdfFixture& fx) {
             // Windows-1252 does have a byte for DEL, so it is refused as a control character and
             // not for want of a form.
             fx.project().colThresholdsInitial()->Item("GULLWING")->colThreshInitialAlgs()->Item("OPEN")
                 ->colThresholds()->Item("Heel")->strThreshComment = "heel\x7F";
         },
         "THRSHLDS.NDF",
         writeThresholdsNdf,
         {"THRSHLDS.NDF", "heel<U+007F>", "U+007F is a control character"}},
        {"a subtype whose threshold records are longer than the machine reads",
         [](NdfFixture& fx) {
             // 299 characters exceed the 255 of a line by themselves, whatever else the record
             // holds. The error must show the name cut short, ending in "...".
             const std::string name(299, 'S');
             fx.project().colSubtypeNameNumbers()->Item("ORB2")->colSubtypes()->Add(name, 9, name);
             // The name goes into the tuned subtype map as well as the numbered subtypes, so the
             // writer meets it among the thresholds and finds a number for it.
             fx.project().colThresholdsTuned()->Item("ORB2")->dictSubtypeMap()->Add(name, "");
         },
         "THRSHLDS.NDF",
         writeThresholdsNdf,
         {"family ORB2, subtype \"SSSS", "...\"", "THRSHLDS.NDF", "more than 255"}},
        {"a threshold comment that makes its record longer than the machine reads",
         [](NdfFixture& fx) {
             // The comment alone would fit. The rest of the line, from @GULLWING_OPEN to "initial"
             // with blanks and quotes, takes 44 characters, and 44 + 230 = 274.
             fx.project().colThresholdsInitial()->Item("GULLWING")->colThreshInitialAlgs()->Item("OPEN")
                 ->colThresholds()->Item("Heel")->strThreshComment = std::string(230, 'c');
         },
         "THRSHLDS.NDF",
         writeThresholdsNdf,
         {"family GULLWING cannot", "the line has 274 characters, more than 255"}},
        {"an x-out line holding a line break",
         [](NdfFixture& fx) { fx.project().dictXout()->Set("2", "a\nb"); },
         "xout.ndf",
         writeXoutNdf,
         {"xout.ndf"}},
    };
    // A subtype name stands in a field the readers split at blanks and tabs:
    // every control byte, the tab too, is refused naming it in its visible form.
    for (const auto& [byte, shown, why] :
         {std::tuple{std::string(1, '\0'), "<U+0000>", "U+0000 in it is a control character"},
          std::tuple{std::string("\x01"), "<U+0001>", "U+0001 in it is a control character"},
          std::tuple{std::string("\t"), "<U+0009>", "U+0009 in it is a tab, which would split its field"},
          std::tuple{std::string("\x1F"), "<U+001F>", "U+001F in it is a control character"},
          std::tuple{std::string("\x7F"), "<U+007F>", "U+007F in it is a control character"},
          std::tuple{std::string("\u0081"), "<U+0081>", "U+0081 in it has no form in Windows-1252"}})
        cases.push_back({"a subtype name with " + std::string(shown),
                         [byte = byte](NdfFixture& fx) {
                             // byte is a std::string built with a length, so even a zero byte
                             // stays in the middle of the name. It is captured by copy because the
                             // case runs after this loop has ended.
                             const std::string name = "A" + byte + "B";
                             fx.project().colSubtypeNameNumbers()->Item("ORB2")->colSubtypes()->Add(name, 9, name);
                             // prepareExport has already collected the used subtypes by now, so
                             // the name has to be added to that list too, not just to the project.
                             exportState().colUsedSubtypes->Item("ORB2")->colSubtypes()->Add(name, 9, name);
                         },
                         "subtypes.ndf",
                         writeSubtypesNdf,
                         {"The subtype name \"A" + std::string(shown) + "B\" cannot be written", why,
                          "(family ORB2, subtype A" + std::string(shown) + "B)", "subtypes.ndf"}});
    for (const Case& c : cases) {
        NdfFixture fx;
        fx.buildDemo();
        ASSERT_TRUE(fx.prepareExport()) << c.name;
        // Comes after prepareExport, which has to succeed on the intact project, so that the
        // failure below is the writer's own.
        c.spoil(fx);
        EXPECT_FALSE(c.writer(fx.panelFolder())) << c.name;
        // Without an error the description is empty, so the searches below fail with the case's
        // name instead of reading through a null pointer.
        const std::string error = lastWriterError() ? lastWriterError()->description : "";
        for (const std::string& part : c.error)
            EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
        // A fault found late in the content must leave no partial file that could pass for a
        // finished one.
        EXPECT_FALSE(fs::exists(fx.panelFolder() / c.file)) << c.name;
    }
}

TEST(NdfWriterFaults, AFailedThresholdRewriteKeepsTheOlderFile) {
    NdfFixture fx;
    fx.buildDemo();
    fx.prepareExport();
    ASSERT_TRUE(writeThresholdsNdf(fx.panelFolder()));
    const std::string older = twtest::readFileBytes(fx.panelFolder() / "THRSHLDS.NDF");
    // These three bytes are the UTF-8 form of the infinity sign, U+221E, which Windows-1252 lacks.
    // The fault sits in one value, and the whole rewrite has to fail for it.
    fx.project()
        .colThresholdsInitial()
        ->Item("ORB2")
        ->colThreshInitialAlgs()
        ->Item("OPEN")
        ->colThresholds()
        ->Item(1)
        ->strThreshValue = "\xE2\x88\x9E";
    EXPECT_FALSE(writeThresholdsNdf(fx.panelFolder()));
    EXPECT_EQ(twtest::readFileBytes(fx.panelFolder() / "THRSHLDS.NDF"), older);
    // Equal bytes show that nothing changed; this adds that the older file was complete, with a
    // matching checksum.
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((fx.panelFolder() / "THRSHLDS.NDF").string()));
}

TEST(NdfWriterFaults, SetProjectOptionsRewritesThresholdsWithoutAnExport) {
    NdfFixture fx;
    fx.buildDemo();
    // An empty tuned collection leaves the initial thresholds as the source of records.
    // prepareExport is not called in this test, so the writer has to manage with the project
    // alone.
    fx.project().colThresholdsTuned(std::make_shared<colThreshTuned>());
    ASSERT_TRUE(writeThresholdsNdf(fx.panelFolder())) << lastWriterError()->description;
    const std::string text = twtest::readFileBytes(fx.panelFolder() / "THRSHLDS.NDF");
    // With its closing quote, the search covers both "tuned" and "not tuned" as a record's last
    // field.
    EXPECT_EQ(text.find("tuned\""), std::string::npos);
    // Matched together with the blank line and the checksum line, so this must be the last record
    // of the file.
    EXPECT_NE(text.find("@GULLWING_OPEN  0 Heel  7  \"\"  \"heel fillet\"  \"initial\"\r\n\r\n.CHECKSUM: "),
              std::string::npos)
        << text;
}

TEST(NdfWriterFaults, AValueReadFromANotTunedRecordIsWrittenInThatForm) {
    NdfFixture fx;
    fx.buildDemo();
    fx.prepareExport();
    // A reference into the model: the change made through it is seen by the second write without
    // another prepareExport.
    auto& minArea = *fx.project()
                         .colThresholdsTuned()
                         ->Item("ORB2")
                         ->colThreshAlgs()
                         ->Item(1)
                         ->colThreshSubtypes()
                         ->Item("FINE_T")
                         ->colThresholds()
                         ->Item("MinArea");
    ASSERT_TRUE(writeThresholdsNdf(fx.panelFolder()));
    const std::string tuned = twtest::readFileBytes(fx.panelFolder() / "THRSHLDS.NDF");
    // As project open reads a "not tuned" record back: among the tuned values, with its state.
    minArea.strTunedVal = "NOT TUNED";
    // The state was set in capitals and must come out in small letters, with the value 14 and the
    // comment unchanged.
    ASSERT_TRUE(writeThresholdsNdf(fx.panelFolder()));
    const std::string notTuned = twtest::readFileBytes(fx.panelFolder() / "THRSHLDS.NDF");
    const size_t at = tuned.find("  MinArea  14  \"FINE\"  \"tuned on the line\"  \"tuned\"");
    ASSERT_NE(at, std::string::npos) << tuned;
    // The record starts after the last line feed before the match. If there is none, npos + 1
    // wraps to 0, the start of the text.
    const size_t start = tuned.rfind('\n', at) + 1;
    const std::string number = tuned.substr(start, at - start);
    // number ends before the two blanks that precede MinArea in the tuned record. The other form
    // has one blank there, so a second one would fail the search.
    EXPECT_NE(notTuned.find(number + " MinArea  14  \"FINE\"  \"tuned on the line\"  \"not tuned\"\r\n"),
              std::string::npos)
        << notTuned;
}

TEST(NdfWriterFaults, BoundWordsInAnyCaseAndNoXoutLines) {
    NdfFixture fx;
    fx.buildDemo();
    fx.prepareExport();
    // The bound words must be taken in capitals too, and "--" below must also be accepted, unlike
    // "wide" in the fault cases.
    fovGroup(fx, 1).Set("From", "MIN");
    fovGroup(fx, 3).Set("To", "MAX");
    fovGroup(fx, 2).Set("From", "--");
    fx.project().colFOVRules()->Item(1).toDictionary()->Set("UseAdd", int16_t(0));
    ASSERT_TRUE(writeFovDataNdf(fx.panelFolder())) << lastWriterError()->description;
    const std::string text = twtest::readFileBytes(fx.panelFolder() / "fov_data.ndf");
    // Two neighbouring records are matched with their line ends, which also fixes their order and
    // the blank that closes each.
    EXPECT_NE(text.find(".FOV: 19.999 200 2 5 \r\n.FOV: 20 400 4 10 \r\n"), std::string::npos) << text;
    // After the write, the bound given as MIN reads as the number 0.
    EXPECT_EQ(fovGroup(fx, 1).Item("From").toDouble(), 0);

    // With no x-out lines the writer succeeds without making a file. A missing xout.ndf is thus no
    // sign of a fault by itself; the return value tells the two cases apart.
    fx.project().dictXout()->RemoveAll();
    EXPECT_TRUE(writeXoutNdf(fx.panelFolder()));
    EXPECT_FALSE(fs::exists(fx.panelFolder() / "xout.ndf"));
}

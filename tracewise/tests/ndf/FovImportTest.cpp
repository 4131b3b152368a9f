// The fields of view of an imported program: the project's groups over the
// machine's defaults, package records, and what a bad file shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/ScopedDirectories.h"
#include "app/ScopedViewer.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlMainNewProject.h"
#include "ndf/RecordingNdfFeedback.h"
#include "project/mdlNDFLoadFov.h"
#include "ndf/mdlNDFLoadFovData.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

using compat::Variant;

// A test puts lines into fov_data.ndf of a temporary folder, lets readFOVNDF read that folder, and
// compares the pins' values, the boxes shown and the UseAdd rule with what it expects. The reader
// works on the globals gProject and g_clsPlexora, so the fixture swaps in its own project and
// settings and the destructor puts the former ones back.
class FovImport : public ::testing::Test {
protected:
    // The former globals are copied in the initializer list, before the body replaces them. The
    // temporary folders are declared earlier than these two members, so they already exist when
    // the body uses them.
    FovImport() : savedProject_(gProject), savedSettings_(g_clsPlexora) {
        mdlMain::ProjectValues v;
        v.strMachineSeries = "Crag";
        v.strModel = "M840";
        gProject = mdlMain::newProjectFromValues(v);
        g_clsPlexora = std::make_shared<clsPlexora>();
        ScopedDirectories::useRoot(root.str());
        // The log's folder has to be there for the bad field test, which reads the error log back.
        std::filesystem::create_directories(std::filesystem::path(FileUtilk7r::getErrorLogPath()).parent_path());
        viewer.vx.document().unit = 1;
        // Defaults: up to 20 mils FOV 650/1024, above 900/512.
        auto groups = std::make_shared<compat::Collection>();
        // A row holds From, To, FOV and Resolution. Pitch 10 falls into MIN to 20 and gets
        // 650/1024, pitch 30 into 20.1 to MAX and gets 900/512; the row of dashes names no range.
        const std::vector<std::vector<Variant>> rows = {{Variant("MIN"), Variant(20.0), int16_t{650}, int16_t{1024}},
                                                        {Variant(20.1), Variant("MAX"), int16_t{900}, int16_t{512}},
                                                        {Variant("--"), Variant("--"), int16_t{650}, int16_t{1024}}};
        for (const auto& row : rows) {
            auto g = std::make_shared<compat::Dictionary>();
            g->Add("From", row[0]);
            g->Add("To", row[1]);
            g->Add("FOV", row[2]);
            g->Add("Snap", int16_t{10});
            g->Add("Resolution", row[3]);
            groups->Add(Variant(g));
        }
        auto set = std::make_shared<compat::Dictionary>();
        set->Add("FOV_Groups", Variant(groups));
        // UseAdd starts at 0, so a 1 found after an import comes from the ADD of a .FOV line.
        set->Add("UseAdd", int16_t{0});
        auto all = std::make_shared<compat::Collection>();
        // The key is the series and the model joined by a bar, the same two values the project was
        // given above; change them together.
        all->Add(Variant(set), "Crag|M840");
        g_clsPlexora->colDefaults(all);
        for (const char* name : {"SOIC8", "QFP_K7RPKG2", "CHIP"}) {
            auto p = gProject->colPackages()->Add(name, 1, true, "Gullwing", 0, 0, 0, "", "", 0, 0, name);
            // One pitch on each side of the defaults' limit of 20, and also of the limit near 15
            // used by the breakpoint tests, so that a pin in the wrong group shows up in pins().
            for (double pitch : {10.0, 30.0}) {
                const std::string pin = std::to_string(p->colPins()->Count() + 1);
                p->colPins()->Add(pin, p->colPins()->Count() + 1, "Round", 1, 1, 0, 0, 0, 0, 0, pitch, "Gullwing", "S",
                                  true, 0, 0, "Round", 1, 1, 0, 0, pin);
            }
        }
    }
    // The body runs before the members are destroyed, so the globals are back before the viewer,
    // the directories and the temporary folders go.
    ~FovImport() override {
        gProject = savedProject_;
        g_clsPlexora = savedSettings_;
    }

    std::string folder() const { return dir.str() + "/"; }
    // Lines end in CR LF. The file is fov_data.ndf, although the box for a read error calls it
    // FOV_DAT.NDF.
    void write(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        twtest::writeFileBytes(dir / "fov_data.ndf", text);
    }
    // "NAME fov/res[!] fov/res[!] ..." per package, "!" marking an exception.
    std::string pins() const {
        std::string out;
        for (const auto& p : *gProject->colPackages()) {
            out += (out.empty() ? "" : " ") + p->strName;
            for (const auto& pin : *p->colPins())
                out += " " + std::to_string(pin->intFOV) + "/" + std::to_string(pin->intResolution) +
                       (pin->blnFOVException ? "!" : "");
        }
        return out;
    }
    // The rule is read from the project, not from the machine's defaults, so it shows what the
    // import left there.
    int32_t useAdd() const { return gProject->colFOVRules()->Item("FOVRULES").toDictionary()->Item("UseAdd").toInteger(); }

    ui::test::ScopedScriptedUi ui;
    ScopedViewer viewer;
    ScopedDirectories dirs;
    twtest::TempDir root;
    twtest::TempDir dir;
    RecordingNdfFeedback feedback;

private:
    std::shared_ptr<clsProject> savedProject_;
    std::shared_ptr<clsPlexora> savedSettings_;
};

TEST_F(FovImport, NoFileKeepsTheDefaultsSilently) {
    // The callback sets the default rules. With no file to read, the result must be the defaults
    // by pitch, and no box.
    mdlNDFLoad::readFOVNDF(folder(), feedback, [] { mdlSaveLoad::setDefaultFOVRules(); });
    EXPECT_TRUE(feedback.boxes.empty());
    EXPECT_EQ(pins(), "SOIC8 650/1024 900/512 QFP_K7RPKG2 650/1024 900/512 CHIP 650/1024 900/512");
}

TEST_F(FovImport, RecordsOnlyWarnAndStillSetTheirPackages) {
    // The file has package records but no .FOV line, which brings the one warning. The reader
    // takes @QFP for the package QFP_K7RPKG2, and of its two records the later one holds, so 1/1
    // leaves no trace. CHIP has no record and keeps its defaults without an exception mark.
    write({"@SOIC8 700 512", "@qfp 1 1", "@QFP 800 1024"});
    mdlNDFLoad::readFOVNDF(folder(), feedback, [] { mdlSaveLoad::setDefaultFOVRules(); });
    ASSERT_EQ(feedback.boxes.size(), 1u);
    EXPECT_EQ(feedback.boxes[0].icon, NdfFeedback::Icon::Exclamation);
    EXPECT_EQ(feedback.boxes[0].text, mdlNDFLoad::fovDataWarning(folder()));
    EXPECT_EQ(pins(), "SOIC8 700/512! 700/512! QFP_K7RPKG2 800/1024! 800/1024! CHIP 650/1024 900/512");
}

TEST_F(FovImport, OneRuleHoldsForEveryPitch) {
    // The fields are pitch, FOV, a number pins() does not show, resolution and ADD. A single line
    // gives 1000/1024 to pitch 10 and pitch 30 alike, although its own pitch is 0.
    write({".FOV: 0 1000 30 1024 ADD"});
    mdlNDFLoad::readFOVNDF(folder(), feedback, [] { mdlSaveLoad::setDefaultFOVRules(); });
    EXPECT_TRUE(feedback.boxes.empty());
    EXPECT_EQ(useAdd(), 1);
    EXPECT_EQ(pins(), "SOIC8 1000/1024 1000/1024 QFP_K7RPKG2 1000/1024 1000/1024 CHIP 1000/1024 1000/1024");
}

TEST_F(FovImport, ExportedBreakpointsComeBackAsTheirGroups) {
    // The two lines part the pitches between 14.999 and 15: pitch 10 takes 700/512 from the first,
    // pitch 30 takes 1000/1024 from the second.
    write({".FOV: 14.999 700 10 512 ADD", ".FOV: 15 1000 30 1024 ADD"});
    mdlNDFLoad::readFOVNDF(folder(), feedback, [] { mdlSaveLoad::setDefaultFOVRules(); });
    EXPECT_TRUE(feedback.boxes.empty());
    EXPECT_EQ(pins(), "SOIC8 700/512 1000/1024 QFP_K7RPKG2 700/512 1000/1024 CHIP 700/512 1000/1024");
}

TEST_F(FovImport, ABadFieldIsLoggedShownAndTheDefaultsHold) {
    write({"@SOIC8 700 512", ".FOV: 14.999 ABC 10 512 ADD", "@CHIP 1 1"});
    mdlNDFLoad::readFOVNDF(folder(), feedback, [] { mdlSaveLoad::setDefaultFOVRules(); });
    ASSERT_EQ(feedback.boxes.size(), 1u);
    EXPECT_EQ(feedback.boxes[0].icon, NdfFeedback::Icon::Critical);
    EXPECT_EQ(feedback.boxes[0].text,
              "Error in mdlNDFLoad:readFOVNDF\r\n\r\nThere was an error reading the FOV_DAT.NDF file.\r\n"
              "Read ignored and application defaults will be used.\r\n\r\n"
              "Err.Description: fov_data.ndf line 2, field FOV: \"ABC\" is no number\r\nErr.Number: 13");
    EXPECT_EQ(useAdd(), 0);
    EXPECT_EQ(pins(), "SOIC8 700/512! 700/512! QFP_K7RPKG2 650/1024 900/512 CHIP 650/1024 900/512");
    EXPECT_NE(twtest::readFileBytes(FileUtilk7r::getErrorLogPath()).find("FOV_DAT.NDF"), std::string::npos);
}

// A unit none of the three would take the pitches after it in another unit's stead.
TEST_F(FovImport, AnUnknownUnitIsShownAndTheDefaultsHold) {
    // The unit stands first, so nothing after it may take effect: neither the .FOV line nor the
    // CHIP record shows in the pins. The box quotes the unit as FEET, in upper case.
    write({".UNIT: feet", ".FOV: 14.999 700 10 512 ADD", "@CHIP 1 1"});
    mdlNDFLoad::readFOVNDF(folder(), feedback, [] { mdlSaveLoad::setDefaultFOVRules(); });
    ASSERT_EQ(feedback.boxes.size(), 1u);
    EXPECT_NE(feedback.boxes[0].text.find(
                  "Err.Description: fov_data.ndf line 1, field unit: \"FEET\" is none of INCHES, MILS and MILLIMETERS"),
              std::string::npos)
        << feedback.boxes[0].text;
    EXPECT_EQ(useAdd(), 0);
    EXPECT_EQ(pins(), "SOIC8 650/1024 900/512 QFP_K7RPKG2 650/1024 900/512 CHIP 650/1024 900/512");
}

}  // namespace

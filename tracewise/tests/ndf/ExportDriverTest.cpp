/*
 * Exports a demo project into a temporary root and checks the folders, the file contents and the
 * message boxes that result. A test builds the demo, may alter the model, and then calls the
 * export, which reports through its return value, the files and the recorded boxes. The folder
 * argument goes in as the root and comes out as the panel folder, so it has to be set again before
 * every further export. Later tests spoil one coordinate, name or text at a time and expect a
 * refusal that says exactly what was wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/TestLocales.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/LocaleSymbols.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = "tracewise/tests/ndf/golden";

// Gives bare names of files and folders alike, without descending, so a set comparison also
// catches entries that should not be there.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class NdfExportDemo : public ::testing::Test {
protected:
    // For tests that export the demo unchanged. Those that alter the model build it themselves,
    // since the change has to come between building and exporting.
    bool exportDemo() {
        fx_.buildExportDemo();
        folder_ = mdlMain::g_strNdfRoot;
        return mdlNDFWrite::exportNdfs(folder_, false);
    }

    NdfFixture fx_;
    std::string folder_;
};

TEST_F(NdfExportDemo, WritesThePanelFilesAndOneFolderPairPerDistinctBoard) {
    ASSERT_TRUE(exportDemo());
    // The export has replaced the root by the panel folder with a closing slash.
    EXPECT_EQ(folder_, fx_.panelFolder().string() + "/");
    std::set<std::string> expected(NdfFixture::panelFileNames().begin(), NdfFixture::panelFileNames().end());
    expected.insert("logchk.dat");
    for (const auto& [side, files] : NdfFixture::demoSideFiles()) {
        // Side folders lie inside the panel folder under the hash of their side name, so they
        // belong to its expected entries as well.
        expected.insert(mdlMain::getHashName(side, 8));
        const std::set<std::string> sideFiles(files.begin(), files.end());
        EXPECT_EQ(entriesOf(fx_.sideFolder(side)), sideFiles) << side;
    }
    EXPECT_EQ(entriesOf(fx_.panelFolder()), expected);
    ASSERT_FALSE(fx_.feedback.boxes.empty());
    // The closing message is the last box; others may come before it.
    EXPECT_EQ(fx_.feedback.boxes.back().text, "The output was successfully written to " + folder_);
    EXPECT_EQ(fx_.project().strLastPanelExport, "Main_Panel");
}

// An alignment or thickness point on a pin no part of its component holds
// cannot be written: the export's box names it, the rest of its group is written.
TEST_F(NdfExportDemo, GroupPointsOnPinsNoPartHoldsAreNamedInTheBox) {
    fx_.buildExportDemo();
    clsBoard& cpu = *fx_.project().colBoards()->Item("1");
    // Adds a point to a group that already has a good one, so the group must survive with only the
    // good point.
    cpu.colAlignmentGroups()->Item(1)->colAlignmentPoints()->Add("", 1, 0, 1.0, 1.0, "A9", "U1", 0.05, 0.98, 1.02,
                                                                  1.02, 0.98, 0, false, 9, "", 0, "");
    // A group whose single point cannot be written. With nothing left in it, no line for group 4
    // may appear in board.ndf.
    auto alone = std::make_shared<colAlignmentPoints>();
    alone->Add("", 1, 0, 2.5, 0.47, "7", "C2", 0.05, 0.45, 0.49, 2.52, 2.48, 0, false, 7, "", 0, "");
    cpu.colAlignmentGroups()->Add(alone, 0.47, 2.5, 200, 0, 1, "Group4");
    cpu.clsBoardThicknessPoints()->colBoardThicknessGroups()->Item(1)->colBoardThicknessPins()->Add(
        "U2", "9", 1.9, 1.2, 1.88, 1.18, 1.92, 1.22, 9, "");
    folder_ = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder_, false));
    ASSERT_FALSE(fx_.feedback.boxes.empty());
    EXPECT_EQ(fx_.feedback.boxes.back().text,
              "The output was successfully written to " + folder_ +
                  "\r\n\r\nThese alignment and thickness points are left out of board.ndf: no part of their "
                  "component holds the pin.\r\n\tboard CPU, alignment group 1: U1 A9\r\n\tboard CPU, alignment "
                  "group 4: C2 7\r\n\tboard CPU, thickness group U2: U2 9");
    // The export succeeds, but the icon has to draw attention to the points left out.
    EXPECT_EQ(fx_.feedback.boxes.back().icon, NdfFeedback::Icon::Exclamation);
    // Collected over both sides of the board, the first side's lines first. The file names the
    // parts a component was split into, such as U2_1, while the box names the component itself,
    // U2.
    std::vector<std::string> lines;
    for (const char* side : {"CPU_A1", "CPU_B1"})
        for (const std::string& line : compat::readTextLines(fx_.sideFolder(side) / "board.ndf"))
            if (line.starts_with(".Alignment_Pads:") || line.starts_with(".THICKNESS_PADS:")) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{".Alignment_Pads: 1  U1 A01", ".Alignment_Pads: 3  U2_2 5 J1 1",
                                               ".THICKNESS_PADS: 1.25 3 50 300 Low_Angle  U2_1 1 U2_1 2",
                                               ".Alignment_Pads: 2  C2 1"}));
}

TEST_F(NdfExportDemo, EverySideFileMatchesItsGoldenFileAndThePanelFilesStayAsBefore) {
    ASSERT_TRUE(exportDemo());
    // Side files and panel files are compared by different helpers, both against files kept under
    // the golden folder.
    for (const auto& [side, files] : NdfFixture::demoSideFiles())
        for (const std::string& file : files)
            EXPECT_TRUE(twtest::matchesGolden(twtest::sourceDir() / kGolden / "sides" / side / file,
                                              twtest::readFileBytes(fx_.sideFolder(side) / file)))
                << side << "/" << file;
    for (const std::string& name : NdfFixture::panelFileNames())
        EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / kGolden / name),
                                     twtest::readFileBytes(fx_.panelFolder() / name)))
            << name;
}

TEST_F(NdfExportDemo, SameBytesUnderACommaLocale) {
    // Must be in force before the export starts and stay so until it ends. A number written with
    // the locale's decimal comma would then differ from the golden file.
    compat::ScopedLocaleSymbols comma(commaLocale());
    ASSERT_TRUE(exportDemo());
    for (const auto& [side, files] : NdfFixture::demoSideFiles())
        for (const std::string& file : files)
            EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / kGolden / "sides" / side / file),
                                         twtest::readFileBytes(fx_.sideFolder(side) / file)))
                << side << "/" << file;
}

TEST_F(NdfExportDemo, EveryTrailerVerifies) {
    ASSERT_TRUE(exportDemo());
    for (const std::string& name : NdfFixture::panelFileNames())
        if (name != "xout.ndf") {
            EXPECT_TRUE(mdlPackage::verifyFileChecksum((fx_.panelFolder() / name).string())) << name;
        }
    for (const auto& [side, files] : NdfFixture::demoSideFiles())
        for (const std::string& file : files)
            if (file != "splitComponentMappings.xml") {
                EXPECT_TRUE(mdlPackage::verifyFileChecksum((fx_.sideFolder(side) / file).string()))
                    << side << "/" << file;
            }
}

TEST_F(NdfExportDemo, ProgressBarGetsFortyStepsOfFiftyFour) {
    ASSERT_TRUE(exportDemo());
    const std::vector<std::string>& calls = fx_.feedback.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "show Export Project Data"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "label Writing NDFs..."), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "max 54"), calls.end());
    std::vector<std::string> values;
    for (const std::string& c : calls)
        if (c.rfind("value ", 0) == 0) values.push_back(c);
    // One entry for the reset and forty for the steps make 41. The bar therefore ends at 40 of 54
    // and does not reach its maximum.
    ASSERT_EQ(values.size(), 41u);  // the reset to 0, then one per step
    EXPECT_EQ(values.front(), "value 0");
    EXPECT_EQ(values.back(), "value 40");
    EXPECT_LT(std::find(calls.begin(), calls.end(), "value 40"), std::find(calls.begin(), calls.end(), "unload"));
}

}  // namespace

namespace {

// A component placed where no NDF reader would read it back stops the export,
// which names the component, the field and the value.
TEST_F(NdfExportDemo, APlacementBeyondTheReadersRangeIsRefusedNamingTheComponent) {
    // Coordinates are in inches and the files in mils, a factor of 1000: -10000.5 becomes
    // -10000500. The first value prints as 9.99999993381581E+39 because a float holds 1e37 only
    // approximately. A y of exactly -10000 is still accepted, so the limit lies between it and
    // -10000.5.
    struct Case {
        float x, y;
        const char* refusal;  // nullptr: the export succeeds
    };
    const Case cases[] = {
        {1e37f, 1.0f, "The x location 9.99999993381581E+39 mils is beyond the largest length an NDF file takes"},
        {1.0f, -10000.5f, "The y location -10000500 mils is beyond the largest length an NDF file takes"},
        {9999.0f, -10000.0f, nullptr},
    };
    fx_.buildExportDemo();
    auto& u1 = *fx_.project().colBoards()->Item(1)->colComponents()->Item("U1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        // The same project is used for all cases, so both coordinates are set each time and
        // nothing remains of the case before.
        u1.sglX = c.x;
        u1.sglY = c.y;
        folder_ = mdlMain::g_strNdfRoot;
        EXPECT_EQ(mdlNDFWrite::exportNdfs(folder_, false), c.refusal == nullptr);
        ASSERT_GE(fx_.feedback.boxes.size(), 1u);
        if (!c.refusal) continue;
        // Boxes pile up over the cases, so the refusal is found from the end: it is the last but
        // one.
        const std::string& text = fx_.feedback.boxes[fx_.feedback.boxes.size() - 2].text;
        EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
        EXPECT_NE(text.find("(component U1)"), std::string::npos) << text;
    }
}

// A name the panel program's code page holds is exported (renamed by the rules
// where they say so); one it does not hold is refused naming the component.
TEST_F(NdfExportDemo, ANameWithoutAWindows1252FormIsRefusedNamingTheComponent) {
    fx_.buildExportDemo();
    auto& u1 = *fx_.project().colBoards()->Item(1)->colComponents()->Item("U1");
    // Windows-1252 has the U with diaeresis, the euro sign and the curly quotes, but not the Greek
    // omega. The second name shows that characters outside Latin-1 are accepted too.
    const struct {
        const char* name;
        bool exported;
    } cases[] = {{"\u00DC" "1", true}, {"\u20AC\u201CU\u201D", true}, {"\u03A9" "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u1.strReferenceName = c.name;
        folder_ = mdlMain::g_strNdfRoot;
        EXPECT_EQ(mdlNDFWrite::exportNdfs(folder_, false), c.exported);
        if (c.exported) continue;
        ASSERT_GE(fx_.feedback.boxes.size(), 2u);
        const std::string& text = fx_.feedback.boxes[fx_.feedback.boxes.size() - 2].text;
        EXPECT_NE(text.find("The component name \"\u03A9" "1\" cannot be written to the panel program: the "
                            "character U+03A9 in it has no form in Windows-1252"),
                  std::string::npos)
            << text;
        // The box gives the reason itself and does not send the user to the log.
        EXPECT_EQ(text.find("logchk.dat"), std::string::npos) << text;
    }
}

// The bytes no name may hold, and the tab, which the readers take for the end
// of a name's field: a component, package, land pattern or board name holding
// one is refused before any file is written, the box quoting the name with the
// byte in its visible form and the true reason (no NUL cuts it short), and the
// panel folder is not made.
TEST_F(NdfExportDemo, ANameHoldingAControlByteOrATabIsRefusedQuotingItVisibly) {
    // The NUL is built by length, since a literal would end at it and give an empty string. The
    // last entry is a single character that takes two bytes in UTF-8. It is refused for having no
    // form in the code page, a different reason from the control characters before it.
    const struct {
        std::string byte, shown, why;
    } bytes[] = {
        {std::string(1, '\0'), "<U+0000>", "U+0000 in it is a control character, which its files cannot carry"},
        {"\x01", "<U+0001>", "U+0001 in it is a control character, which its files cannot carry"},
        {"\t", "<U+0009>", "U+0009 in it is a tab, which would split its field in two"},
        {"\x1F", "<U+001F>", "U+001F in it is a control character, which its files cannot carry"},
        {"\x7F", "<U+007F>", "U+007F in it is a control character, which its files cannot carry"},
        {"\u0081", "<U+0081>", "U+0081 in it has no form in Windows-1252"},
    };
    // Each puts the byte after the first character of one name of U1 and gives the name.
    const auto inserted = [](std::string& name, const std::string& byte) {
        name.insert(1, byte);
        return name;
    };
    const struct {
        const char* kind;
        std::function<std::string(clsProject&, const std::string&)> spoil;
    } kinds[] = {
        {"component",
         [&](clsProject& p, const std::string& byte) {
             return inserted(p.colBoards()->Item(1)->colComponents()->Item("U1")->strReferenceName, byte);
         }},
        {"package",
         [&](clsProject& p, const std::string& byte) {
             clsComponent& u1 = *p.colBoards()->Item(1)->colComponents()->Item("U1");
             // A copy, because the loop below overwrites the name on U1 as well and still has to
             // compare with the old one.
             const std::string old = u1.strPackageName;
             std::string name = old;
             inserted(name, byte);
             // Positions in the collection start at 1.
             int32_t at = 1;
             while (p.colPackages()->KeyAt(at) != old) ++at;
             // The package name is the collection's key and is also stored on components of every
             // board. All of them are changed together, so that the spoiled name is the only thing
             // wrong and no component refers to a missing package.
             p.colPackages()->ChangePackageKeyName(at, name);
             for (const auto& board : *p.colBoards())
                 for (const auto& c : *board->colComponents())
                     if (c->strPackageName == old) c->strPackageName = name;
             return name;
         }},
        {"land pattern",
         [&](clsProject& p, const std::string& byte) {
             // Land patterns belong to a board, so changing the pattern and the components of this
             // one board keeps the references whole.
             clsBoard& board = *p.colBoards()->Item(1);
             const std::string old = board.colComponents()->Item("U1")->strLandPatternName;
             std::string name = old;
             inserted(name, byte);
             for (const auto& lp : *board.colLandPatterns())
                 if (lp->strName == old) lp->strName = name;
             for (const auto& c : *board.colComponents())
                 if (c->strLandPatternName == old) c->strLandPatternName = name;
             return name;
         }},
        {"board", [&](clsProject& p, const std::string& byte) { return inserted(p.colBoards()->Item(1)->strName, byte); }},
    };
    for (const auto& kind : kinds)
        for (const auto& b : bytes) {
            SCOPED_TRACE(std::string(kind.kind) + " " + b.shown);
            // A new fixture for each of the 24 combinations, so that neither a spoiled name nor a
            // file from one run can affect the next.
            NdfFixture fx;
            fx.buildExportDemo();
            const std::string name = kind.spoil(fx.project(), b.byte);
            std::string folder = mdlMain::g_strNdfRoot;
            EXPECT_FALSE(mdlNDFWrite::exportNdfs(folder, false));
            ASSERT_FALSE(fx.feedback.boxes.empty());
            // Searched by its wording, as its place among the boxes is not part of what is tested.
            const auto box = std::find_if(fx.feedback.boxes.begin(), fx.feedback.boxes.end(), [&](const auto& x) {
                return x.text.find("cannot be written to the panel program") != std::string::npos;
            });
            ASSERT_NE(box, fx.feedback.boxes.end()) << fx.feedback.boxes.back().text;
            EXPECT_NE(box->text.find("The " + std::string(kind.kind) + " name \"" + compat::visibleText(name) +
                                     "\" cannot be written to the panel program: the character " + b.why),
                      std::string::npos)
                << box->text;
            for (const auto& x : fx.feedback.boxes) {
                EXPECT_EQ(x.text.find("The output was successfully written"), std::string::npos) << x.text;
                // Line breaks are allowed because the boxes are laid out with them. Any other raw
                // control byte would mean that the name was quoted without being made visible.
                EXPECT_EQ(std::find_if(x.text.begin(), x.text.end(),
                                       [](char c) { return c != '\r' && c != '\n' && compat::isControlByte(c); }),
                          x.text.end())
                    << x.text;
            }
            EXPECT_FALSE(fs::exists(fx.panelFolder() / "panel.ndf"));
        }
}

// The project's own texts go into project.ndf and project.tracewise: one the
// code page does not hold, or longer than the machine takes, is refused naming
// the text and the character or the length; the others are written as they are.
TEST_F(NdfExportDemo, AProjectTextThePanelProgramCannotHoldIsRefusedNamingIt) {
    fx_.buildExportDemo();
    clsProject& p = fx_.project();
    // The pointer to member selects the field, so one loop can cover all of them. A text of 255
    // characters passes and one of 256 is refused. For the one of 10000 only the beginning of the
    // message is compared.
    const struct {
        std::string clsProject::*field;
        std::string text;
        const char* refusal;  // nullptr: exported
    } cases[] = {
        {&clsProject::strDescription, "M\u00FCller \u20AC 2", nullptr},
        {&clsProject::strDescription, "\u6F22\u5B57", "The project description \"\u6F22\u5B57\" cannot be written to the "
                                                      "panel program: the character U+6F22 in it has no form in Windows-1252"},
        {&clsProject::strProgrammerName, "A \U0001F600", "The programmer name \"A \U0001F600\" cannot be written to the "
                                                       "panel program: the character U+1F600 in it has no form in Windows-1252"},
        {&clsProject::strCustomer, std::string(255, 'c'), nullptr},
        {&clsProject::strCustomer, std::string(10000, 'c'), "The customer \"cccc"},
        {&clsProject::strCustomerContact, "\u03A9", "The customer contact \"\u03A9\" cannot be written"},
        {&clsProject::strCustomerPhone, std::string(256, '1'), "is 256 characters long; the panel program takes at most 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // Put back at the end of the round, so that each case has one altered text and a refusal
        // cannot stem from an earlier one.
        const std::string kept = p.*c.field;
        p.*c.field = c.text;
        folder_ = mdlMain::g_strNdfRoot;
        // The boxes of earlier cases remain, so the count beforehand shows that this export added
        // at least two, of which the refusal is the last but one.
        const size_t boxes = fx_.feedback.boxes.size();
        EXPECT_EQ(mdlNDFWrite::exportNdfs(folder_, false), c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_GE(fx_.feedback.boxes.size(), boxes + 2);
            const std::string& text = fx_.feedback.boxes[fx_.feedback.boxes.size() - 2].text;
            EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
        } else {
            const std::string bytes = twtest::readFileBytes(fx_.panelFolder() / "project.tracewise");
            // The model holds UTF-8 and the file Windows-1252, so the text is converted before the
            // search: the euro sign is three bytes in the first and one in the second.
            EXPECT_NE(bytes.find(compat::encodeWindows1252(c.text)), std::string::npos);
        }
        p.*c.field = kept;
    }
}

}  // namespace

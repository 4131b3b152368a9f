#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "app/mdlTestStatusVocabulary.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPanels.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"

namespace fs = std::filesystem;
using Pin = NdfFixture::PartPin;

namespace {

// A small project of one board "SOB" on one panel; names as they stand (no identifier rules).
class SmallExport {
public:
    SmallExport() {
        fx.project().blnAcceptIllegalIdentifiers = true;
        fx.project().dblPanelThickness = 0.062;
        fx.addFovRules();
        fx.addPanel(100, "P", 10, 8);
        board = &fx.addBoard(1, "SOB", 4, 3);
        fx.addInstance(*fx.project().colPanels()->Item("100"), "B-1", 1, 1, 1);
    }

    clsComponent& part(const std::string& ref, const std::string& surface, const std::vector<Pin>& pins,
                       const std::string& package = "SO8", int32_t lp = 31, const std::string& lpName = "SO8_LP") {
        clsComponent& c = fx.addPart(*board, ref, lp, lpName, package, surface, pins);
        c.colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        return c;
    }

    bool run() {
        folder = mdlMain::g_strNdfRoot;
        return mdlNDFWrite::exportNdfs(folder, false);
    }
    std::string file(const std::string& side, const std::string& name) const {
        return twtest::readFileBytes(fx.sideFolder(side) / name);
    }
    bool has(const std::string& side, const std::string& name) const {
        return fs::exists(fx.sideFolder(side) / name);
    }
    // The text of the box the driver showed before its result box.
    std::string errorBox() const {
        const auto& boxes = fx.feedback.boxes;
        return boxes.size() >= 2 ? boxes[boxes.size() - 2].text : std::string();
    }

    NdfFixture fx;
    clsBoard* board = nullptr;
    std::string folder;
};

// The lines of a file that begin with `prefix`, CR LF removed.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// Every file of a folder by name.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().filename().string()] = twtest::readFileBytes(e.path());
    return files;
}

// The subtype table as text, in its order.
std::string subtypeTableText() {
    std::string out;
    for (const auto& f : *gProject->colSubtypeNameNumbers())
        for (const auto& t : *f->colSubtypes())
            out += f->strFamilyName + "/" + t->strSubtypeName + "=" + std::to_string(t->intSubtypeNumber) + " ";
    return out;
}

// The export read its pins from its pin table; the side files written again
// outside an export, where the refresh, the side flags and the board-side index
// walk the model, come out the same, and so does the subtype table.
void expectTheModelsWalksWriteTheSame(SmallExport& x, int round) {
    const std::string subtypes = subtypeTableText();
    ASSERT_TRUE(x.fx.prepareExport()) << round;
    EXPECT_EQ(subtypeTableText(), subtypes) << round;
    auto& state = mdlNDFWrite::exportState();
    state.g_clsExportBoard = x.fx.project().colBoards()->Item("1");
    mdlNDFWrite::findBoardSides(*state.g_clsExportBoard);
    for (const bool sideA : {true, false}) {
        const std::string side = sideA ? "SOB_A1" : "SOB_B1";
        const fs::path again = fs::path(mdlMain::g_strNdfRoot) / ("again_" + side);
        fs::create_directories(again);
        ASSERT_TRUE(sideA ? mdlNDFWrite::writeBoardSideA(again, side) : mdlNDFWrite::writeBoardSideB(again, side))
            << round << " " << side;
        EXPECT_EQ(filesOf(again), filesOf(x.fx.sideFolder(side))) << round << " " << side;
    }
}

std::vector<Pin> fourPins(const char* subtypes, const char* sides) {
    std::vector<Pin> pins;
    for (int i = 0; i < 4; ++i)
        pins.push_back({std::to_string(i + 1), i + 1, "GULLWING", std::string(1, subtypes[i]), sides[i]});
    return pins;
}

}  // namespace

TEST(NdfSideFiles, SideLettersAndZoneSides) {
    clsComponent c;
    c.strSurface = "B";
    struct Row {
        bool top, bottom;
        std::string_view letter;
    };
    for (const Row& r : {Row{true, true, "B"}, Row{true, false, "T"}, Row{false, true, "B"}, Row{false, false, ""}}) {
        clsSubtypePin p;
        p.blnTop = r.top;
        p.blnBottom = r.bottom;
        EXPECT_EQ(mdlNDFWrite::sideLetter(p, c), r.letter);
    }
    // Only exactly "T" belongs to side A; any other letter falls to side B.
    EXPECT_TRUE(mdlNDFWrite::letterOnSide("T", true));
    for (const char* letter : {"B", "", "t", "X"}) EXPECT_TRUE(mdlNDFWrite::letterOnSide(letter, false)) << letter;
    using mdlNDFWrite::ZoneCase;
    EXPECT_TRUE(mdlNDFWrite::zoneOnSide("Top", true, ZoneCase::Exact));
    EXPECT_FALSE(mdlNDFWrite::zoneOnSide("top", true, ZoneCase::Exact));
    EXPECT_TRUE(mdlNDFWrite::zoneOnSide("top", true, ZoneCase::UpperCased));
    EXPECT_TRUE(mdlNDFWrite::zoneOnSide("", false, ZoneCase::UpperCased));
}

TEST(NdfSideFiles, ADividedPackageNamesItsPortionsInEveryFile) {
    SmallExport x;
    x.part("U1", "T", fourPins("AAAA", "TTTT"));  // portion 1: the whole package
    x.part("U3", "T", fourPins("AABB", "TTBB"));  // portions 2 (top) and 3 (bottom)
    ASSERT_TRUE(x.run()) << x.errorBox();

    EXPECT_EQ(linesStarting(x.file("SOB_A1", "board.ndf"), "@"),
              (std::vector<std::string>{"@U1 0 0 0 SO8_LP", "@U3_2 0 0 0 SO8_LP_2_R1"}));
    EXPECT_EQ(linesStarting(x.file("SOB_B1", "board.ndf"), "@"),
              (std::vector<std::string>{"@U3_3 4000 0 0 SO8_LP_3_R2"}));
    EXPECT_EQ(linesStarting(x.file("SOB_A1", "componen.ndf"), "@"),
              (std::vector<std::string>{"@U1 TRUE SO8 SM 0", "@U3_2 TRUE SO8_2 SM 0"}));
    EXPECT_EQ(linesStarting(x.file("SOB_B1", "pins.ndf"), "@"),
              (std::vector<std::string>{"@U3_3 3 \"3\"", "@U3_3 4 \"4\""}));
    // The mappings list only the extra portions, on the side each lies on.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
        "<!--  ###############################################  -->\r\n"
        "<!--  # FileName: splitComponentMappings.xml -->\r\n"
        "<!--  # This file is machine generated. Do NOT edit.  -->\r\n"
        "<!--  # Your changes will be overwritten.  -->\r\n"
        "<!--  ###############################################  -->\r\n"
        "<SplitComponentMappings>\r\n";
    EXPECT_EQ(x.file("SOB_A1", "splitComponentMappings.xml"),
              head + "\t<Component refDes=\"U3\">\r\n\t\t<SplitPortion refDes=\"U3_2\"/>\r\n\t</Component>\r\n"
                     "</SplitComponentMappings>\r\n");
    EXPECT_EQ(x.file("SOB_B1", "splitComponentMappings.xml"),
              head + "\t<Component refDes=\"U3\">\r\n\t\t<SplitPortion refDes=\"U3_3\"/>\r\n\t</Component>\r\n"
                     "</SplitComponentMappings>\r\n");
}

TEST(NdfSideFiles, PinsAreListedUnderTheComponentsOwnNamesWhateverCaseTheirPortionKeeps) {
    SmallExport x;
    const auto pins = [](const char* names, const char* subtypes) {
        std::vector<Pin> v;
        for (int i = 0; i < 4; ++i)
            v.push_back({std::string(1, names[i]), i + 1, "GULLWING", std::string(1, subtypes[i]), 'T'});
        return v;
    };
    // The portions keep the pins of the component recorded last under their pin list.
    x.part("U1", "T", pins("ABCD", "AAAA"));
    x.part("U4", "T", pins("ABCD", "AABB"));
    x.part("U2", "T", pins("abcd", "AAAA"));
    x.part("U3", "T", pins("aBcD", "AABB"));
    ASSERT_TRUE(x.run()) << x.errorBox();
    EXPECT_EQ(linesStarting(x.file("SOB_A1", "pins.ndf"), "@"),
              (std::vector<std::string>{"@U1 1 \"A\"", "@U1 2 \"B\"", "@U1 3 \"C\"", "@U1 4 \"D\"",
                                        "@U4_2 1 \"A\"", "@U4_2 2 \"B\"", "@U4_3 3 \"C\"", "@U4_3 4 \"D\"",
                                        "@U2 1 \"a\"", "@U2 2 \"b\"", "@U2 3 \"c\"", "@U2 4 \"d\"",
                                        "@U3_2 1 \"a\"", "@U3_2 2 \"B\"", "@U3_3 3 \"c\"", "@U3_3 4 \"D\""}));
}

TEST(NdfSideFiles, PinsOfAComponentInManyPortionsAreListedOnTheirOwnSides) {
    // An off-grid pad puts its pin in a portion of its own; up to 64 portions
    // and beyond.
    for (int n : {64, 65}) {
        SmallExport x;
        std::vector<Pin> pins;
        const char sides[] = {'T', 'B', '2'};  // '2': both, the component's surface decides
        for (int i = 1; i <= n; ++i) pins.push_back({std::to_string(i), i, "GULLWING", "A", sides[i % 3], 45});
        x.part("U1", "B", pins);
        ASSERT_TRUE(x.run()) << n << ": " << x.errorBox();
        std::vector<std::string> top, bottom;
        for (int i = 1; i <= n; ++i) {
            const std::string v = std::to_string(i);
            (sides[i % 3] == 'T' ? top : bottom).push_back("@U1_" + v + " " + v + " \"" + v + "\"");
        }
        EXPECT_EQ(linesStarting(x.file("SOB_A1", "pins.ndf"), "@U1"), top) << n;
        EXPECT_EQ(linesStarting(x.file("SOB_B1", "pins.ndf"), "@U1"), bottom) << n;
    }
}

TEST(NdfSideFiles, RotationsSeenFromBelowAndZoneRotationsStoredBack) {
    SmallExport x;
    x.part("C1", "B", {{"1", 1, "CHIP", "S", 'B'}}, "CHIP", 41, "CHIP_LP").sglRotation = 90;
    x.part("C2", "T", {{"1", 1, "CHIP", "S", 'T'}}, "CHIP", 41, "CHIP_LP").sglRotation = 359.6f;
    x.part("C3", "B", {{"1", 1, "CHIP", "S", 'B'}}, "CHIP", 41, "CHIP_LP");
    auto zones = x.board->colInspectionFamilies()
                     ->Add("ORB2", "ORB2")
                     ->colInspectionPackages()
                     ->Add("Pack_1", 0, 0, "Circle", 0, 0, 0.02, 0, "Pack_1")
                     ->colInspectionZones();
    zones->Add("IZ_1", 0, "Top", 1, 2, 450, "S", 1, 1, "IZ_1");
    zones->Add("IZ_2", 0, "Bottom", 1, 2, 0, "S", 1, 1, "IZ_2");
    ASSERT_TRUE(x.run()) << x.errorBox();
    // C2's fraction of a degree goes into a footprint of its own, turned by it.
    EXPECT_EQ(linesStarting(x.file("SOB_A1", "board.ndf"), "@"),
              (std::vector<std::string>{"@C2 0 0 0 CHIP_LP_2", "@IZ_1 1000 2000 90 Pack_1"}));
    EXPECT_EQ(linesStarting(x.file("SOB_B1", "board.ndf"), "@"),
              (std::vector<std::string>{"@C1 4000 0 270 CHIP_LP", "@C3 4000 0 0 CHIP_LP", "@IZ_2 1000 2000 360 Pack_1"}));
    EXPECT_EQ(zones->Item("IZ_1")->intRotation, 90);
    EXPECT_EQ(linesStarting(x.file("SOB_A1", "componen.ndf"), "@IZ"),
              (std::vector<std::string>{"@IZ_1 TRUE Pack_1 SM 0"}));
}

TEST(NdfSideFiles, AttributeValuesOfTheMappingsAreEscaped) {
    SmallExport x;
    x.part("U&<\"1", "T", fourPins("AABB", "TTTT"));
    ASSERT_TRUE(x.run()) << x.errorBox();
    const std::string xml = x.file("SOB_A1", "splitComponentMappings.xml");
    EXPECT_NE(xml.find("\t<Component refDes=\"U&amp;&lt;&quot;1\">\r\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("\t\t<SplitPortion refDes=\"U&amp;&lt;&quot;1_1\"/>\r\n"), std::string::npos) << xml;
}

TEST(NdfSideFiles, ModelGapsFailTheSideAndNameWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<void(SmallExport&)> spoil;
        std::vector<const char*> message;  // parts of the error box
        std::vector<const char*> written;  // side-A files completed before the failure
        std::vector<const char*> missing;  // side-A files not completed
    };
    const std::vector<Case> cases = {
        {"an alignment point names a component the board lacks",
         [](SmallExport& x) {
             auto points = std::make_shared<colAlignmentPoints>();
             points->Add("", 1, 0, 0, 0, "1", "U99", 0.05, 0, 0, 0, 0, 0, false, 1, "", 0, "");
             x.board->colAlignmentGroups()->Add(points, 0, 0, 200, 0, 1, "Group1");
         },
         {"no component U99", "alignment group 1", "board.ndf", "side SOB_A1"},
         {"DIR_ID.DAT"},
         {"board.ndf", "componen.ndf"}},
        {"a component without its test status",
         [](SmallExport& x) { x.board->colComponents()->Item("U1")->colAttributes()->Remove("k7r_test_status"); },
         {"U1 has no attribute k7r_test_status", "componen.ndf"},
         {"DIR_ID.DAT", "board.ndf"},
         {"componen.ndf", "pins.ndf"}},
        {"identifier rules without a rule for pin names",
         [](SmallExport& x) {
             x.fx.project().blnAcceptIllegalIdentifiers = false;
             x.fx.writeRules(".v:c 8 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" REF\r\n"
                             ".v:g 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" LP\r\n"
                             ".v:i 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" PKG\r\n");
         },
         {"No validity rule for the identifier type \"e\"", "pins.ndf", "component U1"},
         {"DIR_ID.DAT", "board.ndf", "componen.ndf"},
         {"pins.ndf", "camera.ndf", "splitComponentMappings.xml"}},
        {"one camera setting for all pins of a component without split records",
         [](SmallExport& x) {
             clsComponent& c = *x.board->colComponents()->Item("U1");
             c.blnUseBoardCamera = false;
             c.blnThisCameraForAllPins = true;
             c.strPackageName.clear();
         },
         {"U1 has one camera setting for all its pins", "camera.ndf"},
         {"DIR_ID.DAT", "board.ndf", "componen.ndf", "pins.ndf"},
         {"camera.ndf", "splitComponentMappings.xml"}},
        {"a zone subtype the numbering lacks",
         [](SmallExport& x) {
             x.board->colInspectionFamilies()
                 ->Add("ORB2", "ORB2")
                 ->colInspectionPackages()
                 ->Add("Pack_1", 0, 0, "Circle", 0, 0, 0.02, 0, "Pack_1")
                 ->colInspectionZones()
                 ->Add("IZ_1", 0, "Top", 1, 2, 0, "", 1, 1, "IZ_1");
         },
         {"While preparing to write IZ's", "Subtype number came back -1 for Family: ORB2 and Subtype: ",
          "and are to be considered invalid and corrupt."},
         {"DIR_ID.DAT", "board.ndf"},
         {"componen.ndf"}},
    };
    for (const Case& c : cases) {
        SmallExport x;
        x.part("U1", "T", fourPins("AAAA", "TTTT"));
        c.spoil(x);
        std::set<std::string> completed;  // files of side A put in place
        const std::string sideA = mdlMain::getHashName("SOB_A1", 8);
        const twtest::ScopedRenameHook hook([&](const fs::path&, const fs::path& to) {
            if (to.parent_path().filename() == sideA) completed.insert(to.filename().string());
            return std::error_code();
        });
        EXPECT_FALSE(x.run()) << c.name;
        const std::string box = x.errorBox();
        for (const char* part : c.message) EXPECT_NE(box.find(part), std::string::npos) << c.name << ": " << box;
        EXPECT_EQ(x.fx.feedback.boxes.back().text, "The output was not successfully written to " + x.folder) << c.name;
        for (const char* f : c.written) EXPECT_TRUE(completed.count(f)) << c.name << ": " << f;
        for (const char* f : c.missing) EXPECT_FALSE(completed.count(f)) << c.name << ": " << f;
        // Nothing of the failed program is left.
        EXPECT_FALSE(fs::exists(x.fx.sideFolder("SOB_A1"))) << c.name;
        for (const auto& e : fs::directory_iterator(mdlMain::g_strNdfRoot))
            EXPECT_EQ(e.path().filename().string().rfind(x.fx.panelFolder().filename().string() + ".", 0),
                      std::string::npos)
                << c.name << ": " << e.path();
    }
}

TEST(NdfSideFiles, RandomSplitTablesNeverCrashTheSideWritersAndWriteWhatTheModelsWalksWrite) {
    std::mt19937 random(20240305);
    const char* families[] = {"GULLWING", "No Test", "No Load", "PTH", "CHIP"};
    const char sides[] = {'T', 'B', '2'};
    const float rotations[] = {0, 90, 45, 180, 12.5f};
    for (int round = 0; round < 20; ++round) {
        SmallExport x;
        const int components = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < components; ++c) {
            std::vector<Pin> pins;
            const int n = 1 + static_cast<int>(random() % 6);
            const std::string ref = "U" + std::to_string(c);
            for (int i = 1; i <= n; ++i) {
                const char* family = families[random() % 5];
                std::string subtype(1, char('A' + random() % 3));
                if (NdfText::isUntestedFamily(family))
                    subtype = mdlTestStatus::notInspectedSubtype(
                        family[3] == 'T' ? mdlTestStatus::TestStatus::NoTest : mdlTestStatus::TestStatus::NoLoad,
                        "CHIP", subtype, ref, std::to_string(i));
                pins.push_back({std::to_string(i), i, family, subtype, sides[random() % 3], rotations[random() % 5]});
            }
            const int kind = static_cast<int>(random() % 3);
            clsComponent& part = x.part(ref, random() % 2 ? "T" : "B", pins,
                                        "PKG" + std::to_string(kind), 40 + kind, "LP" + std::to_string(kind));
            part.sglRotation = static_cast<float>(random() % 720) - 180;
            part.blnUseBoardCamera = random() % 2 == 0;
            part.blnThisCameraForAllPins = random() % 3 == 0;
        }
        try {
            if (x.run()) expectTheModelsWalksWriteTheSame(x, round);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
    }
}

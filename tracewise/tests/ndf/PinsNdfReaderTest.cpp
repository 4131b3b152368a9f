// pins.ndf: names and numbers given to a component's subtype pins, its
// package's pins and its land pattern's pads (and their inserts in the viewer).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "app/FileUtilk7r.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "ndf/NdfLoadContext.h"
#include "project/PinsNdfReader.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

namespace fs = std::filesystem;

// U1 of board "B_A1|B_B1" with pins A=1 and B=2 in its subtype pins, its
// package P2 and its land pattern LP2, whose pads are inserts in the viewer.
struct PinsProgram {
    PinsProgram() {
        fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t padStack = 0;
        EXPECT_EQ(vx.addGeometry("PS", 1, 4, padStack), 0);
        EXPECT_EQ(vx.addGeometry("LP2", 1, 5, lpGeometry), 0);
        board = &fx.addBoard(1, "B_A1|B_B1", 100, 100);
        clsLandPattern& lp = fx.addLandPattern(*board, lpGeometry, "LP2");
        clsPackage& package = fx.addPackage("P2");
        clsComponent& u1 = fx.addComponent(*board, "U1", "LP2", "P2", 0, 0);
        for (int32_t n : {1, 2}) {
            const std::string name(1, static_cast<char>('A' + n - 1));
            int32_t insert = 0;
            EXPECT_EQ(vx.addInsert(lpGeometry, padStack, name, 2, n * 10.0, 0, 0, 0, -1, insert), 0);
            clsPad& pad = fx.addPad(lp, name, n * 10.0f, 0, "Rectangle", 5, 5);
            pad.lngNumber = n;
            pad.lngDataPosition = insert;
            fx.addPin(package, name, n, n * 10.0, 0, "Rectangle", 5, 5, 10);
            fx.addSubtypePin(u1, name, n, "GULLWING", "S", true, false);
        }
        mdlNDFLoad::resetBoardCache();
        mdlNDFLoad::addBoard("B_A1", fx.project().colBoards()->Item("1"));
    }

    void read(const std::string& records) {
        twtest::writeFileBytes(fx.root() / "side/pins.ndf", "# header\r\n.CHECKSUM: 1\r\n" + records);
        PinsNdfReader reader(fx.feedback);
        reader.parseFile("DEMO", "B_A1", (fx.root() / "side").string());
    }
    // "name=number" of each entry in collection order.
    template <class Entries>
    static std::string names(const Entries& entries) {
        std::string out;
        for (const auto& e : entries) out += (out.empty() ? "" : " ") + e->strName + "=" + std::to_string(e->lngNumber);
        return out;
    }
    std::string component() const { return names(*board->colComponents()->Item("U1")->colSubtypePins()); }
    std::string package() const { return names(*fx.project().colPackages()->Item("P2")->colPins()); }
    std::string pads() const { return names(*board->colLandPatterns()->Item(1)->colPads()); }
    std::string insertName(int32_t position) const {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        std::string name;
        vxeditor::instance().getInsert(lpGeometry, position, inserted, x, y, scale, rotation, mirror, type, name);
        return name;
    }

    NdfFixture fx;
    clsBoard* board = nullptr;
    int16_t lpGeometry = 0;
};

TEST(PinsNdf, RecordsRenumberAndRename) {
    struct Case {
        std::string records;
        std::string expected;  // the same for subtype pins, package pins and pads
    };
    const std::vector<Case> cases = {
        {"@U1 2 \"B\"\r\n", "A=1 B=2"},
        {"@U1 2 \"a\"\r\n", "A=2 B=3"},
        {"@U1 2 \"C\"\r\n", "A=1 C=2"},
        {"  @U1 1 \"PIN 1\"\r\n", "B=2 PIN 1=1"},
        {"@CORVANE_FAKE_FIDUCIAL_1 x\r\n@u1 2 \"\"\r\n", "A=1 B=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        PinsProgram fresh;
        fresh.read(c.records);
        EXPECT_EQ(fresh.component(), c.expected);
        EXPECT_EQ(fresh.package(), c.expected);
        EXPECT_EQ(fresh.pads(), c.expected);
        EXPECT_TRUE(fresh.fx.feedback.boxes.empty());
    }
}

TEST(PinsNdf, RenamedPadsAreRenamedInTheViewer) {
    PinsProgram p;
    p.read("@U1 2 \"C\"\r\n");
    const clsPad& pad = *p.board->colLandPatterns()->Item(1)->colPads()->Item("C");
    EXPECT_EQ(p.insertName(pad.lngDataPosition), "C");
}

TEST(PinsNdf, EveryFailedCheckIsLoggedAndSkippedWithOneWarning) {
    PinsProgram p;
    p.read("@U1  2 \"B\"\r\n"
         "@U1 0 \"B\"\r\n"
         "@U1 99999 \"B\"\r\n"
         "@U1 2 B\r\n"
         "@U1 2 \"B\r\n"
         "@U1 2\r\n"
         "@\r\n"
         "@U9 2 \"B\"\r\n"
         "@U1 7 \"Z\"\r\n"
         ".UNIT: MILS\r\n"
         "stray text\r\n"
         "@U1 2 \"a\"\r\n");
    // The last record still applies.
    EXPECT_EQ(p.component(), "A=2 B=3");
    ASSERT_EQ(p.fx.feedback.boxes.size(), 1u);
    const std::string& box = p.fx.feedback.boxes[0].text;
    EXPECT_NE(box.find(": 11 record(s) or line(s) failed a check"), std::string::npos) << box;
    EXPECT_NE(box.find("Assert failure in PinsNdfReader.parsePinNumber ("), std::string::npos) << box;
    EXPECT_NE(box.find("pins.ndf, line 3)"), std::string::npos) << box;
    const std::string log = compat::readTextFile(FileUtilk7r::getErrorLogPath());
    for (const char* check :
         {"parsePinNumber (", "parsePinName()", "parseReferenceDesignator()", "populateClassesWithData (",
          "populateComponentWithData (", "parseAttributeLine (", "parseFile() ("})
        EXPECT_NE(log.find(std::string("Assert failure in PinsNdfReader.") + check), std::string::npos) << check;
}

}  // namespace

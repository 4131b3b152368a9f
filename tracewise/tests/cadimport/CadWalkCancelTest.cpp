// Every road by which the block walk cancels a load: the exact message in a
// critical box titled "K7R Tracewise", the log block, TempNDF.VX deleted, the
// progress window unloaded, the control panel made the active form, False.
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "CadImportTestSupport.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "vxeditor/VxMember.h"

namespace {

// Feeds project->GetFiles() small documents with one flaw each and checks how the load ends. The
// table at the end of the parameterized part pairs a builder function with the format, procedure
// and text expected; one test body saves the built document, loads it back, runs the walk and
// checks everything the cancel must leave behind. The later tests work directly on the viewer's
// document instead, where they can make a viewer call fail or plant values that are not finite.
// The small builders at the top serve both groups.
constexpr const char* kNdf = "K7R Panel Program (NDFs)";
// The format decides the wording: the same panelOnly document gives kMessageA under this one and
// kMessageB under the NDF one, and twoPads gets a different note under each.
constexpr const char* kVx = "Tavrin Works VIRDEX (.VX)";

// The refused block list test compares this with EXPECT_EQ, so every space and line break counts.
const std::string kMessageA =
    "The project selected does not contain enough data to complete the loading process.\r\n"
    "It is likely that that no board definitions were found.  Please fix the problem and\r\n"
    "try again.\r\n\r\nProject load is cancelled and no project will be loaded.";
const std::string kMessageB =
    "The panel program you selected either does not have any boards defined or contains illegal characters.\r\n"
    "Please fix the problem and try again.\r\n\r\nProject load is cancelled and no project will be loaded.";

// The pad and pattern names are fixed to those twoPads creates. The two formats differ only in the
// note at the end.
std::string padMessage(const std::string& note) {
    return "The pad \"1\" is not unique to the land pattern named \"LP2\".\r\n"
           "Please fix the problem and try again.\r\n\r\nProject load is cancelled and no project will be loaded."
           "\r\n\r\nNOTE:\r\n" + note;
}

struct CancelCase {
    const char* name;
    const char* format;
    // Builds the document into the builder.
    std::function<void(CadFixtureBuilder&)> build;
    // The procedure name expected in the log after "Error in clsProject:". It tells which level of
    // the walk reported the flaw; the cases that give errorPart all expect GetFiles.
    const char* procedure;
    // The exact message; none for an error raised inside the walk, whose text must hold errorPart.
    std::function<std::string(const std::string& path)> message;
    // Read only when message is empty, so a case that passes nullptr for message must fill this
    // in.
    const char* errorPart = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CancelCase. It makes failures show the case name instead of the raw bytes of the struct.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

// Holds a single block of type 8 and none of type 1, the type oneBoard gives its board, so the
// walk finds a panel but no board.
void panelOnly(CadFixtureBuilder& b) {
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    b.block("PANEL", 8, 0, 0, 100, 100, outline);
}

// Returns the board's geometry number and hands back the land pattern through chip. The pattern is
// created but not placed; callers insert it themselves, with the name and insert type their flaw
// needs.
int16_t oneBoard(CadFixtureBuilder& b, int16_t& chip) {
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t pad = b.layer("PAD_TOP", 6, 255, 0, 0);
    chip = b.chip("CHIP", b.padStack("PS", b.aperture("R20", 1, 20, 0), pad), 30);
    return b.block("B1", 1, 0, 0, 1000, 1000, outline);
}

void twoRefDes(CadFixtureBuilder& b) {
    int16_t chip = 0;
    const int16_t board = oneBoard(b, chip);
    b.insert(board, chip, "R1", 3, 100, 100);
    // Differs from "R1" only in case, so the test also fixes that designators are compared without
    // case. The message quotes this second spelling.
    b.insert(board, chip, "r1", 3, 200, 100);
}

void twoPads(CadFixtureBuilder& b) {
    int16_t chip = 0;
    const int16_t board = oneBoard(b, chip);
    const int16_t twice = b.geometry("LP2", 5);
    int16_t stack = 0;
    // Fetches the pad stack that oneBoard created under the name "PS", since oneBoard does not
    // return it. The check stops a failed lookup from passing on as geometry 0.
    b.check(b.vx.findGeometryByName("PS", -1, stack));
    b.insert(twice, stack, "1", 2, 0, 0);
    // Lies 50 away from the first pad, so the two share only their name.
    b.insert(twice, stack, "1", 2, 50, 0);
    // Places the pattern on the board, so that the walk has a reason to read LP2 and meet its
    // pads.
    b.insert(board, twice, "U1", 3, 100, 100);
}

}  // namespace

class CadWalkCancel : public CadImportTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CadWalkCancel, ShowsTheMessageAndCleansUp) {
    const CancelCase& c = GetParam();
    // Set before GetFiles runs, because the text of the message depends on it.
    project->strOriginalCADFormat = c.format;
    c.build(b);
    // The saved path is kept because the missing-outline message quotes it.
    const std::string path = writeDocument("cancel.vx");
    // Planted so that its absence after the walk proves a deletion, and not just that it never
    // existed.
    twtest::writeFileBytes(std::filesystem::path(settingsFolder()) / "TempNDF.VX", "VXTEXT 1\n");
    // Any name other than the control panel's would do; the last check can then tell that the
    // cancel changed it.
    settings->strActiveForm = "frmStepAssignPackages";
    ASSERT_TRUE(project->LoadVXFile(path));
    // Confirms that the load has opened the progress window, without which the later check that it
    // is unloaded would prove nothing.
    ASSERT_TRUE(progress().isLoaded());

    EXPECT_FALSE(project->GetFiles());

    const auto messages = ui->messages();
    // Exactly one box: an error raised deep in the walk must not be reported again by the callers
    // it passes through. It also guards the index below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "K7R Tracewise");
    EXPECT_EQ(messages[0].icon, ui::MsgIcon::Critical);
    if (c.message) {
        EXPECT_TRUE(twtest::sameText(c.message(path), messages[0].text));
    } else {
        EXPECT_NE(messages[0].text.find(c.errorPart), std::string::npos) << messages[0].text;
    }
    const std::string log = errorLog();
    // The log must repeat the text of the box after the procedure, for example "Error in
    // clsProject:GetLandPattern", an empty line, then the pad message.
    EXPECT_NE(log.find(std::string("Error in clsProject:") + c.procedure + "\r\n\r\n" + messages[0].text),
              std::string::npos)
        << log;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(settingsFolder()) / "TempNDF.VX"));
    EXPECT_FALSE(progress().isLoaded());
    EXPECT_EQ(settings->strActiveForm, "frmPlexoraControlPanel");
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CadWalkCancel,
    ::testing::Values(
        CancelCase{"NoBoardBlock", kVx, panelOnly, "GetFiles", [](const std::string&) { return kMessageA; }},
        CancelCase{"NoBoardBlockOfNdfs", kNdf, panelOnly, "GetFiles", [](const std::string&) { return kMessageB; }},
        CancelCase{"BoardWithoutOutline", kVx,
                   [](CadFixtureBuilder& b) { b.geometry("B1", 1); int32_t f; b.vx.addFile("B1", true, 0, 0, 1, 0, false, 1, 1, f); },
                   "GetFiles",
                   [](const std::string& path) {
                       // The board of this case is made from a bare geometry and a file entry
                       // instead of b.block, so it has no outline. The path is known only at run
                       // time, which is why message is a function.
                       return "The VIRDEX file " + path +
                              "\r\nwas expected to contain a primary board outline. Please fix this \r\n"
                              "error by adding a primary board outline to the file using the VIRDEX software.";
                   }},
        CancelCase{"ReferenceDesignatorTwice", kVx, twoRefDes, "GetComponentsAndLandPatterns",
                   [](const std::string&) {
                       return std::string("The reference designator \"r1\" is not unique to the board named \"B1\".\r\n"
                                          "Please fix the problem and try again.\r\n\r\n"
                                          "Project load is cancelled and no project will be loaded.");
                   }},
        CancelCase{"PadNameTwice", kVx, twoPads, "GetLandPattern",
                   [](const std::string&) {
                       // Same document as the next case; only the format differs, and with it the
                       // advice after "NOTE:".
                       return padMessage("You may edit the input file using VIRDEX(tm) to ensure that\r\n"
                                         "pad names are unique (used only once) within land pattern definition.");
                   }},
        CancelCase{"PadNameTwiceOfNdfs", kNdf, twoPads, "GetLandPattern",
                   [](const std::string&) {
                       return padMessage("This error could be caused by multiple pads or pins with the same name\r\n"
                                         "in either the landpat.ndf, padgeom.ndf and or the packages.ndf files.\r\n"
                                         "Please edit the appropriate file(s) to ensure pad names\r\n"
                                         "are unique (used only once) within land pattern definition.");
                   }},
        CancelCase{"BoardInstanceNameTwice", kVx,
                   [](CadFixtureBuilder& b) {
                       int16_t chip = 0;
                       const int16_t board = oneBoard(b, chip);
                       const int16_t panel = b.block("P", 8, 0, 0, 3000, 1000, 1, 2);
                       b.insert(panel, board, "B-1", 6, 0, 0);
                       // Placed 1500 along, clear of the first board, which is 1000 wide, so only
                       // the name collides. The error quotes the earlier spelling "B-1" first and
                       // names this one as the offender.
                       b.insert(panel, board, "b-1", 6, 1500, 0);
                   },
                   "GetFiles", nullptr,
                   "The board instance has the name of the board instance \"B-1\" (panel \"P\", board instance \"b-1\")"},
        CancelCase{"FiducialNameTwice", kVx,
                   [](CadFixtureBuilder& b) {
                       int16_t chip = 0;
                       const int16_t board = oneBoard(b, chip);
                       // Insert type 7 makes these fiducials, although they place the same chip
                       // geometry that components place with type 3.
                       b.insert(board, chip, "F1", 7, 10, 10);
                       b.insert(board, chip, "f1", 7, 20, 10);
                   },
                   "GetFiles", nullptr, "The fiducial has the name of the fiducial \"F1\" (board \"B1\", fiducial \"f1\")"},
        CancelCase{"AttributeKeywordTwice", kVx,
                   [](CadFixtureBuilder& b) {
                       int16_t chip = 0;
                       const int16_t board = oneBoard(b, chip);
                       const int32_t u1 = b.insert(board, chip, "U1", 3, 100, 100);
                       b.attribute(board, u1, "SMD", "");
                       // Keywords are compared without case as well, so "smd" meets the "SMD"
                       // already held by the same component.
                       b.attribute(board, u1, "smd", "1");
                   },
                   "GetFiles", nullptr,
                   "The attribute keyword \"smd\" occurs twice, also as \"SMD\" (board \"B1\", component \"U1\")"},
        CancelCase{"PinNumberNotANumber", kVx,
                   [](CadFixtureBuilder& b) {
                       int16_t chip = 0;
                       const int16_t board = oneBoard(b, chip);
                       std::vector<int32_t> pads;
                       b.vx.listEntities(chip, pads);
                       // The attribute sits on a pad inside the land pattern, not on the board.
                       // The expected text names that pad "1", the first entity the listing
                       // returns.
                       b.attribute(chip, pads[0], "PINNR", "one");
                       // Needed to bring the pattern into the walk: the bad number is only met
                       // through a component that uses CHIP.
                       b.insert(board, chip, "U1", 3, 100, 100);
                   },
                   "GetFiles", nullptr,
                   "\"PINNR\" value \"one\" is not a number (board \"B1\", land pattern \"CHIP\", pad \"1\")"}),
    [](const auto& info) { return std::string(info.param.name); });

class CadWalkRefusal : public CadImportTest {};

TEST_F(CadWalkRefusal, RefusedBlockListIsNoBoardAndNotAnEmptyProject) {
    int16_t chip = 0;
    oneBoard(b, chip);
    // The document does hold a board, so only the failing list call can produce the no-board
    // message here. A walk that ignored the -1 could end as a successful load of an empty project.
    vx.failMember(vxeditor::VxMember::ListFiles, -1);
    EXPECT_FALSE(project->GetFiles());
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_EQ(ui->messages()[0].text, kMessageA);
    EXPECT_EQ(project->colBoards()->Count(), 0);
}

TEST_F(CadWalkRefusal, UnreadableFileLeavesTheDocumentAndPassesTheViewersText) {
    int16_t chip = 0;
    oneBoard(b, chip);
    const std::string path = writeDocument("broken.vx");
    std::string text = twtest::readFileBytes(path);
    // Breaks the closing mark of a file that was valid until then, so the reader gets through the
    // content before it fails.
    text.replace(text.find("END VX"), 6, "ENDX");
    twtest::writeFileBytes(path, text);
    // The viewer still holds the board built above. The count is taken before the load to show
    // that a failed read leaves that document in place.
    const std::size_t before = vx.document().files.size();
    std::string error;
    EXPECT_FALSE(project->LoadVXFile(path, &error));
    // The viewer's own text must reach the caller through the error argument, with the file name
    // and the word "line" in it.
    EXPECT_NE(error.find("broken.vx"), std::string::npos) << error;
    EXPECT_NE(error.find("line"), std::string::npos) << error;
    EXPECT_EQ(vx.document().files.size(), before);
}

// The second of two inserts of one name at an X that is not finite: the repeated name is told.
TEST_F(CadWalkRefusal, RepeatedNameIsToldBeforeAValueThatIsNotFinite) {
    const struct {
        void (*build)(CadFixtureBuilder&);
        const char* holder;
        // Must match the type the builder uses for the repeated name: 3 for the components on B1,
        // 2 for the pads in LP2.
        int16_t insertType;
        const char* start;
    } cases[] = {
        {twoRefDes, "B1", 3, "The reference designator \"r1\" is not unique to the board named \"B1\"."},
        {twoPads, "LP2", 2, "The pad \"1\" is not unique to the land pattern named \"LP2\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        // Both rounds share one viewer, message list and project, so all three are reset before
        // building; otherwise the second would meet the first round's boards and message.
        vx.loadFile("", false);
        ui->clearRecords();
        project->colBoards(std::make_shared<colBoards>());
        c.build(b);
        int16_t holder = 0;
        ASSERT_EQ(vx.findGeometryByName(c.holder, -1, holder), 0);
        std::vector<int32_t> inserts;
        ASSERT_EQ(vx.listInsertsOfType(holder, c.insertType, inserts), 0);
        // The second insert now has both flaws, a repeated name and an infinite X. If the
        // coordinate were checked first, the message would speak of the X instead. at() throws if
        // fewer than two inserts were listed.
        vx.document().entity(inserts.at(1))->x = std::numeric_limits<double>::infinity();
        EXPECT_FALSE(project->GetFiles());
        ASSERT_EQ(ui->messages().size(), 1u);
        // rfind with start position 0 can match only at the very beginning, so this tests that the
        // message starts with the given sentence.
        EXPECT_EQ(ui->messages()[0].text.rfind(c.start, 0), 0u) << ui->messages()[0].text;
    }
}

TEST_F(CadWalkRefusal, ValuesThatAreNotFiniteAndNumbersBeyondSixteenBitsNameTheirItem) {
    int16_t chip = 0;
    const int16_t board = oneBoard(b, chip);
    const int32_t u1 = b.insert(board, chip, "U1", 3, 100, 100);
    // Changed after the insert, directly in the entity, so the value reaches the walk without
    // passing through the builder.
    vx.document().entity(u1)->x = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(project->GetFiles());
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_NE(ui->messages()[0].text.find("The X is not a finite number (board \"B1\", component \"U1\")"),
              std::string::npos)
        << ui->messages()[0].text;

    clsPanel panel;
    panel.strName = "P";
    // Fits the field but exceeds 32767, the largest 16-bit signed number. The walk must raise an
    // overflow instead of wrapping to -25536.
    panel.intGeometrynumber = 40000;
    panel.colBoardInstances(std::make_shared<colBoardInstances>());
    // Called directly and not through GetFiles, so the error reaches the test as a compat::Error,
    // with its number and description, instead of a message box.
    const compat::Error e = twtest::catchError([&] { project->GetBoardInstances(panel); });
    EXPECT_EQ(e.number, compat::err::Overflow);
    EXPECT_NE(e.description.find("Error KEYTRACEWISE68.  "), std::string::npos);
    EXPECT_NE(e.description.find("geometry number 40000 of panel \"P\""), std::string::npos) << e.description;
}

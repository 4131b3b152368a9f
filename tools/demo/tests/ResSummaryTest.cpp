// The summary of results files the engine writes for the results tests'
// panel (U1 a 3 x 3 BGA, joints 0 to 8; C1 joints 9, 10; R1 joints 11, 12),
// with chosen joints drawn dark so that the engine calls them defective.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "ResSummary.h"
#include "ResultsFixture.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/ReportCadHeader.h"
#include "sysframe/CxLog.h"
#include "vexarlib/base/EnginePaths.h"

namespace {

using restest::EndToEnd;

// Loads the panel into an engine of its own for each test. The usual path is inspect, which yields
// a results file, then writePlanted for the list of defects put in on purpose, then runProgram
// with both files and reportCad between them. Some tests call the ressummary functions directly on
// the same files to see the counts.
class ResSummaryTest : public ::testing::Test {
protected:
    // The log outlives a single test, so it is emptied before the load; the panel must be loaded
    // before inspect is called.
    void SetUp() override {
        CxLog::clear();
        restest::loadEndToEnd(h, writer());
    }
    RuntimeFolderWriter writer() const { return restest::endToEndWriter(h); }
    std::filesystem::path reportCad() const { return writer().boardRtfDirectory("PANEL1", "BOARD1") / "RPTCAD.RTF"; }
    // One inspection with the dark joints; the results file it wrote.
    std::filesystem::path inspect(const std::set<int32_t>& dark) {
        // The images have to be on disk before the inspection starts, and forgetImages has to
        // follow the writing: otherwise the server could go on serving images it kept from an
        // earlier call.
        EndToEnd::writeImages(h.images(), EndToEnd::panel().boards[0], h.frameWidth(), h.frameHeight(), dark);
        h.imageServer()->forgetImages();
        EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 2), 0u);
        VOZ_INSPECT start = enginetest::EngineHarness::inspectRequest(2, 0);
        EXPECT_EQ(h.engine().StartInspection(&start), 0u);
        MSCMD_END_REPLY reply{};
        EXPECT_EQ(h.engine().EndInspection(&reply), 0u);
        // The reply names the file as the engine knows it; resolveExisting turns that name into
        // the path the test can open.
        return enginepaths::resolveExisting(reply.inspect.resultsFile);
    }
    std::filesystem::path writePlanted(const std::string& text) const {
        // There is one fixed name, so a second call in the same test replaces the first list.
        const auto p = h.work() / "planted.txt";
        twtest::writeFileBytes(p, text);
        return p;
    }
    // The program run with its arguments, in the folder given (or this one).
    static int runProgram(const std::string& args, std::string& out, const std::filesystem::path& cwd = {}) {
        // The shell started by popen changes folder for this command only, so the test's own
        // current folder stays. The arguments are not quoted and are split at blanks. Standard
        // error joins standard output, so out holds messages as well as the summary.
        const std::string in = cwd.empty() ? "" : "cd '" + cwd.string() + "' && ";
        FILE* p = ::popen((in + std::string(RESSUMMARY_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
        char buffer[4096];
        std::size_t n;
        // Cleared first, so a caller can use one string for several runs.
        out.clear();
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        // pclose comes after the output is read to its end, so the program can finish writing. It
        // returns a wait status, not the exit code; WEXITSTATUS takes the code out of it.
        return WEXITSTATUS(::pclose(p));
    }

    enginetest::EngineHarness h;
};

// Three joints are drawn dark and the engine rejects all three by "Pad Gray". Joints 0 and 5
// belong to planted defects, so only joint 11 is a false call; since "Pad Gray" is not the
// algorithm any of the planted defects needs, none counts as found.
TEST_F(ResSummaryTest, PlantedDefectsAgainstTheEnginesCalls) {
    // Dark: the void (0), one pin of the bridge (5) and R1 pin 1 (11), which is not planted;
    // the missing ball (8) is left bright, so it is not found.
    const auto results = inspect({0, 5, 11});
    // A planted line holds component, pin, defect, joint and view; a bridge adds its second pin
    // and joint. The joints of U1 run row by row: A1 is 0, B2 is 4, B3 is 5 and C3 is 8.
    const auto planted = writePlanted(
        "U1 A1 void joint 0 view 0\n"
        "U1 B2 bridge joint 4 view 0 B3 5\n"
        "U1 C3 missing joint 8 view 0\n");
    std::string out;
    // The exit status is 0 although nothing planted was found: a missed defect is a result to
    // report, not a failure of the program.
    ASSERT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), out), 0) << out;
    EXPECT_NE(out.find("board BOARD1 (number 1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("views: 2\n"), std::string::npos) << out;
    // Nine joints of U1 and two each of C1 and R1.
    EXPECT_NE(out.find("joints inspected: 13\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints not inspected: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("components left out: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("defective joints: 3\n"), std::string::npos) << out;
    // The test family rejects by "Pad Gray", which is not the algorithm a void or a bridge must trigger.
    EXPECT_NE(out.find("planted void at U1 A1 (joint 0): not found (no Voiding rejection); other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted bridge at U1 B2 (joint 4) and U1 B3 (joint 5): not found (no Short rejection); "
                       "other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted missing at U1 C3 (joint 8): not found (no Insufficient rejection)\n"), std::string::npos)
        << out;
    // Joint 5 is missing from this list because it is the second pin of the planted bridge; both
    // pins of a bridge count as planted.
    EXPECT_NE(out.find("defective joints not planted: R1 1 (joint 11) [Pad Gray]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted 3, found 0, false calls 1\n"), std::string::npos) << out;
}

// Joints the engine left out as not measured (the test family marks joints 4
// to 12) are named apart from the defects found and not found, and the
// program's exit status is not success: the missing ball's joint was not
// inspected, the bridge only at one pin, which another algorithm rejected.
TEST_F(ResSummaryTest, JointsNotInspectedAreNamedApartFromFoundAndNotFound) {
    std::filesystem::path results;
    {
        // The variable is set for the inspection alone and is gone again before the program runs,
        // which is why results is declared outside the block.
        twtest::ScopedEnv notMeasured("TESTFAMILY_NOT_MEASURED", "4");
        results = inspect({0, 5, 11});
    }
    const auto planted = writePlanted(
        "U1 A1 void joint 0 view 0\n"
        "U1 B2 bridge joint 4 view 0 B3 5\n"
        "U1 C3 missing joint 8 view 0\n");
    std::string out;
    // Status 3 tells a summary with joints left uninspected from a complete one, which gives 0;
    // the summary is still printed in full.
    ASSERT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), out), 3) << out;
    // Joints 0 to 3 are measured, and of those from 4 on just the dark ones, 5 and 11, still
    // appear. That makes 6 inspected and 7 not, together the 13 of the board.
    EXPECT_NE(out.find("joints inspected: 6\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints not inspected: 7: U1 B2 (joint 4), U1 C1 (joint 6), U1 C2 (joint 7), U1 C3 (joint 8), "
                       "C1 1 (joint 9), C1 2 (joint 10), R1 2 (joint 12)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted void at U1 A1 (joint 0): not found (no Voiding rejection); other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted bridge at U1 B2 (joint 4) and U1 B3 (joint 5): not found (no Short rejection; U1 B2 "
                       "(joint 4) not inspected); other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted missing at U1 C3 (joint 8): not inspected\n"), std::string::npos) << out;
    // Only the missing ball counts as not inspected. The bridge has one inspected pin, joint 5,
    // and so counts as not found; the false call is joint 11 again.
    EXPECT_NE(out.find("planted 3, found 0, not inspected 1, false calls 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ressummary: " + results.string() + ": 7 joints of the board not inspected, the first U1 B2 "
                       "(joint 4)\n"),
              std::string::npos)
        << out;

    ressummary::Counts k;
    // The same results file read through the functions, to check the counts themselves. Only the
    // missing ball is planted here, and its joint 8 is among the seven left out.
    ressummary::summarize(ressummary::readResults(results), ressummary::readBoardNames(reportCad(), 1),
                          ressummary::parsePlanted("U1 C3 missing joint 8 view 0\n", "p.txt"), {}, &k);
    EXPECT_EQ(k.notInspected, (std::vector<int32_t>{4, 6, 7, 8, 9, 10, 12}));
    EXPECT_EQ(k.plantedNotInspected, 1);
    EXPECT_EQ(k.found, 0);
}

// With no dark joint and an empty planted list the summary must still print each of its lines,
// with zeros and "none", instead of dropping them.
TEST_F(ResSummaryTest, CleanBoardWithNothingPlanted) {
    const auto results = inspect({});
    ressummary::Counts k;
    const std::string out =
        ressummary::summarize(ressummary::readResults(results), ressummary::readBoardNames(reportCad(), 1), {}, {}, &k);
    EXPECT_NE(out.find("defective joints: 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("defective joints not planted: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted 0, found 0, false calls 0\n"), std::string::npos) << out;
    // The three are counts, so a sum of zero means that each one is zero.
    EXPECT_EQ(k.planted + k.found + k.falseCalls, 0);
}

// Each text goes through parsePlanted, which sees the fields of a line, and then checkPlanted,
// which compares them with the board's names; either may throw the InputError. Blank lines count:
// a mistake after one empty line is reported at p.txt:2. A joint number too large for 32 bits is a
// bad field and must not wrap round to some valid joint.
TEST_F(ResSummaryTest, BadInputNamesFileAndLine) {
    const auto names = ressummary::readBoardNames(reportCad(), 1);
    struct Case {
        const char* text;
        // Only a part of the error text, so a case can leave out the wording that follows.
        const char* message;
    } cases[] = {
        {"U1 A1 void joint 0 view 0\nU1 A2 void joint x view 0\n", "p.txt:2: bad joint field \"x\""},
        {"U1 A1 melt joint 0 view 0\n", "p.txt:1: unknown defect \"melt\""},
        {"U1 A1 void joint 0\n", "p.txt:1: expected"},
        {"U1 A1 bridge joint 0 view 0\n", "p.txt:1: a bridge needs its second pin and joint"},
        {"U1 A1 void joint 0 view 0 extra\n", "p.txt:1: unexpected field \"extra\""},
        {"\nU1 A2 void joint 0 view 0\n", "p.txt:2: joint 0 is U1 A1 (joint 0), not U1 A2"},
        {"U1 A1 bridge joint 0 view 0 A2 99\n", "p.txt:1: joint 99 is not on the board"},
        {"C1 1 void joint 9 view 2\n", "p.txt:1: view 2 is not on the board"},
        {"U1 A1 void joint 99999999999 view 0\n", "p.txt:1: bad joint field"},
    };
    for (const Case& c : cases) {
        try {
            ressummary::checkPlanted(ressummary::parsePlanted(c.text, "p.txt"), names, "p.txt");
            // Reached only when neither call threw, which means the bad line was accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ressummary::InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A cut results file and a missing report-CAD file: the program names the file, exit 1.
    const auto results = inspect({});
    const std::string bytes = twtest::readFileBytes(results);
    const auto cut = h.work() / "cut.RE$";
    twtest::writeFileBytes(cut, bytes.substr(0, bytes.size() / 2));
    // An empty list is valid input, so the failures below come from the other two files.
    const auto planted = writePlanted("");
    std::string out;
    EXPECT_EQ(runProgram(cut.string() + " " + reportCad().string() + " " + planted.string(), out), 1);
    EXPECT_NE(out.find("ressummary: " + cut.string() + ": offset "), std::string::npos) << out;
    // The first of the board's files the engine reads: the panel folder's.
    const auto absent = h.work() / "none" / "RPTCAD.RTF";
    // The panel folder is taken as the parent of the report-CAD file's folder. For none/RPTCAD.RTF
    // that is the work folder, so the message names PANEL.RTF there and not the file given as
    // argument.
    EXPECT_EQ(runProgram(results.string() + " " + absent.string() + " " + planted.string(), out), 1);
    EXPECT_EQ(out, "ressummary: Unable to open panel file : " + (h.work() / "PANEL.RTF").string() + "\n");
    // Too few arguments give status 2, apart from the 1 of an unreadable file.
    EXPECT_EQ(runProgram(results.string(), out), 2);
}

// The report-CAD file named relative to the current folder, through "." or
// absolute: every spelling reads the same board, as the plain path does.
TEST_F(ResSummaryTest, EverySpellingOfTheReportCadFileReadsAlike) {
    const auto results = inspect({});
    const auto planted = writePlanted("");
    // The board's files lie in two levels, the board's folder and the panel folder above it. A
    // bare "RPTCAD.RTF" has no folder part to step up from, which makes it the hardest spelling.
    const std::filesystem::path instance = reportCad().parent_path();
    const std::filesystem::path panel = instance.parent_path();
    const std::string folder = instance.filename().string();
    std::string expected;
    ASSERT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), expected), 0)
        << expected;
    ASSERT_NE(expected.find("planted 0, found 0, false calls 0"), std::string::npos) << expected;
    const struct {
        // The folder the program starts in. The results and planted arguments are the same in
        // every run, so their paths must not depend on it.
        std::filesystem::path cwd;
        std::string reportCad;
    } spellings[] = {
        {instance, "RPTCAD.RTF"},
        {instance, "./RPTCAD.RTF"},
        {panel, folder + "/./RPTCAD.RTF"},
        {panel, folder + "/RPTCAD.RTF"},
        {panel, "./" + folder + "//RPTCAD.RTF"},
        {h.work(), (panel / "." / folder / "RPTCAD.RTF").string()},
        {h.work(), (panel / folder / ".." / folder / "RPTCAD.RTF").string()},
    };
    for (const auto& s : spellings) {
        std::string out;
        EXPECT_EQ(runProgram(results.string() + " " + s.reportCad + " " + planted.string(), out, s.cwd), 0)
            << s.reportCad << " in " << s.cwd << ": " << out;
        // The whole output is compared, so the summary may not repeat the spelling of the
        // report-CAD path.
        EXPECT_EQ(out, expected) << s.reportCad << " in " << s.cwd;
    }
}

// Report-CAD files the engine's board load refuses (pin tables cut short,
// names the compiler cannot write, a joint of no component): ressummary
// refuses each with the engine's words on one line and shows no name of it.
TEST_F(ResSummaryTest, AReportCadFileTheEngineRefusesIsRefusedInItsWords) {
    // The inspection needs sound board files, so the results file is made before any of them is
    // changed.
    const auto results = inspect({});
    const auto planted = writePlanted("U1 A1 void joint 0 view 0\n");
    const std::filesystem::path jointList = reportCad().parent_path() / "JOINTLST.RTF";
    // Each case starts from these bytes, and both files are put back from them at the end.
    const std::string soundCad = twtest::readFileBytes(reportCad()), soundJoints = twtest::readFileBytes(jointList);
    ReportCadHeader h0{};
    std::memcpy(&h0, soundCad.data(), sizeof h0);
    // Overwrites four bytes at a file position without changing the file's length, so all other
    // positions stay valid.
    const auto setInt = [](std::string& b, int64_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    // Entry k of an offsets table, with k from 1 and four bytes each: entry 3 lies 8 bytes in. It
    // reads the sound file, so the expected texts do not depend on what a case has changed.
    const auto offset = [&](int32_t offsets, int k) {
        int32_t v = 0;
        std::memcpy(&v, soundCad.data() + offsets + 4 * (k - 1), 4);
        return v;
    };
    // Where name k (from 1) of a table lies: its length byte.
    const auto component = [&](int k) { return int64_t{h0.componentNamesBase} + offset(h0.componentOffsetsPosition, k); };
    const auto pin = [&](int k) { return int64_t{h0.pinNamesBase} + offset(h0.pinOffsetsPosition, k); };
    const auto at = [](int64_t p) { return std::to_string(p); };
    // Component items are 39 bytes apart. The third starts 78 bytes in, and the case that repeats
    // a name writes the name index 6 bytes into it.
    const int64_t componentItem = h0.componentItemsPosition, itemSize = 39;  // long items
    // The joint list's record of a sorted joint (one record a joint on this board).
    const auto recordOf = [&](int32_t sorted) {
        // Gives the record's number from 0, as the messages print it, or -1 when no record has
        // that sorted joint.
        for (std::size_t r = 0; r < soundJoints.size() / sizeof(JointListRecord); ++r) {
            JointListRecord j{};
            std::memcpy(&j, soundJoints.data() + r * sizeof j, sizeof j);
            if (j.sortedJointNumber == sorted) return static_cast<int64_t>(r);
        }
        return int64_t{-1};
    };
    using Change = std::function<void(std::string& cad, std::string& joints)>;
    // Each case spoils one thing in copies of the two files. Its text is the part of the engine's
    // message that shows the reason, with positions worked out from the sound file. With 12 pin
    // items, for instance, the sorted joints 0 to 11 have one and joint 12 is the first without.
    const struct {
        const char* name;
        Change change;
        std::string text;  // the engine's detail
    } cases[] = {
        {"pin items for all but the last joint", [&](auto& c, auto&) { setInt(c, 212, 12); },
         "Error reading pin items! The header's 12 pin items (count at offset 212) hold no item for sorted joint 12, "
         "which record " + std::to_string(recordOf(12)) + " of JOINTLST.RTF names."},
        {"pin items for the first 4 joints", [&](auto& c, auto&) { setInt(c, 212, 4); },
         "Error reading pin items! The header's 4 pin items (count at offset 212) hold no item for sorted joint 4, "},
        {"component names base 0", [&](auto& c, auto&) { setInt(c, 276, 0); },
         "Error reading component name table! Component name 1: offset 0 from the names base 0 (offset 276) is "
         "position 0, before the end of the component name offsets at position " + at(component(1)) + "."},
        {"a component name offset of -1", [&](auto& c, auto&) { setInt(c, h0.componentOffsetsPosition, -1); },
         "Component name 1: offset -1 from the names base " + at(h0.componentNamesBase) + " (offset 276) is position " +
             at(component(1) - 1) + ", before the end of the component name offsets at position " + at(component(1)) + "."},
        {"component names out of order",
         [&](auto& c, auto&) {
             // Swaps the offsets of names 2 and 3. Name 2 then lies at the old place of name 3 and
             // ends 3 bytes later, after its length byte and two characters; name 3 starts before
             // that end and is refused.
             setInt(c, h0.componentOffsetsPosition + 4, offset(h0.componentOffsetsPosition, 3));
             setInt(c, h0.componentOffsetsPosition + 8, offset(h0.componentOffsetsPosition, 2));
         },
         "Component name 3: offset " + std::to_string(offset(h0.componentOffsetsPosition, 2)) + " from the names base " +
             at(h0.componentNamesBase) + " (offset 276) is position " + at(component(2)) +
             ", before the end of component name 2 at position " + at(component(3) + 3) + "."},
        {"an empty pin name", [&](auto& c, auto&) { c[pin(10)] = 0; },
         "Error reading pin name table! Pin name 10: its length at position " + at(pin(10)) +
             " is 0, outside 1 to 127 characters."},
        {"a component name of 255 characters",
         [&](auto& c, auto&) {
             // The appended bytes keep a name of 255 characters inside the file, so the refusal
             // comes from the limit of 127 and not from the end of the file.
             c[component(3)] = static_cast<char>(255);
             c.append(255, 'R');
         },
         "Component name 3: its length at position " + at(component(3)) + " is 255, outside 1 to 127 characters."},
        {"two components named U1 in the name table", [&](auto& c, auto&) { c[component(2) + 1] = 'U'; },
         "Error reading component name table! Component item 2: its component name \"U1\" (index 2) is also that of "
         "component item 1."},
        {"two component items naming the same entry", [&](auto& c, auto&) { setInt(c, componentItem + 2 * itemSize + 6, 1); },
         "Component item 3: its component name \"U1\" (index 1) is also that of component item 1."},
        {"two pins of U1 named A1", [&](auto& c, auto&) { c[pin(2) + 2] = '1'; },
         "Error reading pin name table! Pin item 2: its pin name \"A1\" is also that of pin item 1, a joint of the same "
         "component (component item 1, U1), which record " + std::to_string(recordOf(1)) + " of JOINTLST.RTF names."},
        {"a control byte in a component name", [&](auto& c, auto&) { c[component(1) + 2] = '\x01'; },
         "Component name 1: its character 2 at position " + at(component(1) + 2) +
             " is the control byte 0x01; a name holds none."},
        {"a NUL in a pin name", [&](auto& c, auto&) { c[pin(1) + 1] = '\0'; },
         "Pin name 1: its character 1 at position " + at(pin(1) + 1) + " is the control byte 0x00; a name holds none."},
        {"a joint of component -1",
         [&](auto&, auto& j) {
             // This case changes the joint list and leaves the report-CAD file alone. Joint 9 is
             // the first pin of C1; only the two bytes of its component number are overwritten.
             const int64_t r = recordOf(9);
             const int16_t none = -1;
             std::memcpy(j.data() + r * sizeof(JointListRecord) + offsetof(JointListRecord, componentNumber), &none, 2);
         },
         "Error reading component items! The header's 3 component items (count at offset 204) hold no item for "
         "component -1, which record " + std::to_string(recordOf(9)) + " of JOINTLST.RTF names."},
    };
    LOAD_BRDCAD_INFO request{};
    request.boardNumber = 1;
    std::strcpy(request.boardName, "BOARD1");
    std::strcpy(request.panelName, "PANEL1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cad = soundCad, joints = soundJoints;
        c.change(cad, joints);
        twtest::writeFileBytes(reportCad(), cad);
        twtest::writeFileBytes(jointList, joints);
        // The engine's load, afresh: the first error it logs is the reader's.
        ASSERT_EQ(h.engine().LoadBoardCAD(nullptr), 0u);
        CxLog::clear();
        EXPECT_NE(h.engine().LoadBoardCAD(&request), 0u);
        std::string engineText;
        // Later errors only follow from the first, which gives the reason, so the search stops
        // there.
        for (const CxLogEntry& e : CxLog::entries())
            if (e.error && e.level == 1) {
                engineText = e.text;
                break;
            }
        while (!engineText.empty() && engineText.back() == '\n') engineText.pop_back();
        // The program prints its error on one line, so line breaks inside the engine's text become
        // blanks before the two are compared.
        std::replace(engineText.begin(), engineText.end(), '\n', ' ');
        EXPECT_NE(engineText.find(c.text), std::string::npos) << engineText;
        std::string out;
        EXPECT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), out), 1) << out;
        // An exact match: no part of a summary may come before or after the refusal.
        EXPECT_EQ(out, "ressummary: " + engineText + "\n");
    }
    twtest::writeFileBytes(reportCad(), soundCad);
    twtest::writeFileBytes(jointList, soundJoints);
    std::string out;
    // With the sound files back, the same command succeeds, which shows that the refusals came
    // from the changes alone.
    EXPECT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), out), 0) << out;
}

// Decoded results made by hand: a component without records, a component
// marked for test that the board lacks, a bridge found by Short at its second
// pin only with other rejections beside it, a void rejected only by another
// algorithm, and a record without a name in the format block.
TEST(ResSummaryText, LeftOutComponentsAndTheAlgorithmEachDefectMustTrigger) {
    // Keys are sorted joint numbers, and componentOf holds an index into components: joints 0 to 2
    // belong to U1, joints 3 and 4 to C1.
    ressummary::BoardNames names;
    names.components = {"U1", "C1"};
    names.pins = {{0, "A1"}, {1, "A2"}, {2, "A3"}, {3, "1"}, {4, "2"}};
    names.componentOf = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
    names.views = 1;
    resdump::ResFileContents r;
    r.header.boardName = "B";
    r.header.boardNumber = 2;
    // Five joints, but entries follow for only three, all of U1; joints 3 and 4, and with them the
    // whole of C1, have none.
    r.section.numProcessedJoints = 5;
    resdump::Joint a, b, c;
    a.sortedJointNumber = 0;
    b.sortedJointNumber = 1;
    c.sortedJointNumber = 2;
    b.defective = c.defective = true;
    resdump::Record shortRecord, shape, unnamed;
    shortRecord.defect = shape.defect = unnamed.defect = true;
    shortRecord.characteristicName = "Short";
    shortRecord.algorithmName = "Short";
    shape.characteristicName = "Shape";
    shape.algorithmName = "Shape";
    unnamed.familyIndex = 1;
    unnamed.characteristicIndex = 7;
    // The Short record stands twice, yet the summary names it once. The record without names is
    // shown by its indexes, as characteristic 1/7.
    b.records = {shortRecord, unnamed, shortRecord};
    c.records = {shape};
    r.joints = {a, b, c};
    // Joint 0 of the bridge is sound and only joint 1 has the Short rejection: one pin is enough
    // for a bridge to be found.
    const auto planted = ressummary::parsePlanted("U1 A1 bridge joint 0 view 0 A2 1\nU1 A3 void joint 2 view 0\n", "p.txt");
    ressummary::checkPlanted(planted, names, "p.txt");
    ressummary::Counts k;
    // The last list holds the components marked for test. C1 comes first among those left out, as
    // a component of the board without joints in the results; U9 and C2, which the board lacks,
    // follow in the order of the list.
    const std::string out = ressummary::summarize(r, names, planted, {"U1", "U9", "C1", "C2"}, &k);
    EXPECT_NE(out.find("components left out: 3: C1 U9 C2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints not inspected: 2: C1 1 (joint 3), C1 2 (joint 4)\n"), std::string::npos) << out;
    EXPECT_EQ(k.notInspected, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(k.leftOut, (std::vector<std::string>{"C1", "U9", "C2"}));
    EXPECT_NE(out.find("defective joints: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted bridge at U1 A1 (joint 0) and U1 A2 (joint 1): found by Short: Short; "
                       "other rejections: characteristic 1/7\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted void at U1 A3 (joint 2): not found (no Voiding rejection); other rejections: Shape\n"),
              std::string::npos)
        << out;
    // Both defective joints, 1 and 2, are planted, so there is no false call, even though the void
    // at joint 2 was rejected by the wrong algorithm.
    EXPECT_NE(out.find("planted 2, found 1, false calls 0\n"), std::string::npos) << out;
    EXPECT_EQ(k.found, 1);
    // Without a list of marked components only the board's own C1 is left out. The counts are
    // optional, and a null pointer is accepted.
    EXPECT_NE(ressummary::summarize(r, names, {}, {}, nullptr).find("components left out: 1: C1\n"), std::string::npos);

    // The algorithm that must reject a joint for each planted defect to count as found. The
    // planted lists above use the first three; shift is checked only here.
    EXPECT_EQ(ressummary::expectedAlgorithm("void"), "Voiding");
    EXPECT_EQ(ressummary::expectedAlgorithm("bridge"), "Short");
    EXPECT_EQ(ressummary::expectedAlgorithm("missing"), "Insufficient");
    EXPECT_EQ(ressummary::expectedAlgorithm("shift"), "Misalignment");
}

}  // namespace

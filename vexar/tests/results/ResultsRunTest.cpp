// Whole inspections of the fixture panel written by the runtime folder
// writer, read back with resdump: the results file and its name, the
// report-CAD copies, an unwritable results root, and the retest merge of two
// real runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ResDumpText.h"
#include "ResultsFixture.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/results/ReTestHandler.h"

namespace {

using restest::EndToEnd;

// A result format file of the test family with its two algorithms and no characteristics.
std::string formatFile() {
    // The tables follow one another: the family record at 178, the family name at 178 + 8 = 186,
    // the algorithm names at 186 + 32 = 218, and the end at 218 + 64 = 282 bytes. The buffer
    // starts as zeros, so a field not set below reads as 0.
    constexpr uint32_t families = 1, algorithms = 2;
    const uint32_t names = 178 + 8 * families, algorithmNames = names + 32 * families;
    std::string b(algorithmNames + 32 * algorithms, '\0');
    // Writes the lowest byte first, whatever the byte order of the host: 282 is 0x11A and becomes
    // 1A 01 00 00.
    auto put32 = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Writes a length byte and then the text without a terminator. A name slot has 32 bytes, so a
    // text may have at most 31 characters before it runs into the next slot.
    auto counted = [&](std::size_t at, const char* text) {
        b[at] = static_cast<char>(std::strlen(text));
        std::memcpy(b.data() + at + 1, text, std::strlen(text));
    };
    std::memcpy(b.data(), "RESFMT  ", 8);
    // The header carries the size of the whole file, so this has to follow any change to the table
    // sizes above.
    put32(8, static_cast<uint32_t>(b.size()));
    b[20] = families;
    b[172] = algorithms;
    put32(22, 178);
    put32(26, names);
    // Several header fields point at the same table. They are all derived from the computed
    // offsets, so a change of the counts moves them together.
    for (std::size_t at : {40u, 58u}) put32(at, names);
    for (std::size_t at : {44u, 62u, 174u}) put32(at, algorithmNames);
    b[74] = 1;
    counted(76, "REVU_DA");
    b[178] = 1;      // first characteristic
    b[178 + 4] = 1;  // first algorithm
    b[178 + 6] = 2;  // algorithms
    counted(names, "Image");
    counted(algorithmNames, "Probe");
    counted(algorithmNames + 32, "Check");
    return b;
}

// Each test starts with the end-to-end board loaded in an engine of its own. run() draws the
// images, inspects them and leaves the answer in reply, from which resultsFile() takes the path.
// That path therefore belongs to the latest run, and a test that needs an earlier file must keep
// its path or rename it before running again.
class ResultsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the board is loaded, so that the log checks of a test cannot match a
        // message of an earlier one.
        CxLog::clear();
        restest::loadEndToEnd(h, writer());
    }
    // The rename function is set through a static call and would outlive the test. Resetting it
    // here also covers a test that an ASSERT ends early.
    void TearDown() override { ReTestHandler::setRenameFunction(nullptr); }

    RuntimeFolderWriter writer() const { return restest::endToEndWriter(h); }
    std::filesystem::path res() const { return h.work() / "res"; }
    std::filesystem::path reportCad() const { return writer().boardRtfDirectory("PANEL1", "BOARD1") / "RPTCAD.RTF"; }
    // The consolidation word is the one field a test varies. With 0 the file carries a copy of the
    // program name, with 1 that copy is zero.
    static VOZ_INSPECT request(int32_t consolidation = 0) {
        VOZ_INSPECT r = enginetest::EngineHarness::inspectRequest(2, 0);
        std::strcpy(r.operatorId, "OP7");
        std::strcpy(r.programName, "PROGRAM-A");
        r.consolidationWord2 = consolidation;
        r.machineStatusFlags = 0x21;
        return r;
    }
    // One inspection with the planted joints dark; EndInspection's status.
    uint32_t run(const std::set<int32_t>& planted, const VOZ_INSPECT& start = request()) {
        EndToEnd::writeImages(h.images(), EndToEnd::panel().boards[0], h.frameWidth(), h.frameHeight(), planted);
        // Each run overwrites the same image file names, so the server has to drop what it holds
        // from the run before.
        h.imageServer()->forgetImages();
        // 99 and 98 are this helper's own codes. They tell a failed view list or a failed start
        // from a status returned by EndInspection.
        if (h.engine().LoadTestViewList(1, nullptr, 2) != 0) return 99;
        if (h.engine().StartInspection(&start) != 0) return 98;
        // Cleared so that a run which writes no results file cannot show the file name of the run
        // before.
        reply = MSCMD_END_REPLY{};
        return h.engine().EndInspection(&reply);
    }
    std::filesystem::path resultsFile() const { return enginepaths::resolveExisting(reply.inspect.resultsFile); }
    std::vector<std::string> resFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(res())) out.push_back(e.path().filename().string());
        // A directory is listed in no specified order, so the names are sorted before they are
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    }

    enginetest::EngineHarness h;
    MSCMD_END_REPLY reply{};
};

TEST_F(ResultsRunTest, AnInspectionWritesItsResultsFile) {
    ASSERT_EQ(run({4}), 0u);
    const TDateTime t = h.engine().getTestStartTime();
    char text[64];
    // The name is hashed from this exact text, with two-digit fields and the year cut to its last
    // two digits, so 2024 enters as 24. The machine id M1 follows the hash.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", t.month, t.day, t.year % 100, t.hour, t.minute,
                  t.second);
    EXPECT_EQ(std::string(reply.inspect.resultsFile), getResRoot() + hashName(text) + "M1.RE$");
    EXPECT_EQ(reply.inspect.processedJoints, EndToEnd::joints);
    EXPECT_EQ(reply.inspect.defectiveJoints, 1);

    const resdump::ResFileContents f = restest::decode(resultsFile());
    ASSERT_TRUE(f.consistent()) << f.inconsistency->text << " at " << f.inconsistency->offset;
    EXPECT_EQ(f.header.boardName, "BOARD1");
    EXPECT_EQ(f.header.panelName, "PANEL1");
    EXPECT_EQ(f.header.boardNumber, 1);
    EXPECT_EQ(f.header.programName, "PROGRAM-A");
    EXPECT_EQ(f.header.programNameCopy, "PROGRAM-A");
    EXPECT_EQ(f.header.operatorId, "OP7");
    EXPECT_EQ(f.header.machineId, "M1");
    EXPECT_EQ(f.header.machineStatusFlags, 0x21u);
    EXPECT_EQ(f.header.testStart.second, t.second);
    EXPECT_EQ(f.header.testStart.year, t.year);
    EXPECT_EQ(f.header.testEnd.hour, h.engine().getTestEndTime().hour);
    // The copy is named by a hash of the report-CAD path, not of its content. The number after .C
    // tells successive versions of one file apart, starting at 0.
    const std::string copy = hashName(EngineDirectories::reportCadFile("PANEL1", "BOARD1")) + ".C0";
    EXPECT_EQ(f.header.reportCadCopyName, copy);
    EXPECT_EQ(twtest::readFileBytes(res() / copy), twtest::readFileBytes(reportCad()));
    EXPECT_EQ(std::vector<int32_t>(f.header.reportCadProgramId, f.header.reportCadProgramId + 3),
              (std::vector<int32_t>{11, 22, 33}));
    // The format block has to be a byte-for-byte copy of the format file, so that the results can
    // be read without it.
    EXPECT_EQ(f.format.bytes, restest::bytesOf(h.rel() / "voz" / "RESFMT.DAT"));
    ASSERT_TRUE(f.versionBlock);
    // The description dump of Init wrote the format files and the marker.
    EXPECT_EQ(std::string(f.versionBlock->begin(), f.versionBlock->end()), "VEXAR, VOZ_BUILD_ID: VEXAR 0.0");
    EXPECT_EQ(f.format.families, 1);
    EXPECT_EQ(f.format.algorithmNames, (std::vector<std::string>{"Probe", "Check"}));
    const std::string dump = resdump::fullText(f);
    EXPECT_NE(dump.find("\"Image Gray Level\""), std::string::npos);
    EXPECT_NE(dump.find("    Slice Number = 1 (kind 0x1)"), std::string::npos) << dump.substr(0, 4000);
    EXPECT_NE(dump.find("\"Image Pad Gray\""), std::string::npos);
    EXPECT_EQ(f.section.numProcessedJoints, EndToEnd::joints);
    EXPECT_EQ(f.section.numBadJoints, 1);

    // Every joint: slice -1 before slice 1, SPC before defect records; the first pin of a
    // component also carries the component's "Component Opens" (characteristic 2).
    ASSERT_EQ(f.joints.size(), static_cast<std::size_t>(EndToEnd::joints));
    // Counts the records met while walking the joints. It has to equal the sum of the occurrence
    // table below: 13 joints with 3 records each and 3 component records make 42.
    std::size_t records = 0;
    for (const resdump::Joint& j : f.joints) {
        SCOPED_TRACE(j.sortedJointNumber);
        // Joints 0, 9 and 11 are the first pins of U1, C1 and R1.
        const bool firstPin = j.sortedJointNumber == 0 || j.sortedJointNumber == 9 || j.sortedJointNumber == 11;
        std::vector<std::pair<bool, int>> expected;
        if (firstPin) expected.emplace_back(false, 2);
        // In file order these are the background (3), the gray level (1) and the defect record for
        // the pad gray (4).
        expected.insert(expected.end(), {{false, 3}, {false, 1}, {true, 4}});
        EXPECT_EQ(restest::recordKinds(j), expected);
        for (const resdump::Record& r : j.records) {
            EXPECT_EQ(r.familyName, "Image");
            EXPECT_FALSE(r.characteristicName.empty());
            for (const resdump::Value& v : r.values) EXPECT_FALSE(v.name.empty());
        }
        EXPECT_EQ(j.defective, j.sortedJointNumber == 4);
        records += j.records.size();
        // The exact comparisons below rely on pads of one gray. writeImages draws 3 pixels to each
        // side of the centre, 7 across, which covers the 6 by 6 box of the joint, so the mean is
        // exactly 200, or 5 for the planted joint.
        const float mean = j.sortedJointNumber == 4 ? EndToEnd::plantedGray : EndToEnd::padGray;
        // The component record comes first on a first pin and moves the others up by one place.
        const resdump::Record& gray = j.records[firstPin ? 2 : 1];
        const resdump::Record* at = &gray;
        double v = 0;
        std::size_t used = 0, pos = 0;
        // Decodes one value at pos and moves on by the bytes it used. The values carry no position
        // of their own here, so the calls must follow the stored order, and pos must go back to 0
        // whenever at is pointed to another record.
        auto next = [&](uint32_t kind) {
            EXPECT_TRUE(resdump::ResFileReader::decodeValue(at->valueBytes.data() + pos, at->valueBytes.size() - pos, kind, v,
                                                            used));
            pos += used;
            return v;
        };
        EXPECT_EQ(next(0x1), 1);  // Slice Number
        EXPECT_EQ(next(0x84), mean);
        EXPECT_EQ(next(0x10084), mean);
        // The fixture's pad box is 6 by 6, hence 6 here and 36 for the next value.
        EXPECT_EQ(next(0x2), 6);
        EXPECT_EQ(next(0x4), 36);
        // The expected value is 150 for a bright pad and -45 for the planted one, so it must keep
        // its sign.
        EXPECT_EQ(next(0x42), mean - 50.0f);
        EXPECT_EQ(static_cast<uint8_t>(next(0x201)), static_cast<uint8_t>(static_cast<int>(mean / 100.0f * 100.0f)));
        // All bytes have been used, so the record holds no value beyond the ones listed above.
        EXPECT_EQ(pos, gray.valueBytes.size());
        at = &j.records[firstPin ? 1 : 0];  // Background
        pos = 0;
        EXPECT_EQ(next(0x84), EndToEnd::boardGray);
        at = &j.records.back();  // Pad Gray
        pos = 0;
        EXPECT_EQ(next(0x84), mean);
        EXPECT_EQ(at->degree, j.sortedJointNumber == 4 ? 2 : 0);
    }
    const resdump::Record& opens = f.joints[0].records[0];
    // Two bytes of pin count and four of mean, packed without padding. The float begins at offset
    // 2, which is why it is copied out with memcpy and not read through a pointer.
    ASSERT_EQ(opens.valueBytes.size(), 6u);
    int16_t pins;
    float meanOfMeans;
    std::memcpy(&pins, opens.valueBytes.data(), 2);
    std::memcpy(&meanOfMeans, opens.valueBytes.data() + 2, 4);
    EXPECT_EQ(pins, 9);
    // Eight bright pads and the planted one: (8 * 200 + 5) / 9 is about 178.33.
    EXPECT_FLOAT_EQ(meanOfMeans, (8 * EndToEnd::padGray + EndToEnd::plantedGray) / 9);
    // One command for each of the components U1, C1 and R1.
    EXPECT_EQ(enginetest::EngineHarness::recorder()->executedCommands().size(), 3u);

    // The tables count one per record; the algorithms count their joints.
    EXPECT_EQ(f.characteristicOccurences, (std::vector<int32_t>{13, 3, 13, 13, 0}));
    int32_t sum = 0;
    for (int32_t c : f.characteristicOccurences) sum += c;
    EXPECT_EQ(static_cast<std::size_t>(sum), records);
    EXPECT_EQ(f.algorithmOccurences, (std::vector<int32_t>{13, 13}));
    // The family total is the sum over its two algorithms, 13 + 13.
    EXPECT_EQ(f.familyOccurences, (std::vector<int32_t>{26}));
}

TEST_F(ResultsRunTest, ReportCadCopiesAreReusedUntilTheProgramChanges) {
    const std::string c0 = hashName(EngineDirectories::reportCadFile("PANEL1", "BOARD1")) + ".C0";
    // Only the final digit differs between the first and the second copy, so .C0 becomes .C1.
    const std::string c1 = c0.substr(0, c0.size() - 1) + "1";
    // Each run names its file after its start second: runs in one second share a name.
    std::set<std::string> expected{c0, c1};
    ASSERT_EQ(run({}), 0u);
    expected.insert(resultsFile().filename().string());
    ASSERT_EQ(run({}, request(1)), 0u);
    expected.insert(resultsFile().filename().string());
    resdump::ResFileContents f = restest::decode(resultsFile());
    ASSERT_TRUE(f.consistent());
    // The second run finds the program identity unchanged and refers to the existing copy.
    EXPECT_EQ(f.header.reportCadCopyName, c0);
    EXPECT_TRUE(f.header.programNameCopyZero);  // the consolidation word is not 0
    EXPECT_EQ(f.header.programName, "PROGRAM-A");

    // A changed program identity makes the next numbered copy; without curias.dat no version block.
    writer().write(EndToEnd::panel({11, 22, 34}));
    std::filesystem::remove(h.rel() / "voz" / "CURIAS.DAT");
    ASSERT_EQ(run({}), 0u);
    f = restest::decode(resultsFile());
    ASSERT_TRUE(f.consistent());
    EXPECT_EQ(f.header.reportCadCopyName, c1);
    EXPECT_EQ(f.header.reportCadProgramId[2], 34);
    EXPECT_FALSE(f.versionBlock);
    // Without a version block nothing lies between its offset and the joint data, so both offsets
    // are equal.
    EXPECT_EQ(f.header.vozVersionOffset, f.section.dataOffset);
    EXPECT_EQ(twtest::readFileBytes(res() / c1), twtest::readFileBytes(reportCad()));
    expected.insert(resultsFile().filename().string());
    // The whole folder is compared, so a needless third copy or a leftover temporary file would
    // fail here too.
    EXPECT_EQ(resFiles(), std::vector<std::string>(expected.begin(), expected.end()));

    // Without a report-CAD file the copy fails with -104 and the results file is still written.
    std::filesystem::remove(reportCad());
    CxLog::clear();
    ASSERT_EQ(run({}), 0u);
    // The failed copy is only logged: the run above still returned 0.
    EXPECT_TRUE(CxLog::contains("Error in End Results Consolidation: Error opening file: " +
                                enginepaths::shownPath(EngineDirectories::reportCadFile("PANEL1", "BOARD1"))));
    f = restest::decode(resultsFile());
    ASSERT_TRUE(f.consistent());
    EXPECT_EQ(f.header.reportCadCopyName, "");
    EXPECT_EQ(f.section.numProcessedJoints, EndToEnd::joints);
}

TEST_F(ResultsRunTest, AnUnwritableResultsRootEndsTheRunWithoutAFile) {
    // A plain file stands where a folder is needed, so nothing can be created below it. Unlike
    // removed write permissions, this also holds for a privileged user.
    twtest::writeFileBytes(h.work() / "plain", "a file, no folder");
    h.environment().setVariable("RESROOT", (h.work() / "plain" / "res").string());
    // The object is made for the effect of its constructor alone, which takes up the changed
    // RESROOT. Without it the run would go on with the earlier root.
    EngineDirectories{};
    // 10 is the status of EndInspection itself, since run() would give 99 or 98 for a failure
    // before it.
    EXPECT_EQ(run({4}), 10u);
    EXPECT_STREQ(reply.inspect.resultsFile, "");
    EXPECT_FALSE(h.engine().isRunning());
    EXPECT_TRUE(CxLog::contains("There was a problem writing to " + enginepaths::shownPath(getResRoot())));
    EXPECT_TRUE(CxLog::contains("Error in End Results Consolidation: Error opening " + enginepaths::shownPath(getResRoot())));
    EXPECT_EQ(restest::collection().getProcessedJointCount(), 0);
    // res() still names the usual folder, so this shows that the engine did not fall back to it.
    EXPECT_TRUE(resFiles().empty());
    // The starting values -1 and "x" differ from the expected 0 and empty text, so the checks pass
    // only if the call really sets them.
    int32_t processed = -1, bad = -1, spare = -1;
    std::string file = "x";
    ASSERT_TRUE(h.engine().getRsltsCons()->getBoardTestResult(processed, bad, file, spare));
    EXPECT_EQ(processed, 0);
    EXPECT_EQ(file, "");

    // With the root restored, the same engine has to complete a normal run, which shows that the
    // failed one left no blocking state.
    h.environment().setVariable("RESROOT", (h.work() / "res").string());
    EngineDirectories{};
    EXPECT_EQ(run({}), 0u);  // the engine goes on
}

// Board tests of one start second, one after the other and two at once (as two hosts on one results
// root): each gets a results file of its own and none replaces another's.
TEST_F(ResultsRunTest, BoardTestsStartedInTheSameSecondKeepTheirOwnResultsFiles) {
    ASSERT_EQ(run({4}), 0u);
    // The engine keeps this start time after the run. The consolidations made below take it over,
    // so the collision of names does not depend on how fast the test runs.
    const TDateTime start = h.engine().getTestStartTime();
    const std::string first = reply.inspect.resultsFile;
    ASSERT_EQ(first, CIASRsltsCons::resultsFileName(start, "M1"));
    // Kept so that the end of the test can show that no later board test has overwritten this
    // file.
    const std::string firstBytes = twtest::readFileBytes(resultsFile());

    std::set<std::string> names = {first};
    std::string error;
    {
        SCOPED_TRACE("the next test of the same second");
        CIASRsltsCons next(&h.engine(), nullptr);
        ASSERT_EQ(next.beginBoard(error), 0);
        // The third argument numbers the files of one second. The first file has the plain name,
        // the next one number 1.
        EXPECT_EQ(next.resultsFilePath(), CIASRsltsCons::resultsFileName(start, "M1", 1));
        EXPECT_EQ(next.endBoard(error), 0) << error;
        // insert reports false for a name already in the set, which would mean that two tests
        // shared a file.
        EXPECT_TRUE(names.insert(next.resultsFilePath()).second);
    }
    {
        SCOPED_TRACE("two tests at once");
        CIASRsltsCons one(&h.engine(), nullptr), two(&h.engine(), nullptr);
        ASSERT_EQ(one.beginBoard(error), 0);
        // Both are begun before either ends, so the names must already differ at this point. They
        // are then ended in reverse order, so the outcome may not depend on the first one
        // finishing first.
        ASSERT_EQ(two.beginBoard(error), 0);
        EXPECT_NE(one.resultsFilePath(), two.resultsFilePath());
        EXPECT_EQ(two.endBoard(error), 0) << error;
        EXPECT_EQ(one.endBoard(error), 0) << error;
        EXPECT_TRUE(names.insert(one.resultsFilePath()).second);
        EXPECT_TRUE(names.insert(two.resultsFilePath()).second);
    }
    EXPECT_EQ(twtest::readFileBytes(resultsFile()), firstBytes);  // the first test's defect kept
    for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(enginepaths::resolveExisting(name))) << name;
    // Results files and the report-CAD copy, no claim left behind.
    EXPECT_EQ(resFiles().size(), names.size() + 1);
}

// A view reported as soon as the run has started (as a processor may, before the results thread has
// taken its start word) stays on the retest list.
TEST_F(ResultsRunTest, AViewReportedAtTheStartOfTheRunIsRetested) {
    twtest::writeFileBytes(h.rel() / "config" / "defectanalyzer.cfg", "MANUAL\r\nzHeightInMilsForRetest1=1\r\n");
    CVexar& e = h.engine();
    // No pad is planted dark, so a view on the retest list can only come from the explicit report
    // below. The steps of run() are spelled out here because that report has to fall between
    // StartInspection and EndInspection.
    EndToEnd::writeImages(h.images(), EndToEnd::panel().boards[0], h.frameWidth(), h.frameHeight(), {});
    h.imageServer()->forgetImages();
    ASSERT_EQ(e.LoadTestViewList(1, nullptr, 2), 0u);
    const VOZ_INSPECT start = request();
    ASSERT_EQ(e.StartInspection(&start), 0u);
    // Called with no wait after the start, to meet the moment at which a late reset of the list
    // would drop the view.
    addViewToRetestList(1);
    ASSERT_EQ(e.EndInspection(&reply), 0u);
    EXPECT_EQ(reply.inspect.defectiveJoints, 0);
    int32_t retests = 0;
    ASSERT_EQ(e.makeViewDeltaZs(&retests), 0u);
    RETEST_INFO info{};
    ASSERT_EQ(e.getDefectiveViewList(1, &info, 0), 0u);
    // One character for each view, from view 0 on: only view 1 was reported.
    EXPECT_EQ(std::string(info.defective, 3), "010");
    // The configured 1 mil is 25.4 micrometres, or 25400 nanometres.
    EXPECT_EQ(info.values[1], 25400);
}

TEST_F(ResultsRunTest, ARetestMergesIntoThePreviousResults) {
    twtest::writeFileBytes(h.rel() / "config" / "defectanalyzer.cfg",
                           "# retest at the same height, keeping the first results\r\nMANUAL\r\nDIAG\r\n"
                           "zHeightInMilsForRetest1=0\r\n");
    // The format file for the diagnostic mode that the second run switches on. Its size differs
    // from that of the normal one, which moves the joint data in the results file.
    twtest::writeFileBytes(h.rel() / "voz" / "DRESFMT.DAT", formatFile());
    CVexar& e = h.engine();

    // The first run: joints 4 and 10 dark. Its file is kept as abc.re$.
    ASSERT_EQ(run({4, 10}), 0u);
    ASSERT_EQ(reply.inspect.defectiveJoints, 2);
    // A fixed name sets the first results apart from the files of later runs, and each merge below
    // is aimed at it.
    const std::filesystem::path old = res() / "abc.re$";
    std::filesystem::rename(resultsFile(), old);
    const std::string first = twtest::readFileBytes(old);
    int32_t retests = 0;
    ASSERT_EQ(e.makeViewDeltaZs(&retests), 0u);
    EXPECT_EQ(retests, 1);
    RETEST_INFO info{};
    ASSERT_EQ(e.getDefectiveViewList(1, &info, 0), 0u);
    // Joint 4 lies in view 0 and joint 10 in view 1, so both views are due.
    EXPECT_EQ(std::string(info.defective, 3), "110");

    // The retest in diagnostic file mode (a longer format block: another DataOffset); joint 10 is good now.
    RuntimePanel diag = EndToEnd::panel();
    diag.diagSwitches["DIAGBITS.MRF"] = {DiagSwitchRecord{1, 1, 0x100}};
    writer().writeSwitchFiles(diag);
    // The switch files were changed on disk after the board was loaded. The engine has to be told,
    // and the next line confirms the mode before the run relies on it.
    ASSERT_EQ(e.CfgChange(1, nullptr), 0u);
    ASSERT_TRUE(e.getRslts()->isDiagnosticMode());
    ASSERT_EQ(run({4}), 0u);
    const std::filesystem::path retest = resultsFile();
    // Decoded from the bytes kept above, because the merge replaces the file itself.
    const resdump::ResFileContents a = resdump::ResFileReader::read(std::vector<uint8_t>(first.begin(), first.end()));
    const resdump::ResFileContents b = restest::decode(retest);
    ASSERT_TRUE(a.consistent()) << a.inconsistency->text;
    ASSERT_TRUE(b.consistent()) << b.inconsistency->text << " at " << b.inconsistency->offset;
    // A precondition of the test: with equal offsets, a merge that copied joint positions
    // unchanged from the retest could pass unnoticed.
    ASSERT_NE(a.section.dataOffset, b.section.dataOffset);

    ASSERT_EQ(e.mergeResultFiles(0, (getResRoot() + "abc.re$").c_str()), 0u);
    EXPECT_EQ(twtest::readFileBytes(res() / "abc.0"), first);  // the previous results kept once
    // The retest's own file is used up by a merge that succeeds. The failing merges further down
    // must leave it in place.
    EXPECT_FALSE(std::filesystem::exists(retest));
    const resdump::ResFileContents m = restest::decode(old);
    ASSERT_TRUE(m.consistent()) << m.inconsistency->text << " at " << m.inconsistency->offset;
    int32_t defects = -1;
    ASSERT_EQ(e.getNumberOfDefects(&defects), 0u);
    EXPECT_EQ(defects, 1);
    EXPECT_EQ(m.section.numBadJoints, 1);
    // The end time comes from the retest, while the format and version blocks stay those of the
    // first run.
    EXPECT_EQ(m.header.testEnd.second, b.header.testEnd.second);
    EXPECT_EQ(m.format.bytes, a.format.bytes);
    EXPECT_EQ(m.versionBlock, a.versionBlock);
    ASSERT_EQ(m.joints.size(), a.joints.size());
    // Only the value bytes are compared, as the positions of the records in the two files may
    // differ.
    auto recordBytes = [](const resdump::Joint& j) {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& r : j.records) out.push_back(r.valueBytes);
        return out;
    };
    for (std::size_t k = 0; k < m.joints.size(); ++k) {
        SCOPED_TRACE(k);
        // Joint 10 is taken from the retest because it was bad and is now good. Joint 4, bad both
        // times, and the joints that were good both times keep their first records.
        const resdump::Joint& from = k == 10 ? b.joints[k] : a.joints[k];  // good now: the retest's records
        EXPECT_EQ(restest::recordKinds(m.joints[k]), restest::recordKinds(from));
        EXPECT_EQ(recordBytes(m.joints[k]), recordBytes(from));
        EXPECT_EQ(m.joints[k].defective, k == 4);  // defective in both: kept as defective
    }

    // A later merge of the series replaces the file and keeps no further copy.
    ASSERT_EQ(run({4}), 0u);
    ASSERT_EQ(e.mergeResultFiles(0, (getResRoot() + "abc.re$").c_str()), 0u);
    EXPECT_EQ(twtest::readFileBytes(res() / "abc.0"), first);
    ASSERT_TRUE(restest::decode(old).consistent());

    // A rename that fails leaves the old file whole; the merge reports it.
    const std::string merged = twtest::readFileBytes(old);
    // The replacement reports failure without moving anything, so the merge reaches its last step
    // and has to undo its work.
    ReTestHandler::setRenameFunction([](const std::filesystem::path&, const std::filesystem::path&) { return false; });
    ASSERT_EQ(run({4}), 0u);
    const std::filesystem::path own = resultsFile();
    const std::string ownBytes = twtest::readFileBytes(own);
    EXPECT_NE(e.mergeResultFiles(0, (getResRoot() + "abc.re$").c_str()), 0u);
    EXPECT_TRUE(CxLog::contains("Error renaming new result file."));
    EXPECT_EQ(twtest::readFileBytes(old), merged);
    // The retest file may be removed only after the rename has succeeded.
    ASSERT_TRUE(std::filesystem::exists(own));  // the retest's results are not lost
    EXPECT_EQ(twtest::readFileBytes(own), ownBytes);
    // The temporary file has to go as well, or it would stand in the way of the next merge.
    EXPECT_FALSE(std::filesystem::exists(res() / "abc.re$_tmp"));
    ReTestHandler::setRenameFunction(nullptr);

    // Results of another board are not merged: both files stay as they are.
    std::string other = merged;
    // A single changed byte in the header keeps the file readable, so the refusal must come from
    // comparing the boards and not from damage.
    other[11] = 'X';  // BoardName "XOARD1"
    twtest::writeFileBytes(old, other);
    ASSERT_EQ(run({4}), 0u);
    const std::string newer = twtest::readFileBytes(resultsFile());
    EXPECT_EQ(e.mergeResultFiles(0, (getResRoot() + "abc.re$").c_str()), 20u);
    EXPECT_TRUE(CxLog::contains("Assertion \"checkTestResultHeader()\" failed in file src\\vexarlib\\ReTestHandler on line 372"));
    EXPECT_EQ(twtest::readFileBytes(old), other);
    EXPECT_EQ(twtest::readFileBytes(resultsFile()), newer);
    EXPECT_FALSE(std::filesystem::exists(res() / "abc.re$_tmp"));

    // A cut old file ends the merge with a file error naming it; it stays as it was.
    twtest::writeFileBytes(old, merged.substr(0, 900));
    EXPECT_EQ(e.mergeResultFiles(0, (getResRoot() + "abc.re$").c_str()), 3u);
    EXPECT_TRUE(CxLog::contains("The results file " + enginepaths::shownPath(getResRoot() + "abc.re$") + " is cut or damaged"));
    EXPECT_EQ(twtest::readFileBytes(old), merged.substr(0, 900));

    // A link in the merge file's place is not written through: the merge fails naming it.
    twtest::writeFileBytes(old, merged);
    ASSERT_EQ(run({4}), 0u);
    const twtest::TempDir outside;
    twtest::writeFileBytes(outside.path() / "keep", "abc");
    // The link takes the exact name of the merge's temporary file and points out of the results
    // folder. If it were followed, the merged results would overwrite keep.
    std::filesystem::create_symlink(outside.path() / "keep", res() / "abc.re$_tmp");
    EXPECT_EQ(e.mergeResultFiles(0, (getResRoot() + "abc.re$").c_str()), 2u);  // a file that cannot be opened
    EXPECT_TRUE(CxLog::contains("Error opening " + enginepaths::shownPath(getResRoot() + "abc.re$_tmp") +
                                ": it is a link, not a results file"));
    // Neither the target of the link nor the previous results may change when the merge fails.
    EXPECT_EQ(twtest::readFileBytes(outside.path() / "keep"), "abc");
    EXPECT_EQ(twtest::readFileBytes(old), merged);
}

}  // namespace

// resdump's reader and program: a results file built here byte by byte
// (with and without format tables), the golden file of the engine's tests,
// and damaged files, each reported at the offset of its first inconsistency.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ResDumpText.h"
#include "ResFileReader.h"
#include "TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v lowest byte first and grows the buffer with zeros when the field reaches past its end;
// it does not shrink it. The builders use it for fields in a buffer already sized and for offsets
// filled in once a later block's place is known. put(b, 492, 2024, 2) stores E8 07.
void put(Bytes& b, std::size_t at, uint32_t v, int width) {
    if (b.size() < at + width) b.resize(at + width);
    for (int i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}
// Writes a counted string: one length byte, then the characters with no terminator. The rest of a
// fixed-width field keeps the zeros it had. The length is stored in one byte, so t must not exceed
// 255 characters.
void text(Bytes& b, std::size_t at, const std::string& t) {
    if (b.size() < at + 1 + t.size()) b.resize(at + 1 + t.size());
    b[at] = static_cast<uint8_t>(t.size());
    std::memcpy(b.data() + at + 1, t.data(), t.size());
}
void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// A format block: one family "Image" with the characteristic "Gray Level" (Slice Number kind 1,
// Mean 0x84, Unknown kind 0x10) of algorithm "Probe"; or the header alone.
Bytes format(bool tables) {
    // The flag converts to 1 or 0, so the same formulas serve both shapes: without tables every
    // offset below is 178 and the block ends there.
    const uint32_t F = tables, C = tables, M = tables ? 3 : 0, A = tables;
    // Each table starts where the one before it ends, the records first and then the names in
    // slots of 32 bytes. With tables the offsets are 178, 186, 194, 206, 238, 270 and 366, and the
    // block is 398 bytes long.
    const uint32_t ft = 178, ct = ft + 8 * F, mt = ct + 8 * C, fn = mt + 4 * M, cn = fn + 32 * F, mn = cn + 32 * C,
                   an = mn + 32 * M;
    Bytes b(an + 32 * A, 0);
    std::memcpy(b.data(), "RESFMT  ", 8);
    put(b, 8, static_cast<uint32_t>(b.size()), 4);
    put(b, 20, F, 2);
    put(b, 38, C, 2);
    put(b, 56, M, 2);
    put(b, 172, A, 2);
    // Pairs of a header field and the offset it holds. The offsets count from the start of the
    // block, not of the results file, so the block can be appended at any position.
    const std::pair<std::size_t, uint32_t> offsets[] = {{22, ft}, {26, fn}, {40, ct}, {44, cn}, {58, mt}, {62, mn}, {174, an}};
    for (const auto& [at, v] : offsets) put(b, at, v, 4);
    put(b, 74, 1, 2);
    text(b, 76, "REVU_DA");
    if (tables) {
        // References between the tables count from 1, so the family's first characteristic and
        // first algorithm are both 1, not 0.
        put(b, ft, 1, 2), put(b, ft + 2, 1, 2), put(b, ft + 4, 1, 2), put(b, ft + 6, 1, 2);
        // The 3 is the number of measurements in a single byte and must agree with M above; the
        // last 1 is the algorithm's position within the family.
        put(b, ct, 1, 2), put(b, ct + 2, 3, 1), put(b, ct + 3, 0x05, 1), put(b, ct + 4, 1, 1);
        // The kinds decide how a record's value bytes are split: 0x1 takes one byte and 0x84 takes
        // four. 0x10 is a kind the reader does not decode, which lets the tests check that such a
        // measurement uses no bytes and yields no value.
        put(b, mt, 0x1, 4), put(b, mt + 4, 0x84, 4), put(b, mt + 8, 0x10, 4);
        text(b, fn, "Image");
        text(b, cn, "Gray Level");
        text(b, mn, "Slice Number"), text(b, mn + 32, "Mean"), text(b, mn + 64, "Unknown");
        text(b, an, "Probe");
    }
    return b;
}

// A results file of 3 joints: joint 0 an SPC record (slice number 2, mean 12.5) and a failing
// defect record; joint 1 nothing; joint 2 an SPC record. Tables of 1, 1 and 2 counts.
Bytes resultsFile(bool tables, bool version = true) {
    // The first 698 bytes are the file header and the next 120 the section header. The blocks
    // after them must be appended in file order, because each offset stored below is the buffer's
    // size at the moment its block begins.
    Bytes b(818, 0);
    std::memcpy(b.data(), "TRFILE  ", 8);
    text(b, 10, "BOARD1");
    put(b, 90, 2, 2);
    text(b, 92, "PROG");
    text(b, 172, "PANEL1");
    text(b, 252, "PROG");
    text(b, 332, "OP");
    text(b, 412, "M1");
    put(b, 492, 2024, 2), put(b, 494, 3, 2), put(b, 502, 9, 2);
    std::memcpy(b.data() + 520, "ABC.C0", 6);
    put(b, 556, 1, 2);
    put(b, 558, 698, 4);
    text(b, 698, "Engine Data");
    put(b, 698 + 32, 818, 4);
    append(b, format(tables));
    // Taken after the format block is in place, so it marks that block's end. Without a version
    // block it equals the data offset, which is how the reader can tell that there is none.
    put(b, 634, static_cast<uint32_t>(b.size()), 4);
    if (version) {
        // A 32-bit length of 4, then that many characters; the length does not count its own four
        // bytes.
        const Bytes v = {4, 0, 0, 0, 'V', '1', '.', '0'};
        append(b, v);
    }
    const uint32_t data = static_cast<uint32_t>(b.size());
    put(b, 698 + 40, data, 4);
    // The third byte is the length of the whole record, its three leading bytes included: 3 + 1 +
    // 4 = 8. The last four bytes are the float 0x41480000, lowest byte first.
    const Bytes spc = {1, 1, 8, 2, 0, 0, 0x48, 0x41};  // slice number 2, 12.5
    // A defect record has the same three leading bytes; the 2 after them is read back as the
    // degree.
    const Bytes defect = {1, 1, 5, 2, 7};
    // This record ends after its slice number, 9, and has no mean. The file must still count as
    // consistent, so a record may stop before its characteristic's last measurement.
    const Bytes spc2 = {1, 1, 4, 9};
    append(b, spc), append(b, defect), append(b, spc2);
    const uint32_t index = static_cast<uint32_t>(b.size());
    put(b, 698 + 36, index, 4);
    put(b, 698 + 44, 2, 4), put(b, 698 + 48, 1, 4), put(b, 698 + 52, 3, 4);
    Bytes items(24, 0);
    // An index item is 8 bytes: the offset of the joint's records within the data, with bit 31 set
    // for a defective joint, then the lengths of its SPC and defect records. Joint 0 starts at 0
    // with 8 and 5 bytes. Joint 1 keeps the zeros of bytes 8 to 15. Joint 2 starts at 8 + 5 = 13.
    put(items, 0, 0x80000000u, 4), put(items, 4, 8, 2), put(items, 6, 5, 2);
    put(items, 16, 13, 4), put(items, 20, 4, 2);
    append(b, items);
    put(b, 622, static_cast<uint32_t>(b.size()), 4);
    append(b, Bytes{3, 0, 0, 0});
    put(b, 626, static_cast<uint32_t>(b.size()), 4);
    append(b, Bytes{2, 0, 0, 0});
    put(b, 630, static_cast<uint32_t>(b.size()), 4);
    append(b, Bytes{2, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// Covers the two extremes of the builder: with tables, values get names and numbers; without
// tables or version block, the same records are shown as raw bytes after their three leading ones.
TEST(ResDumpTest, AFileWithFormatTablesIsDecodedWithNamesAndValues) {
    const resdump::ResFileContents c = resdump::ResFileReader::read(resultsFile(true));
    ASSERT_TRUE(c.consistent()) << c.inconsistency->text << " at " << c.inconsistency->offset;
    EXPECT_EQ(c.header.boardName, "BOARD1");
    EXPECT_EQ(c.header.reportCadCopyName, "ABC.C0");
    EXPECT_EQ(c.format.familyTable.at(0).name, "Image");
    ASSERT_EQ(c.joints.size(), 2u);
    const resdump::Record& r = c.joints[0].records[0];
    EXPECT_EQ(r.characteristicName, "Gray Level");
    EXPECT_EQ(r.algorithmName, "Probe");
    ASSERT_EQ(r.values.size(), 2u);  // the unknown kind wrote no bytes
    EXPECT_EQ(r.values[0].name, "Slice Number");
    EXPECT_EQ(r.values[0].number, 2);
    EXPECT_EQ(r.values[1].number, 12.5);
    EXPECT_EQ(c.joints[0].records[1].degree, 2);
    EXPECT_TRUE(c.joints[0].defective);
    // Joints without records are left out of the list, so its second entry is joint 2; a position
    // in the list is not a joint number.
    EXPECT_EQ(c.joints[1].sortedJointNumber, 2);
    EXPECT_EQ(c.characteristicOccurences, (std::vector<int32_t>{2, 0}));
    const std::string full = resdump::fullText(c);
    EXPECT_NE(full.find("    Mean = 12.5 (kind 0x84)\n"), std::string::npos);
    EXPECT_NE(full.find("version block: 4 bytes \"V1.0\""), std::string::npos);
    EXPECT_NE(full.find("consistent: "), std::string::npos);
    // The builder sets only year, month and seconds of the start time and nothing of the end time,
    // so the zero days and the all-zero end time are the expected text.
    EXPECT_TRUE(twtest::sameText(resdump::summaryText(c),
                                 "board \"BOARD1\" #2 of panel \"PANEL1\", program \"PROG\", machine \"M1\"\n"
                                 "tested 2024-03-00 00:00:09 to 0000-00-00 00:00:00 by \"OP\"\n"
                                 "joints: 2 processed, 1 bad, 2 with records, 1 marked defective\n"
                                 "joints without records (not inspected): 1 of 3: 1\n"
                                 "records: 2 SPC, 1 defect\n"
                                 "consistent: " + std::to_string(c.fileSize) + " bytes\n"));

    const resdump::ResFileContents plain = resdump::ResFileReader::read(resultsFile(false, false));
    ASSERT_TRUE(plain.consistent()) << plain.inconsistency->text;
    EXPECT_FALSE(plain.versionBlock);
    EXPECT_TRUE(plain.joints[0].records[0].values.empty());  // no kinds: the bytes only
    EXPECT_NE(resdump::fullText(plain).find("values: 02 00 00 48 41"), std::string::npos);
}

// The summary names the index's joints without records, in runs; a damaged file names none.
TEST(ResDumpTest, TheSummaryNamesTheJointsWithoutRecords) {
    // Returns what follows the key up to the end of its line, or a marker when the summary has no
    // such line, so an absent line and an empty one compare differently.
    const auto line = [](const resdump::ResFileContents& c) {
        const std::string text = resdump::summaryText(c);
        const std::string key = "joints without records (not inspected): ";
        const std::size_t at = text.find(key);
        return at == std::string::npos ? std::string("(no line)")
                                       : text.substr(at + key.size(), text.find('\n', at) - at - key.size());
    };
    // The first case covers single joints and a run together: of 13 joints, 4, 6 to 10 and 12 are
    // missing, 1 + 5 + 1 = 7. The others cover none missing, all missing, a run ending before the
    // last joint, and an empty index.
    const struct {
        int32_t items;
        std::vector<int32_t> withRecords;
        const char* shown;
    } cases[] = {
        {13, {0, 1, 2, 3, 5, 11}, "7 of 13: 4, 6-10, 12"},
        {3, {0, 1, 2}, "none"},
        {4, {}, "4 of 4: 0-3"},
        {5, {4}, "4 of 5: 0-3"},
        {0, {}, "none"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        resdump::ResFileContents c;
        c.section.numItems = k.items;
        for (int32_t j : k.withRecords) {
            resdump::Joint joint;
            joint.sortedJointNumber = j;
            c.joints.push_back(joint);
        }
        EXPECT_EQ(line(c), k.shown);
        // The same contents with an inconsistency added must lose the line: once decoding has
        // stopped early, a joint absent from the list may simply not have been reached.
        c.inconsistency = resdump::Inconsistency{900, "cut"};
        EXPECT_EQ(line(c), "(no line)");
    }
}

// Each case damages its own copy of one good file, so the offset reported can come only from that
// change. The file has no format tables, which keeps the format block at 178 bytes.
TEST(ResDumpTest, DamagedFilesNameTheirFirstInconsistency) {
    const Bytes good = resultsFile(false);
    // The two low bytes of each offset are enough because the file is 1061 bytes long: the data
    // begins at 1004 and the index at 1021.
    const uint32_t data = good[698 + 40] | (good[698 + 41] << 8), index = good[698 + 36] | (good[698 + 37] << 8);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        uint64_t offset;
    };
    const Case cases[] = {
        {"cut inside the header", [](Bytes& b) { b.resize(500); }, 0},
        {"magic", [](Bytes& b) { b[0] = 'X'; }, 0},
        {"section offset", [](Bytes& b) { b[558] = 0; }, 558},
        {"format length", [](Bytes& b) { b[818 + 8] += 4; }, 818 + 8},
        {"data offset", [](Bytes& b) { b[698 + 40] += 1; }, 698 + 40},
        {"zero record length", [&](Bytes& b) { b[data + 2] = 0; }, data + 2},
        {"bit 31", [&](Bytes& b) { b[index + 3] = 0; }, index},
        {"record outside the data", [&](Bytes& b) { b[index + 16] = 200; }, index + 16},
        {"record longer than its joint's SPC length", [&](Bytes& b) { b[index + 20] = 3; }, data + 13 + 2},
        {"data no index item names", [&](Bytes& b) { std::fill(b.begin() + index + 16, b.begin() + index + 24, 0); }, data + 13},
        {"cut table", [](Bytes& b) { b.pop_back(); }, 0},
        {"cut file", [&](Bytes& b) { b.resize(index + 4); }, index},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        c.damage(b);
        const resdump::ResFileContents r = resdump::ResFileReader::read(b);
        ASSERT_FALSE(r.consistent());
        // A 0 in the table leaves the offset unchecked here; the dump must still name whichever
        // offset the reader recorded.
        if (c.offset) { EXPECT_EQ(r.inconsistency->offset, c.offset) << r.inconsistency->text; }
        EXPECT_NE(resdump::fullText(r).find("INCONSISTENT at offset " + std::to_string(r.inconsistency->offset)),
                  std::string::npos);
    }
}

TEST(ResDumpTest, TheProgramExitsNonZeroAtAnInconsistency) {
    twtest::TempDir dir;
    const Bytes good = resultsFile(true);
    twtest::writeFileBytes(dir / "good.RE$", std::string(good.begin(), good.end()));
    // 900 lies inside the format header, which runs from 818 to 996, so both file headers are
    // whole and the first failure is at 818.
    twtest::writeFileBytes(dir / "cut.RE$", std::string(good.begin(), good.begin() + 900));
    // Runs the program through the shell with its error output joined to the pipe, so usage and
    // error lines are captured too. The pipe is read to its end before pclose, which waits for the
    // program and gives its status.
    auto run = [&](const std::string& args, std::string& out) {
        FILE* p = ::popen((std::string(RESDUMP_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
        char buffer[4096];
        std::size_t n;
        out.clear();
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        return WEXITSTATUS(::pclose(p));
    };
    std::string out;
    EXPECT_EQ(run("--summary " + (dir / "good.RE$").string(), out), 0);
    EXPECT_NE(out.find("joints: 2 processed, 1 bad"), std::string::npos);
    EXPECT_EQ(run((dir / "cut.RE$").string(), out), 1);
    EXPECT_NE(out.find("INCONSISTENT at offset 818: the result format header lies past the end of the file (900 bytes)"), std::string::npos)
        << out;
    EXPECT_EQ(run("", out), 2);
    // The engine tests' golden file, written by the engine's writer, reads back whole.
    const resdump::ResFileContents g =
        resdump::ResFileReader::readFile(twtest::sourceDir() / "vexar/tests/results/golden/handfilled.RE$");
    EXPECT_TRUE(g.consistent());
}

TEST(ResDumpTest, AFileThatCannotBeReadIsOneLineNamingIt) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "empty.RE$", "");
    twtest::writeFileBytes(dir / "locked.RE$", "TRFILE  ");
    std::filesystem::create_directories(dir / "folder.RE$");
    // Done after the file is written, since an ordinary user could no longer open it for writing.
    std::filesystem::permissions(dir / "locked.RE$", std::filesystem::perms::none);
    // Permissions do not bind the superuser: a file whose read fails stands in then.
    const std::string unreadable = ::geteuid() == 0 ? "/proc/self/mem" : (dir / "locked.RE$").string();
    const struct {
        std::string file;
        const char* what;
    } cases[] = {
        {(dir / "missing.RE$").string(), ": no such file"},
        {(dir / "folder.RE$").string(), ": a folder, not a results file"},
        {(dir / "empty.RE$").string(), ": the file is empty"},
        {unreadable, ": cannot be "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The quotes keep the path one shell word.
        const std::string command = std::string(RESDUMP_PROGRAM) + " '" + c.file + "' 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        const int status = WEXITSTATUS(::pclose(p));
        EXPECT_EQ(status, 3) << out;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // output begins with the expected text. What follows is left open, as the reason a read
        // fails varies.
        EXPECT_EQ(out.rfind("resdump: " + c.file + c.what, 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // The library reads the same as an inconsistency at offset 0.
        const resdump::ResFileContents r = resdump::ResFileReader::readFile(c.file);
        ASSERT_FALSE(r.consistent());
        EXPECT_EQ(r.inconsistency->offset, 0u);
        EXPECT_NE(r.inconsistency->text.find(c.file), std::string::npos) << r.inconsistency->text;
    }
}

}  // namespace

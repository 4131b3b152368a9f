/*
 * Builds a small algorithm family table in memory, lets the description writers turn it into
 * files, and checks the bytes read back. The text files are compared by exact fragments, including
 * line ends, and the binary format files by offsets, counts and checksums. Output goes to
 * temporary folders named by environment variables, which must be set before EngineDirectories is
 * constructed, because that is when the folders are taken over. The table holds raw pointers into
 * its fixture, so the fixture has to stay alive and in place while a writer runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "compat/TextFile.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace {

using namespace descfiles;

// Reads little-endian: bytes 84 00 01 00 give 0x10084. The step through unsigned char keeps a byte
// of 0x80 or more from being sign-extended over the higher bits. The caller must leave four bytes
// after the offset.
uint32_t u32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}
uint32_t u16(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// ORB2 in slot 3 with the algorithms 1 to 9; algorithm 1 has a normal and a
// diagnostic characteristic, algorithm 2 a long-named one.
struct Families {
    t_MeasureDesc m1{"Area", 0x84};
    t_CharacRecordOf<2> normal{"Size", 0x03, 2, 0, 0, 0, 0, 0, 0, {{"Width", 1}, {"Height", 0x10084}}};
    // Counted only in the diagnostic format file, which is why that one has 3 characteristics and
    // 4 measurements and the normal one 2 and 3.
    t_CharacRecordOf<1> diag{"Debug", 0x36, 1, 0, 0, 0, 0, 0, 0, {{"Trace", 1}}};
    // The name has 31 characters, one more than a format file keeps.
    t_CharacRecordOf<1> late{"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 0x01, 1, 0, 0, 0, 0, 0, 0, {{"Late", 0x84}}};
    // The tables store addresses of the records above, so a copied fixture would point into the
    // original.
    t_CharacTableOf<2> table1{2, {reinterpret_cast<t_CharacRecord*>(&normal), reinterpret_cast<t_CharacRecord*>(&diag)}};
    t_CharacTableOf<1> table2{1, {reinterpret_cast<t_CharacRecord*>(&late)}};
    std::vector<t_AlgDescriptor> algs;
    t_AlgFamHeader orb2{};
    t_AlgFamHeader empty{};
    t_AlgFamTbl table{};
    // There is no value array, so the files can only show the default values of the records.
    t_ThreshTableOf<3> thresholds{3, 0, nullptr, {}};

    Families() {
        // The records differ where the writers branch: a float with limits, a long with a value
        // list, and one with null lists. The third also has 7 and 5 where the first has 0 and 1;
        // the configuration file prints words for the first and empty lines for the third.
        thresholds.records[0] = {"Largest diameter", "MAX_DIAM_PCT1", 0, 200.0f, 0.0f, 500.0f, 7, 0, 1,
                                 "Maximum Diameter - Slice 1", "mils", "img", "html", "detail", 0, 0, nullptr, nullptr};
        thresholds.records[1] = {"Mode", "MODE", 1, 1.0f, 0.0f, 1.0f, 8, 4, 0, "Mode", "", "i", "h", "d", 1, 0, "0,1",
                                 "\"Off\",\"On\""};
        thresholds.records[2] = {"Odd", "ODD", 1, 2.0f, 0.0f, 3.0f, 9, 7, 5, "Odd", "", "", "", "", 0, 0, nullptr,
                                 nullptr};
        const char* names[] = {"Locator", "SPC", "Open", "Short", "Insufficient", "Excess", "Misalignment", "Shape",
                               "Voiding"};
        // Sized once before any address is taken, since a later resize could move the descriptors
        // and leave the family's pointers dangling.
        algs.resize(9);
        for (int i = 0; i < 9; ++i) {
            algs[i] = {};
            algs[i].name = names[i];
            // SPC carries a revision keyword without a number, which must give an empty version,
            // while the others give 1.13.
            algs[i].revision = i == 1 ? "$Revision$" : "$Revision:   1.13  $";
        }
        algs[0].characTable = reinterpret_cast<t_CharacTable*>(&table1);
        algs[1].characTable = reinterpret_cast<t_CharacTable*>(&table2);
        algs[5].threshTable = reinterpret_cast<t_ThreshTable*>(&thresholds);
        orb2.slotCount = 128;
        orb2.name = "ORB2";
        orb2.release = "2.05";
        // Descriptors are indexed by algorithm number, which starts at 1, so Locator is in slot 1
        // and Voiding in slot 9. The slots from 10 on stay null and count as not loaded.
        for (int i = 0; i < 9; ++i) orb2.descriptors[i + 1] = &algs[i];
        // Present in the table but without slots, so the writers must treat it like a family that
        // is not loaded.
        empty.slotCount = 0;
        empty.name = "Paste";
        table.slotCount = 128;
        table.families[3] = &orb2;
        table.families[4] = &empty;
    }
};

struct VozFolder {
    twtest::TempDir dir;
    twtest::ScopedEnv ias{"IASROOT", dir.path().string()};
    // The members are initialized before this body runs, so the variable already names the
    // temporary folder when EngineDirectories reads it. The object itself is not needed
    // afterwards.
    VozFolder() { EngineDirectories reinit; }
    std::string file(const char* name) const { return compat::readFileBytes(dir.path() / name); }
};

// Of an odd remainder the smaller half goes to the left: "AB" in 5 leaves 3, one before and two
// after. Text longer than the width is cut. The name search ignores case, needs the whole name and
// returns the first match, or 0 for none. It starts at entry 1, as the empty name shows.
TEST(DescriptionFiles, CenterInLineAndFindTableName) {
    EXPECT_EQ(centerInLine("ORB2_EXCESS", 21, '-'), "-----ORB2_EXCESS-----");
    EXPECT_EQ(centerInLine("AB", 5, '*'), "*AB**");
    EXPECT_EQ(centerInLine("TOOLONG", 3, '-'), "TOO");
    char names[128][32] = {};
    std::strcpy(names[5], "Excess");
    std::strcpy(names[9], "excess");
    EXPECT_EQ(findTableName(names, "EXCESS"), 5);
    EXPECT_EQ(findTableName(names, "Exces"), 0);
    EXPECT_EQ(findTableName(names, ""), 1);  // zeroed entries hold the empty name
}

// The list has fixed family and algorithm names, and Y or N tells whether the table has that entry
// loaded. ORB2 thus lists Solderball as N, and Paste is N with its algorithms.
TEST(DescriptionFiles, FamilyAlgorithmNamesList) {
    VozFolder voz;
    Families fam;
    writeFamilyAlgorithmNames(&fam.table);
    std::string text = voz.file("FAMALGNM.DAT");
    const std::string orb2Block =
        ".FAMILY: ORB2                             3 Y\r\n"
        "@Locator                          1 Y\r\n";
    EXPECT_NE(text.find(orb2Block), std::string::npos);
    EXPECT_NE(text.find("@Voiding                          9 Y\r\n"
                        "@Solderball                      10 N\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("@DeltaZ                          14 N\r\n"
                        "@Pin1                            20 N\r\n"
                        "\r\n"
                        ".FAMILY: Paste                            4 N\r\n"
                        "@Locator                          1 N\r\n"),
              std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the file begins with this text.
    EXPECT_EQ(text.rfind(".FAMILY: Image                            1 N\r\n", 0), 0u);
    // The first Misc must be the one with the leading dot. If it were missing, npos would be
    // compared with npos + 1, which is 0, so the check would fail as well.
    EXPECT_EQ(text.find("FAMILY: Misc"), text.find(".FAMILY: Misc") + 1);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);  // every line end is CR LF
    EXPECT_EQ(text.find(" 81 "), std::string::npos);
}

// Only the number inside the revision keyword is printed. Unlike the names list, this file leaves
// out families without algorithms.
TEST(DescriptionFiles, AlgorithmVersions) {
    VozFolder voz;
    Families fam;
    writeAlgorithmVersions(&fam.table);
    std::string text = voz.file("ALGO_VER.DAT");
    EXPECT_EQ(text.rfind("ORB2                           Release 2.05\r\n"
                         "   Locator                        Version 1.13\r\n"
                         "   SPC                            Version \r\n",
                         0),
              0u);
    EXPECT_EQ(text.find("Paste"), std::string::npos);
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
}

TEST(DescriptionFiles, ThresholdFiles) {
    twtest::TempDir rel;
    // Set before VozFolder, whose constructor makes the engine read both roots. The system
    // defaults land in a thresholds folder beside this root, the machine file below it.
    twtest::ScopedEnv relRoot{"RELROOT", (rel.path() / "rel").string()};
    VozFolder voz;
    Families fam;
    writeDefaultThresholds(&fam.table);
    writeMachineThresholds(&fam.table);
    const std::string sys = compat::readFileBytes(rel.path() / "thresholds" / "SystemDefaults.thresholds");
    EXPECT_EQ(sys.rfind(std::string(54, '#') + "\r\n# FILE: systemDefaults.thresholds\r\n", 0), 0u);
    EXPECT_NE(sys.find("\r\n\r\n@ORB2_EXCESS 0 MAX_DIAM_PCT1       200 \"\" \"\" \"initial\"\r\n"), std::string::npos);
    const std::string dflt = voz.file("DFLT_THR.DAT");
    // Title and section lines are both centred in 79 columns: 13 + 53 + 13 here, and 34 + 11 + 34
    // for ORB2_EXCESS.
    EXPECT_EQ(dflt.rfind(std::string(13, ' ') + "D E F A U L T  A L G O R I T H M  T H R E S H O L D S" +
                             std::string(13, ' ') + "\r\n",
                         0),
              0u);
    EXPECT_NE(dflt.find(std::string(34, '-') + "ORB2_EXCESS" + std::string(34, '-') + "\r\n"), std::string::npos);
    EXPECT_NE(dflt.find("\r\n@ORB2_EXCESS 0 MAX_DIAM_PCT1       200\r\n   Largest diameter\r\n"
                        "   Min: 0  Max: 500  Type: FLOAT\r\n"),
              std::string::npos);
    EXPECT_NE(dflt.find("Min: 0  Max: 1  Type: LONG"), std::string::npos);
    const std::string cfg = compat::readFileBytes(rel.path() / "rel" / "CONFIG" / "algorithms" / "machineThresholds.cfg");
    EXPECT_EQ(cfg.rfind("Version: 8.0.0\r\nAlgorithmFamily: Image\r\n  1\r\n", 0), 0u);
    EXPECT_NE(cfg.find("  Algorithm: Excess\r\n    6\r\n    Threshold: \"Maximum Diameter - Slice 1\"\r\n"
                       "      MAX_DIAM_PCT1\r\n      \"Largest diameter\"\r\n      7\r\n      advanced\r\n"
                       "      \"img\"\r\n      \"html\"\r\n      \"detail\"\r\n      double\r\n      0\r\n"
                       "      500\r\n      200\r\n      \"mils\"\r\n"),
              std::string::npos);
    EXPECT_NE(cfg.find("      string\r\n      \"0,1\"\r\n      \"Off\",\"On\"\r\n      true\r\n      1\r\n"),
              std::string::npos);
    // Unknown codes and null lists leave their lines empty or out, and the next algorithm must
    // follow directly.
    EXPECT_NE(cfg.find("      ODD\r\n      \"Odd\"\r\n      9\r\n      \r\n      \"\"\r\n      \"\"\r\n"
                       "      \"\"\r\n      \r\n  Algorithm: Misalignment"),
              std::string::npos);
    EXPECT_EQ(cfg.find("Paste"), std::string::npos);  // a header without algorithm slots writes nothing
}

TEST(DescriptionFiles, FormatFilesLayoutAndSeal) {
    VozFolder voz;
    Families fam;
    // The second argument selects the diagnostic file when 1 and the normal file when 0.
    WriteFormatFile(&fam.table, 1);
    WriteFormatFile(&fam.table, 0);
    struct Case {
        const char* file;
        uint32_t chars, meas;
    } cases[] = {{"DRESFMT.DAT", 3, 4}, {"RESFMT.DAT", 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string b = voz.file(c.file);
        ASSERT_GE(b.size(), headerSize);
        EXPECT_EQ(b.substr(0, 8), "RESFMT  ");
        EXPECT_EQ(u32(b, 8), b.size());
        std::string zeroed = b;
        // Bytes 8 to 19 hold the size and both checksums, which count as zero in the sums. The
        // 178-byte header leaves the file 2 bytes past a word boundary, so two zero bytes complete
        // the last word; without them the loop would skip the tail.
        for (int i = 8; i < 20; ++i) zeroed[i] = 0;
        zeroed.append(2, '\0');
        uint32_t sum = 0, xr = 0;
        for (std::size_t i = 0; i + 4 <= zeroed.size(); i += 4) sum += u32(zeroed, i), xr ^= u32(zeroed, i);
        EXPECT_EQ(u32(b, 12), sum);
        EXPECT_EQ(u32(b, 16), xr);
        EXPECT_EQ(u16(b, 20), 1u);
        EXPECT_EQ(u16(b, 38), c.chars);
        EXPECT_EQ(u16(b, 56), c.meas);
        EXPECT_EQ(u16(b, 172), 9u);
        // The one family record starts right after the header and takes 8 bytes, so
        // characteristics start at 186. With 3 of them, also 8 bytes each, measurements start at
        // 210; with 2, at 202.
        EXPECT_EQ(u32(b, 22), 178u);
        const uint32_t charOff = u32(b, 40), measOff = u32(b, 58), charNames = u32(b, 44), measNames = u32(b, 62);
        EXPECT_EQ(charOff, 186u);
        EXPECT_EQ(measOff, charOff + 8 * c.chars);
        EXPECT_EQ(b.size(), u32(b, 174) + 32 * 9);
        EXPECT_EQ(u16(b, 178 + 2), c.chars);  // the family's characteristic count
        // the last characteristic is algorithm 2's, cut to 30 characters
        const std::size_t last = charNames + 32 * (c.chars - 1);
        // A name takes 32 bytes: a length byte, up to 30 characters and a closing zero.
        EXPECT_EQ(static_cast<unsigned char>(b[last]), 30);
        EXPECT_EQ(b.substr(last + 1, 31), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123") + '\0');
        const std::size_t lastRec = charOff + 8 * (c.chars - 1);
        // Measurement numbers count from 1. The last characteristic has a single measurement, so
        // its first one equals the total: 4 in the diagnostic file, 3 in the normal one.
        EXPECT_EQ(u16(b, lastRec), c.meas);                 // its first measurement
        EXPECT_EQ(static_cast<unsigned char>(b[lastRec + 4]), 2);  // algorithm 2 of the family
        EXPECT_EQ(u32(b, measOff + 4 * (c.meas - 1)), 0x84u);
        EXPECT_EQ(b.substr(measNames + 32 * (c.meas - 1), 5), std::string("\x04Late"));
        EXPECT_EQ(b.substr(76, 8), std::string("\x07REVU_DA"));
    }
}

TEST(DescriptionFiles, NoLoadedFamilyGivesTheHeaderAlone) {
    VozFolder voz;
    t_AlgFamTbl table{};
    table.slotCount = 128;
    WriteFormatFile(&table, 0);
    std::string b = voz.file("RESFMT.DAT");
    ASSERT_EQ(b.size(), 178u);
    // Empty tables still get valid offsets: each points to the end of the header, which is also
    // the end of the file.
    for (std::size_t at : {22u, 26u, 40u, 44u, 58u, 62u, 174u}) EXPECT_EQ(u32(b, at), 178u) << at;
    // Four 16-bit counts cannot overflow this sum, so zero proves that each of them is zero.
    EXPECT_EQ(u16(b, 20) + u16(b, 38) + u16(b, 56) + u16(b, 172), 0u);
    EXPECT_EQ(u16(b, 74), 1u);
}

}  // namespace

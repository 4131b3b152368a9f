// Thickness table files in both forms, bad files, the cache by path and the
// C interface.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "ThickCalFixture.h"
#include "vexarlib/calibration/ThickCal.h"
#include "vexarlib/calibration/ThickCalAnsi.h"
#include "vexarlib/calibration/ThickCalDict.h"

namespace {

using thickcaltest::KnownCurves;
using thickcaltest::PromptCounter;
using thickcaltest::Table;

// One form character, two 4-byte counts and the triangular table: row b has 256 - b floats,
// together 256 x 257 / 2 = 32896, so 9 + 4 x 32896 = 131593 bytes.
constexpr std::size_t tableOnlySize = 131593;

// Writes in whichever form the calibration is set to and returns the raw file content. The file
// stays on disk, and several tests read it again by its path.
std::string bytesOf(const ThickCal& cal, const std::filesystem::path& file) {
    EXPECT_EQ(writeThickFile(&cal, file.string().c_str()), 1);
    return twtest::readFileBytes(file);
}

// Returns the text thrown by the read, or null when nothing was thrown. Null does not prove that
// the file was read, because a missing file gives a null result without a throw.
const char* readError(const std::filesystem::path& file, ThickCal& into) {
    try {
        readThickFile(&into, file.string().c_str());
    } catch (const char* text) {
        return text;
    }
    return nullptr;
}

// The tolerance is relative above 1 and absolute below it: 0.002 for a value of 200, 0.00001 for
// 0.5. That leaves room for the rounding of six printed digits.
bool nearSix(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(b)); }

// Members are initialised in the order they are declared, so the order matters: prompts must exist
// before the calibrations that raise its count, and k and linear before the calibrations built
// from them.
struct Calibrations {
    PromptCounter prompts;
    KnownCurves k;
    Table linear{[](int b, int d) { return 0.001f * b + 0.07f * d; }};
    ThickCal table{linear.rows()};
    ThickCal measured{k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
                      k.indexes.data()};
    ThickCal foreground{k.n(), k.thicknesses.data(), k.foregrounds.data(), k.fgSigmas.data(), k.fgIndexes.data()};
};

// Compares the fields one by one after the equality operator, so that a failure names the field
// that differs.
void expectSameData(const ThickCal& a, const ThickCal& b) {
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.thicknessCount, b.thicknessCount);
    EXPECT_EQ(a.pointCount, b.pointCount);
    EXPECT_EQ(a.thicknesses, b.thicknesses);
    EXPECT_EQ(a.pointBackground, b.pointBackground);
    EXPECT_EQ(a.pointDelta, b.pointDelta);
    EXPECT_EQ(a.pointSigma, b.pointSigma);
    EXPECT_EQ(a.pointThicknessIndex, b.pointThicknessIndex);
    EXPECT_EQ(a.backgroundFit, b.backgroundFit);
    // The fit parameters are counted from 1 to 5; element 0 is not compared.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(a.thicknessFit[k], b.thicknessFit[k]) << k;
    EXPECT_EQ(a.backgroundFitChiSquare, b.backgroundFitChiSquare);
    EXPECT_EQ(a.thicknessFitChiSquare, b.thicknessFitChiSquare);
}

TEST(ThickCalFile, ByteFormReadsBackExactly) {
    twtest::TempDir dir;
    Calibrations c;
    const std::string table = bytesOf(c.table, dir / "T1.650");
    EXPECT_EQ(table.size(), tableOnlySize);
    EXPECT_EQ(table[0], '1');
    // With a null target the read allocates the calibration, and the caller has to release it with
    // deleteThickCal.
    ThickCal* back = readThickFile(nullptr, (dir / "T1.650").string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->binaryIOMode);
    expectSameData(*back, c.table);
    deleteThickCal(back);

    const uint32_t n = c.k.n(), m = c.k.m();
    const std::size_t measured = bytesOf(c.measured, dir / "M").size();
    // After the table come 4 bytes per thickness, 16 per point (background, delta, sigma and
    // thickness index), n + 2 floats of the background fit, three fit parameters and two chi
    // squares.
    EXPECT_EQ(measured, tableOnlySize + 4 * n + 16 * m + 4 * (n + 2) + 12 + 8);
    const std::size_t foreground = bytesOf(c.foreground, dir / "F").size();
    // The foreground-only calibration has one point per thickness, hence 16 * n.
    EXPECT_EQ(foreground, tableOnlySize + 4 * n + 16 * n + 4 * (n + 2) + 12 + 8 + 8);  // p4 and p5
    for (const auto& [name, original] : {std::pair<const char*, const ThickCal*>{"M", &c.measured}, {"F", &c.foreground}}) {
        ThickCal read;
        // Given a target, the read fills it and returns that same pointer.
        ASSERT_EQ(readThickFile(&read, (dir / name).string().c_str()), &read);
        expectSameData(read, *original);
    }
}

TEST(ThickCalFile, TextFormReadsBackWithinSixDigits) {
    twtest::TempDir dir;
    Calibrations c;
    for (ThickCal* cal : {&c.table, &c.measured, &c.foreground}) {
        // The setter returns the previous mode, so 1 shows that byte form was the default up to
        // here.
        EXPECT_EQ(cal->setBinaryIOMode(0), 1);
        const std::string text = bytesOf(*cal, dir / "T");
        const std::string head = "0 " + std::to_string(cal->thicknessCount) + " " + std::to_string(cal->pointCount);
        EXPECT_EQ(text.rfind(head + "\r\n", 0), 0u);
        // The first line feed directly follows the first carriage return, so no bare line feed
        // comes before it.
        EXPECT_EQ(text.find("\n", 0), text.find("\r\n") + 1);
        ThickCal read;
        ASSERT_NE(readThickFile(&read, (dir / "T").string().c_str()), nullptr);
        EXPECT_FALSE(read.binaryIOMode);
        EXPECT_EQ(read.thicknessCount, cal->thicknessCount);
        EXPECT_EQ(read.pointCount, cal->pointCount);
        // Row b ends at 256 - b, as background and delta together stay below 256. The assertion
        // ends the test at the first wrong cell instead of reporting up to 32896 of them.
        for (int32_t b = 0; b < 256; ++b)
            for (int32_t d = 0; d < 256 - b; ++d) ASSERT_TRUE(nearSix(read.row(b)[d], cal->row(b)[d])) << b << " " << d;
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(nearSix(read.thicknessFit[k], cal->thicknessFit[k])) << k;
        EXPECT_EQ(read.pointThicknessIndex, cal->pointThicknessIndex);
    }
    // The foreground-only parameter line holds five values.
    const std::string text = twtest::readFileBytes(dir / "T");
    // The file still holds the foreground-only calibration, the last one of the loop. Blank lines
    // part its blocks, and the last separator found here closes the parameter line.
    const std::size_t chi = text.rfind("\r\n\r\n", text.size() - 3);
    // Searching from chi - 1 keeps the same separator from being found twice, and adding 4 steps
    // over the separator to the first parameter.
    const std::size_t line = text.rfind("\r\n\r\n", chi - 1) + 4;
    const std::string parameters = text.substr(line, chi - line);
    // Four spaces separate five values.
    EXPECT_EQ(std::count(parameters.begin(), parameters.end(), ' '), 4) << parameters;

    // A first character other than "1" or "0" is read as the text form.
    std::string other = text;
    other[0] = 'x';
    twtest::writeFileBytes(dir / "X", other);
    ThickCal read;
    ASSERT_NE(readThickFile(&read, (dir / "X").string().c_str()), nullptr);
    EXPECT_EQ(read.thicknessCount, c.k.n());
}

TEST(ThickCalFile, BadFilesThrowAndLeaveTheCalibrationEmpty) {
    twtest::TempDir dir;
    Calibrations c;
    const std::string table = bytesOf(c.table, dir / "T");
    const std::string measured = bytesOf(c.measured, dir / "M");
    c.measured.setBinaryIOMode(0);
    // Overwrites the byte form at the same path, which does no harm because measured already holds
    // those bytes in memory.
    const std::string text = bytesOf(c.measured, dir / "M");
    // Copies the table-only file and replaces just its two counts, at bytes 1 to 4 and 5 to 8
    // behind the form character. The data after them no longer matches the counts.
    const auto counts = [&](uint32_t n, uint32_t m) {
        std::string b = table;
        std::memcpy(b.data() + 1, &n, 4);
        std::memcpy(b.data() + 5, &m, 4);
        return b;
    };
    std::string wrongIndex = measured;
    // The thickness indexes follow the n thicknesses and three 4-byte arrays of m points. Valid
    // indexes end at n - 1, so writing n into the low byte of the first one goes just past the
    // end.
    const std::size_t firstIndex = tableOnlySize + 4 * c.k.n() + 12 * c.k.m();
    wrongIndex[firstIndex] = static_cast<char>(c.k.n());
    std::string badToken = text;
    // Searching from position 2 skips the space after the form character and finds the one after
    // the thickness count, so "0 5 40" would become "0 5 abc40".
    badToken.replace(badToken.find(' ', 2) + 1, 0, "abc");
    // The counts 257 and 65537 lie one above their limits. The huge count is chosen for its
    // product: 0x40000001 points of 4 bytes come to 4 in 32-bit arithmetic, which a length check
    // on the wrapped product would accept.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the table", table.substr(0, 1000)},
        {"cut after the table", measured.substr(0, tableOnlySize + 10)},
        {"last byte missing", measured.substr(0, measured.size() - 1)},
        {"more than 256 thicknesses", counts(257, 600)},
        {"more than 65536 points", counts(3, 65537)},
        {"a huge point count", counts(3, 0x40000001u)},
        {"points without thicknesses", counts(0, 5)},
        {"a point's thickness index past n", wrongIndex},
        {"a token that is no number", badToken},
        {"text cut short", text.substr(0, text.size() / 2)},
    };
    for (const Case& k : cases) {
        twtest::writeFileBytes(dir / "bad", k.bytes);
        // Starts from a filled calibration, so the checks below show that the failed read cleared
        // it and not that it was empty all along.
        ThickCal into(c.table);
        const char* thrown = readError(dir / "bad", into);
        ASSERT_NE(thrown, nullptr) << k.name;
        EXPECT_STREQ(thrown, "Error reading file") << k.name;
        EXPECT_FALSE(into.hasTable()) << k.name;
        EXPECT_EQ(into.thicknessCount, 0u) << k.name;
    }
}

TEST(ThickCalFile, CacheReadsEachPathOnce) {
    twtest::TempDir dir;
    Calibrations c;
    const std::string path = (dir / "T1.650").string();
    ThickCalDict dict;
    EXPECT_EQ(dict.findOrCreate(""), nullptr);
    EXPECT_EQ(dict.findOrCreate(nullptr), nullptr);
    EXPECT_EQ(dict.findOrCreate(path.c_str()), nullptr);  // missing: nothing cached
    bytesOf(c.table, path);
    // Finds the file now, which shows that the failed lookup before it was not remembered.
    ThickCal* first = dict.findOrCreate(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(*first == c.table);
    // Puts a different calibration at the cached path. The same pointer with the old content
    // proves that the cache does not look at the file again.
    bytesOf(c.measured, path);  // not read again
    EXPECT_EQ(dict.findOrCreate(path.c_str()), first);
    EXPECT_TRUE(*first == c.table);
    // No file was written under this spelling, yet the read reaches T1.650. The cache treats the
    // spelling as a separate key, so it reads afresh and gets the measured calibration now stored
    // there.
    const std::string otherCase = (dir / "t1.650").string();
    ThickCal* second = dict.findOrCreate(otherCase.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(*second == c.measured);
    EXPECT_EQ(dict.size(), 2u);

    const std::string cut = (dir / "CUT").string();
    // A lone form character announces the byte form with nothing behind it, so the read throws.
    twtest::writeFileBytes(cut, "1");
    const char* thrown = nullptr;
    try {
        dict.findOrCreate(cut.c_str());
    } catch (const char* text) {
        thrown = text;
    }
    EXPECT_STREQ(thrown, "Error reading file");
    // The throw must leave no entry behind; otherwise the lookup after the file is repaired could
    // not succeed.
    EXPECT_EQ(dict.size(), 2u);
    bytesOf(c.table, cut);
    EXPECT_NE(dict.findOrCreate(cut.c_str()), nullptr);
}

TEST(ThickCalFile, WritingAndTheCInterface) {
    twtest::TempDir dir;
    Calibrations c;
    const std::string path = (dir / "T").string();
    bytesOf(c.table, path);
    const ThickCal empty;
    EXPECT_EQ(writeThickFile(&empty, path.c_str()), 1);  // no table: the file is emptied
    EXPECT_EQ(twtest::readFileBytes(path), "");
    // A folder that does not exist makes the write return 0, and the check on the folder below
    // shows that it is not created.
    EXPECT_EQ(writeThickFile(&c.table, (dir / "missing" / "T").string().c_str()), 0);
    EXPECT_EQ(writeThickFile(nullptr, path.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    ThickCal untouched(c.table);
    // A missing file returns null and leaves the target as it was, unlike a damaged file, which
    // throws and empties it.
    EXPECT_EQ(readThickFile(&untouched, (dir / "none").string().c_str()), nullptr);
    EXPECT_TRUE(untouched == c.table);

    EXPECT_EQ(newThickCalFromTable(nullptr), nullptr);
    ThickCal* made = newThickCalFromTable(c.linear.rows());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(thickness(made, 10.0f, 20.0f), c.table.thickness(10.0f, 20.0f));
    EXPECT_EQ(deltaGray(made, 10.0f, 1.0f), c.table.deltaGray(10.0f, 1.0f));
    EXPECT_EQ(setBinaryIOMode(made, 0), 1);
    // Returns 0, the mode set by the call before.
    EXPECT_EQ(setBinaryIOMode(made, 1), 0);
    deleteThickCal(made);
    deleteThickCal(nullptr);
    EXPECT_EQ(thickness(nullptr, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(deltaGray(nullptr, 1.0f, 1.0f), 0.0f);

    // The constructors in Calibrations have already raised the count, so the checks work with
    // differences from here.
    const int before = c.prompts.count;
    ThickCal* fg = newFGOnlyThickCal(c.k.n(), c.k.thicknesses.data(), c.k.foregrounds.data(), c.k.fgSigmas.data(),
                                     c.k.fgIndexes.data());
    EXPECT_EQ(c.prompts.count, before + 1);
    plotGraphs(fg);
    EXPECT_EQ(c.prompts.count, before + 2);  // the foreground plot once more
    plotGraphs(&c.measured);
    // The measured calibration adds three plots to the two so far, making five.
    EXPECT_EQ(c.prompts.count, before + 5);
    plotGraphs(&c.table);  // no plots for a table
    EXPECT_EQ(c.prompts.count, before + 5);
    deleteThickCal(fg);
    const char* thrown = nullptr;
    try {
        // Two thicknesses are refused with a message about their number, although the point arrays
        // are null as well.
        newThickCalFromCalData(2, c.k.thicknesses.data(), 0, nullptr, nullptr, nullptr, nullptr);
    } catch (const char* text) {
        thrown = text;
    }
    EXPECT_STREQ(thrown, "Too few thicknesses in calibration data");
}

}  // namespace

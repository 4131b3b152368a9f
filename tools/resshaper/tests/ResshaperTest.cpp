// The converter stand-in on a format file written by the engine's writer, and
// on damaged copies of it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "FormatListing.h"
#include "TestSupport.h"
#include "compat/Process.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace {

const std::filesystem::path tool = TW_RESSHAPER;

void put32(std::string& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Seals the bytes again after a change, as the engine does.
std::string resealed(std::string b) {
    for (std::size_t i = 8; i < 20; ++i) b[i] = 0;
    uint32_t sum = 0, x = 0;
    for (std::size_t i = 0; i < b.size(); i += 4) {
        uint32_t w = 0;
        for (std::size_t k = 0; k < 4 && i + k < b.size(); ++k) w |= uint32_t(uint8_t(b[i + k])) << (8 * k);
        sum += w;
        x ^= w;
    }
    put32(b, 8, static_cast<uint32_t>(b.size()));
    put32(b, 12, sum);
    put32(b, 16, x);
    return b;
}

// One family "Cap" in slot 7 with the algorithms Locator (a pass/fail
// characteristic of two measurements) and Open (no characteristics).
struct OneFamily {
    t_CharacRecordOf<2> size{"Size", 0x06, 2, 0, 0, 0, 0, 0, 0, {{"Width", 0x10084}, {"Count", 0x201}}};
    t_CharacTableOf<1> table{1, {reinterpret_cast<t_CharacRecord*>(&size)}};
    t_AlgDescriptor locator{}, open{};
    t_AlgFamHeader header{};
    t_AlgFamTbl families{};
    OneFamily() {
        locator.name = "Locator";
        locator.characTable = reinterpret_cast<t_CharacTable*>(&table);
        open.name = "Open";
        header.slotCount = 128;
        header.name = "Cap";
        header.descriptors[1] = &locator;
        header.descriptors[3] = &open;
        families.slotCount = 128;
        families.families[7] = &header;
    }
};

struct Outcome {
    int code;
    std::string output;
};

Outcome convert(const std::filesystem::path& file, const std::string& title = "CUSTDEF") {
    compat::ProcessOptions o;
    o.captureOutput = true;
    const compat::ProcessResult r = compat::runProcess(tool, {"-r" + file.string(), "-a" + title}, o);
    return {r.exitCode, r.output};
}

// RESFMT.DAT of OneFamily written by the engine's writer into a folder of its own.
class Resshaper : public ::testing::Test {
protected:
    void SetUp() override {
        EngineDirectories reinit;
        WriteFormatFile(&f.families, 0);
    }
    twtest::TempDir dir;
    twtest::ScopedEnv ias{"IASROOT", dir.str()};
    OneFamily f;
};

TEST_F(Resshaper, ListsAFormatFileOfTheEngine) {
    const Outcome r = convert(dir / "RESFMT.DAT");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(twtest::readFileBytes(dir / "RESFMT.TXT"),
              "CUSTDEF\r\n"
              "Result format file " + (dir / "RESFMT.DAT").string() +
                  ": 1 families, 2 algorithms, 1 characteristics, 2 measurements\r\n"
                  "\r\n"
                  "Family 1 Cap\r\n"
                  "  Algorithm 1 (1) Locator\r\n"
                  "  Algorithm 2 (2) Open\r\n"
                  "  Characteristic 1 (1) Size: algorithm 1, flags 0x06 (pass/fail)\r\n"
                  "    Measurement 1 Width: kind 0x00010084 (encoding 0x84)\r\n"
                  "    Measurement 2 Count: kind 0x00000201 (encoding 0x01, times 100)\r\n");
}

TEST_F(Resshaper, DamagedFilesAreNamedAndEndWithCode2) {
    const std::string good = twtest::readFileBytes(dir / "RESFMT.DAT");
    const std::size_t charTable = 178 + 8, familyNames = charTable + 8 + 4 * 2;
    std::string magic = good, seal = good, offset = good, range = good, name = good, position = good;
    magic[0] = 'X';
    seal[100] ^= 1;
    put32(offset, 26, 9999);
    range[charTable] = 2;  // measurements 2 and 3 of 2
    name[familyNames] = 40;
    position[charTable + 4] = 3;  // algorithm 3 of a family of two
    struct Case {
        const char* name;
        std::string bytes;
        const char* reported;
    } cases[] = {
        {"shorter than the header", good.substr(0, 100), "shorter than its 178-byte header"},
        {"cut", resealed(good.substr(0, good.size() - 32)), "the counts give"},
        {"wrong length field", good.substr(0, good.size() - 4), "the length field"},
        {"magic", resealed(magic), "does not begin with"},
        {"seal", seal, "the seal does not match"},
        {"table offset", resealed(offset), "a table offset is 9999"},
        {"measurement range", resealed(range), "measurements lie outside"},
        {"name length", resealed(name), "length byte is 40"},
        {"algorithm position", resealed(position), "not one of its family's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / "BAD.DAT";
        twtest::writeFileBytes(file, c.bytes);
        const Outcome r = convert(file);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reported), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "BAD.TXT"));
    }
    EXPECT_EQ(convert(dir / "MISSING.DAT").code, 2);
    EXPECT_EQ(compat::runProcess(tool, {}).exitCode, 2);
}

}  // namespace

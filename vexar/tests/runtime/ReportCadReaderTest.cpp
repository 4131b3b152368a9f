// ReportCadFileReader on small files made by the writer and then changed.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "TestSupport.h"
#include "runtimefiles/ReportCadHeader.h"
#include "runtimefiles/RuntimeFiles.h"
#include "sysframe/CxLog.h"
#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/board/ReportCadFileReader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Names = std::map<int32_t, std::string>;

Bytes fileOf(bool longForm, bool pinNames) {
    RuntimeBoard::ReportCad names = RuntimeBoard::ReportCad::fromNames(
        {{"R1", "RES"}, {"C1", "CAP"}, {"U3", "QFP"}}, {"7", "8", "9"}, longForm, pinNames);
    return runtimefiles::reportCadFile(names);
}

ReportCadHeader headerOf(const Bytes& b) {
    ReportCadHeader h;
    std::memcpy(&h, b.data(), sizeof h);
    return h;
}

void setInt(Bytes& b, std::size_t offset, int32_t value) { std::memcpy(b.data() + offset, &value, 4); }

struct ReaderCase {
    const char* name;
    bool longForm;
    bool pinNames;
    std::function<void(Bytes&)> change;
    const char* error;  // null: the file reads
    Names components = {}, packages = {}, pins = {};
};

class ReportCadReaderTest : public ::testing::Test {
protected:
    // The thrown text, "" when the file read.
    std::string read(const Bytes& bytes) {
        twtest::writeFileBytes(dir / "RPTCAD.RTF", std::string(bytes.begin(), bytes.end()));
        ReportCadFileReader reader;
        reader.setCadInstance(&cad);
        try {
            reader.read((dir / "RPTCAD.RTF").string());
            return "";
        } catch (const FileException& e) {
            return e.getErrorMessage();
        }
    }
    twtest::TempDir dir;
    CIASCAD cad{nullptr};
};

TEST_F(ReportCadReaderTest, ReadsNamesOrFailsWithTheStepsText) {
    const Names threeComponents{{0, "R1"}, {1, "C1"}, {2, "U3"}};
    const Names threePackages{{0, "RES"}, {1, "CAP"}, {2, "QFP"}};
    const Names pinNumbers{{0, "7"}, {1, "8"}, {2, "9"}};
    const std::size_t componentItem2 = 304 + 2;  // package index of the first long item
    const ReaderCase cases[] = {
        {"long form", true, true, nullptr, nullptr, threeComponents, threePackages, pinNumbers},
        {"short form", false, true, nullptr, nullptr, threeComponents, threePackages, pinNumbers},
        {"no pin names: the index as text, the pin table never read", false, false,
         [](Bytes& b) {
             setInt(b, 280, 0x7FFFFFFF);
             setInt(b, 284, -5);
         },
         nullptr, threeComponents, threePackages, pinNumbers},
        {"package index 3 names the third package", true, true, [&](Bytes& b) { setInt(b, componentItem2, 3); },
         nullptr, threeComponents, {{0, "QFP"}, {1, "CAP"}, {2, "QFP"}}, pinNumbers},
        {"index 0 and an index past the table are left out", true, true,
         [&](Bytes& b) {
             setInt(b, componentItem2, 0);
             setInt(b, componentItem2 + 4 + 39, 4);
         },
         nullptr, {{0, "R1"}, {2, "U3"}}, {{1, "CAP"}, {2, "QFP"}}, pinNumbers},
        {"length byte 0 is the empty name, a NUL ends a name", true, true,
         [](Bytes& b) {
             const ReportCadHeader h = headerOf(b);
             int32_t first = 0, second = 0;
             std::memcpy(&first, b.data() + h.componentOffsetsPosition, 4);
             std::memcpy(&second, b.data() + h.componentOffsetsPosition + 4, 4);
             b[static_cast<std::size_t>(h.componentNamesBase + first)] = 0;
             b[static_cast<std::size_t>(h.componentNamesBase + second + 1)] = 0;
         },
         nullptr, {{0, ""}, {1, ""}, {2, "U3"}}, threePackages, pinNumbers},
        {"a length byte of 128 or more is unsigned", true, true,
         [](Bytes& b) {
             const ReportCadHeader h = headerOf(b);
             const auto at = b.size();
             b.push_back(200);
             b.insert(b.end(), 200, 'X');
             setInt(b, h.componentOffsetsPosition + 8, static_cast<int32_t>(at) - h.componentNamesBase);
         },
         nullptr, {{0, "R1"}, {1, "C1"}, {2, std::string(200, 'X')}}, threePackages, pinNumbers},
        {"header cut", true, true, [](Bytes& b) { b.resize(303); }, "Error reading header!"},
        {"component items past the end", true, true, [](Bytes& b) { setInt(b, 204, 0x7FFFFFFF); },
         "Error reading component items!"},
        {"negative component count", false, true, [](Bytes& b) { setInt(b, 204, -1); }, "Error reading component items!"},
        {"component items position past the end", true, true, [](Bytes& b) { setInt(b, 220, 1 << 30); },
         "Error reading component items!"},
        {"pin items past the end", true, true, [](Bytes& b) { setInt(b, 212, 1 << 28); }, "Error reading pin items!"},
        {"package offsets past the end", true, true, [](Bytes& b) { setInt(b, 256, 1 << 29); },
         "Error reading package name offsets!"},
        {"package name before the file", true, true, [](Bytes& b) { setInt(b, 264, -1000); },
         "Error reading package name table!"},
        {"component offsets negative", true, true, [](Bytes& b) { setInt(b, 272, -4); },
         "Error reading component name offsets!"},
        {"component name past the end", true, true, [](Bytes& b) { b[headerOf(b).componentNamesBase] = 250; },
         "Error reading component name table!"},
        {"pin offsets past the end", true, true, [](Bytes& b) { setInt(b, 280, 1000); }, "Error reading pin name offsets!"},
        {"last pin name cut", true, true, [](Bytes& b) { b.pop_back(); }, "Error reading pin name table!"},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = fileOf(c.longForm, c.pinNames);
        if (c.change) c.change(b);
        CxLog::clear();
        const std::string result = read(b);
        if (c.error) {
            EXPECT_EQ(result, c.error);
            continue;
        }
        EXPECT_EQ(result, "");
        EXPECT_EQ(cad.getComponentNameMap(), c.components);
        EXPECT_EQ(cad.getPackageNameMap(), c.packages);
        EXPECT_EQ(cad.getPinNameMap(), c.pins);
        EXPECT_EQ(cad.hasPinNames(), c.pinNames);
    }
}

TEST_F(ReportCadReaderTest, ReportsIndexesBelowOneAndAMissingFileOrTarget) {
    Bytes b = fileOf(true, true);
    setInt(b, 304 + 2, 0);
    setInt(b, 304 + 6, -3);
    CxLog::clear();
    ASSERT_EQ(read(b), "");
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"packageNameIndex > 0\" failed in file src\\vexarlib\\ReportCadFileReader"));
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"componentNameIndex > 0\" failed in file src\\vexarlib\\ReportCadFileReader"));

    ReportCadFileReader reader;
    reader.setCadInstance(nullptr);
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"pVozCadInstance != NULL\" failed in file src\\vexarlib\\ReportCadFileReader"));
    const std::string missing = (dir / "NONE.RTF").string();
    try {
        reader.read(missing);
        ADD_FAILURE() << "no exception";
    } catch (const FileOpenException& e) {
        EXPECT_EQ(e.getErrorMessage(), "Cannot open " + missing);
    }
}

}  // namespace

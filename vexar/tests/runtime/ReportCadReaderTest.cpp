// ReportCadFileReader on small files made by the writer and then changed.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "TestSupport.h"
#include "runtimefiles/JointListRecord.h"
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

// Builds small report CAD files, overwrites single fields and checks that ReportCadFileReader
// either fills the name maps of its CIASCAD or throws a text naming the step, the field and the
// value at fault. The header's counts and positions lead to the items, whose indexes from 1 lead
// through offset tables to the names. Later tests add a joint list, whose components and joints
// need items in the file, and a path that does not exist. The reader needs its CIASCAD set before
// it reads.
Bytes fileOf(bool longForm, bool pinNames) {
    RuntimeBoard::ReportCad names = RuntimeBoard::ReportCad::fromNames(
        {{"R1", "RES"}, {"C1", "CAP"}, {"U3", "QFP"}}, {"7", "8", "9"}, longForm, pinNames);
    return runtimefiles::reportCadFile(names);
}

// Copies the header out, because the byte vector need not be aligned for it. The bytes must hold a
// whole header, as the size is not checked here.
ReportCadHeader headerOf(const Bytes& b) {
    ReportCadHeader h;
    std::memcpy(&h, b.data(), sizeof h);
    return h;
}

// Overwrites four bytes in the machine's own byte order. The offset may be odd or unaligned, which
// memcpy allows, but it must lie inside the vector.
void setInt(Bytes& b, std::size_t offset, int32_t value) { std::memcpy(b.data() + offset, &value, 4); }

// Rows that expect an error leave the three maps empty, as these are compared only after a
// successful read.
struct ReaderCase {
    const char* name;
    bool longForm;
    bool pinNames;
    std::function<void(Bytes&)> change;
    const char* error;  // null: the file reads
    Names components = {}, packages = {}, pins = {};
};

// One CIASCAD serves every read of a test, so a successful read has to replace the names of the
// one before.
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
    // Items start after the 304 header bytes, with the package index at item offset 2 and the
    // component index at 6. Long items take 39 bytes and short ones 22, so the second long item's
    // component index is at 306 + 4 + 39 = 349, and the short one's at 306 + 4 + 22 = 332.
    const std::size_t componentItem2 = 304 + 2;  // package index of the first long item
    // Positions in the long file: component items from 304, pin items from 421, package offsets
    // from 499 and names from 511, component offsets from 523 and names from 535, pin offsets from
    // 544 and names from 556, end at 562. Huge counts make the end position pass 32 bits: 304 +
    // 2147483647 * 39 is 83751862537. A start of -4 with three offsets ends at 8, inside the file,
    // so the start must be checked as well as the end.
    const ReaderCase cases[] = {
        {"long form", true, true, nullptr, nullptr, threeComponents, threePackages, pinNumbers},
        {"short form", false, true, nullptr, nullptr, threeComponents, threePackages, pinNumbers},
        {"no pin names: the index as text, the pin table never read", false, false,
         [](Bytes& b) {
             // Both the count and the position of the pin name table are made unusable; the read
             // must still succeed, because without pin names the pin numbers come from the items.
             setInt(b, 280, 0x7FFFFFFF);
             setInt(b, 284, -5);
         },
         nullptr, threeComponents, threePackages, pinNumbers},
        {"package index 3 names the third package", true, true, [&](Bytes& b) { setInt(b, componentItem2, 3); },
         nullptr, threeComponents, {{0, "QFP"}, {1, "CAP"}, {2, "QFP"}}, pinNumbers},
        {"package index 0", true, true, [&](Bytes& b) { setInt(b, componentItem2, 0); },
         "Error reading component items!\nComponent item 1: its package name index (item offset 2) is 0, outside the "
         "package name table's 1 to 3."},
        {"component index past the table", true, true, [&](Bytes& b) { setInt(b, componentItem2 + 4 + 39, 4); },
         "Error reading component items!\nComponent item 2: its component name index (item offset 6) is 4, outside "
         "the component name table's 1 to 3."},
        {"component index -1 in a short item", false, true, [&](Bytes& b) { setInt(b, componentItem2 + 4 + 22, -1); },
         "Error reading component items!\nComponent item 2: its component name index (item offset 6) is -1, outside "
         "the component name table's 1 to 3."},
        {"pin index past the table", true, true, [](Bytes& b) { setInt(b, headerOf(b).pinItemsPosition + 26 + 2, 99); },
         "Error reading pin items!\nPin item 2: its pin name index (item offset 2) is 99, outside the pin name "
         "table's 1 to 3."},
        {"pin number 0 without pin names", false, false, [](Bytes& b) { setInt(b, headerOf(b).pinItemsPosition + 2, 0); },
         "Error reading pin items!\nPin item 1: its pin number (item offset 2) is 0, below 1."},
        {"a name of 127 characters, the longest", true, true,
         [](Bytes& b) {
             const ReportCadHeader h = headerOf(b);
             // The new name goes at the end of the file, so nothing before it moves and the other
             // positions stay valid.
             const auto at = b.size();
             b.push_back(127);
             b.insert(b.end(), 127, 'X');
             // The third offset is redirected to the new name. Offsets count from the names base,
             // so position 562 with base 535 is stored as 27.
             setInt(b, h.componentOffsetsPosition + 8, static_cast<int32_t>(at) - h.componentNamesBase);
         },
         nullptr, {{0, "R1"}, {1, "C1"}, {2, std::string(127, 'X')}}, threePackages, pinNumbers},
        {"a length byte of 128 or more is no name", true, true,
         [](Bytes& b) {
             const ReportCadHeader h = headerOf(b);
             const auto at = b.size();
             // The 200 characters are really there, so the length itself is what gets refused and
             // not a name running past the end of the file.
             b.push_back(200);
             b.insert(b.end(), 200, 'X');
             setInt(b, h.componentOffsetsPosition + 8, static_cast<int32_t>(at) - h.componentNamesBase);
         },
         "Error reading component name table!\nComponent name 3: its length at position 562 is 200, outside 1 to 127 "
         "characters."},
        {"header cut", true, true, [](Bytes& b) { b.resize(303); },
         "Error reading header!\nThe file holds 303 bytes, the header 304."},
        {"component items past the end", true, true, [](Bytes& b) { setInt(b, 204, 0x7FFFFFFF); },
         "Error reading component items!\nThe header's 2147483647 component items of 39 bytes (count at offset 204) "
         "from position 304 (offset 220) end at 83751862537, outside the file's 562 bytes."},
        {"negative component count", false, true, [](Bytes& b) { setInt(b, 204, -1); },
         "Error reading component items!\nThe header's component count (offset 204) is -1, below 0."},
        {"component items position past the end", true, true, [](Bytes& b) { setInt(b, 220, 1 << 30); },
         "Error reading component items!\nThe header's 3 component items of 39 bytes (count at offset 204) from "
         "position 1073741824 (offset 220) end at 1073741941, outside the file's 562 bytes."},
        {"pin items past the end", true, true, [](Bytes& b) { setInt(b, 212, 1 << 28); },
         "Error reading pin items!\nThe header's 268435456 pin items of 26 bytes (count at offset 212) from position "
         "421 (offset 224) end at 6979322277, outside the file's 562 bytes."},
        {"package offsets past the end", true, true, [](Bytes& b) { setInt(b, 256, 1 << 29); },
         "Error reading package name offsets!\nThe header's 536870912 package name offsets (count at offset 256) from "
         "position 499 (offset 260) end at 2147484147, outside the file's 562 bytes."},
        {"package name before the file", true, true, [](Bytes& b) { setInt(b, 264, -1000); },
         "Error reading package name table!\nPackage name 1: offset 0 from the names base -1000 (offset 264) is "
         "position -1000, before the end of the package name offsets at position 511."},
        {"package name past the file", true, true, [](Bytes& b) { setInt(b, 264, 1 << 30); },
         "Error reading package name table!\nPackage name 1: offset 0 from the names base 1073741824 (offset 264) is "
         "position 1073741824, outside the file's 562 bytes."},
        {"component offsets negative", true, true, [](Bytes& b) { setInt(b, 272, -4); },
         "Error reading component name offsets!\nThe header's 3 component name offsets (count at offset 268) from "
         "position -4 (offset 272) end at 8, outside the file's 562 bytes."},
        {"component name past the end", true, true, [](Bytes& b) { b[headerOf(b).componentNamesBase] = 127; },
         "Error reading component name table!\nComponent name 1: its 127 characters from position 536 end past the "
         "file's 562 bytes."},
        {"pin offsets past the end", true, true, [](Bytes& b) { setInt(b, 280, 1000); },
         "Error reading pin name offsets!\nThe header's 1000 pin name offsets (count at offset 280) from position 544 "
         "(offset 284) end at 4544, outside the file's 562 bytes."},
        {"last pin name cut", true, true, [](Bytes& b) { b.pop_back(); },
         "Error reading pin name table!\nPin name 3: its 1 characters from position 561 end past the file's 561 "
         "bytes."},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh file, so changes do not add up from row to row.
        Bytes b = fileOf(c.longForm, c.pinNames);
        if (c.change) c.change(b);
        CxLog::clear();
        const std::string result = read(b);
        if (c.error) {
            EXPECT_EQ(result, c.error);
            // After an error the maps are not looked at; only the text counts.
            continue;
        }
        EXPECT_EQ(result, "");
        // Keys count from 0 while the indexes in the file count from 1, so package index 3 of the
        // first item appears as key 0 with the third name. The whole map is compared, so a name
        // left from an earlier row would fail here.
        EXPECT_EQ(cad.getComponentNameMap(), c.components);
        EXPECT_EQ(cad.getPackageNameMap(), c.packages);
        EXPECT_EQ(cad.getPinNameMap(), c.pins);
        EXPECT_EQ(cad.hasPinNames(), c.pinNames);
    }
}

// With the board's joint list: an item for every component and sorted joint it names.
TEST_F(ReportCadReaderTest, EveryComponentAndJointOfTheJointListHasItsItem) {
    // Makes the raw table from pairs of component and sorted joint; the other fields of each
    // record stay 0.
    const auto jointList = [](std::vector<std::pair<int16_t, int32_t>> joints) {
        std::vector<uint8_t> bytes(joints.size() * sizeof(JointListRecord));
        for (std::size_t r = 0; r < joints.size(); ++r) {
            JointListRecord j{};
            j.componentNumber = joints[r].first;
            j.sortedJointNumber = joints[r].second;
            std::memcpy(bytes.data() + r * sizeof j, &j, sizeof j);
        }
        return bytes;
    };
    // The file has items for components 0 to 2 and sorted joints 0 to 2, so a 3 in either column
    // has no item. The texts count joint list records from 0: the pair {3, 2} in the third place
    // is record 2.
    const struct {
        std::vector<std::pair<int16_t, int32_t>> joints;  // component, sorted joint of each record
        const char* error;
    } cases[] = {
        {{{0, 0}, {1, 1}, {2, 2}}, ""},
        {{{0, 0}, {1, 1}, {3, 2}},
         "Error reading component items!\nThe header's 3 component items (count at offset 204) hold no item for "
         "component 3, which record 2 of JOINTLST.RTF names."},
        {{{0, 0}, {1, 3}, {2, 2}},
         "Error reading pin items!\nThe header's 3 pin items (count at offset 212) hold no item for sorted joint 3, "
         "which record 1 of JOINTLST.RTF names."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The joint list must be in place before the read, which checks the items against it.
        ASSERT_TRUE(cad.setTable("JOINTLST.RTF", jointList(c.joints)));
        EXPECT_EQ(read(fileOf(true, true)), c.error);
    }
}

TEST_F(ReportCadReaderTest, AMissingFileIsNamedAsItLiesOnDisk) {
    ReportCadFileReader reader;
    CxLog::clear();
    // A null instance is logged as a failed assertion and does not throw. The read below can do
    // without one, since it already fails at opening the file.
    reader.setCadInstance(nullptr);
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"pVozCadInstance != NULL\" failed in file src\\vexarlib\\ReportCadFileReader"));
    // The engine's form: backslashes, the folders in another letter case.
    std::filesystem::create_directories(dir / "Rtf" / "Board");
    // Joining an empty name adds the closing separator, so the engine's part can be appended as
    // plain text.
    const std::string engineForm = (dir / "").string() + "RTF\\BOARD\\RPTCAD.RTF";
    try {
        reader.read(engineForm);
        // Reached only if the read returns; without it the test would pass when nothing is thrown.
        ADD_FAILURE() << "no exception";
    } catch (const FileOpenException& e) {
        // The folders appear as they are spelled on disk, with the platform's separators. The file
        // does not exist, so its own name stays as it was asked for.
        EXPECT_EQ(e.getErrorMessage(), "Cannot open " + (dir / "Rtf" / "Board" / "RPTCAD.RTF").string());
    }
}

}  // namespace

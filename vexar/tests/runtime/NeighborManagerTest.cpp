// NeighborManager reading Neighbors.rtf, its lookups, and the once-only
// warning of checkNeighborsFile.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>

#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/board/NeighborManager.h"
#include "RuntimeFixture.h"
#include "runtimefiles/RuntimeFiles.h"

namespace {

using Neighbors = RuntimePanel::Neighbors;

// Writes neighbour files from a small model, damages some of them byte by byte, and checks what
// NeighborManager loads, finds and logs. A lookup goes from board and component to a package name,
// and from package name and pin to a record, so it needs both sections of the file. The panel must
// be set and the manager enabled before load(). The last test goes through CIASCAD instead, where
// a file that was not loaded gives one warning until a flag is reset.
struct Lookup {
    int32_t board, component, pin;
    const char* pinName;  // null: no record
};

// A row changes the model before the file is made, the finished bytes afterwards, or neither when
// both functions are null.
struct NeighborCase {
    const char* name;
    std::function<void(Neighbors&)> model;
    std::function<void(std::vector<uint8_t>&)> bytes;
    bool loaded;
    std::vector<Lookup> lookups;
    // An empty list means that the neighbours are not compared, not that none are expected.
    std::vector<int32_t> firstNeighbors;  // of (1, 0, 1) when found
    const char* problem = nullptr;        // what the warning says is wrong, for a file not loaded
};

// The smallest model that covers the lookups: two pins of one package, a 0 inside a neighbour
// list, and a second component whose package name differs only in letter case.
Neighbors baseModel() {
    Neighbors n;
    n.records = {{true, "PKG256", "A1", 1, 1.0, 2.0, {5, 0, 7}}, {false, "PKG256", "A2", 2, 3.0, 4.0, {1}}};
    n.components = {{1, 0, "U1", "PKG256"}, {1, 1, "U2", "pkg256"}};
    return n;
}

// Cuts the file where the record section ends. The int32_t at byte 4 holds that position, 110 for
// the base model, so the header still agrees with the shortened file.
std::vector<uint8_t> recordEnd(const Neighbors& n) {
    auto b = runtimefiles::neighborsFile(n);
    int32_t end = 0;
    std::memcpy(&end, b.data() + 4, 4);
    return {b.begin(), b.begin() + end};
}

class NeighborManagerTest : public rttest::RuntimeFolderTest {
protected:
    std::filesystem::path file() const { return writer().panelRtfDirectory("PANEL1") / "Neighbors.rtf"; }
};

TEST_F(NeighborManagerTest, LoadsRecordsAndFindsThemByComponentAndPin) {
    // A Lookup holds a bare character pointer, so the long name needs a string that outlives the
    // table.
    static const std::string longName(255, 'P');
    // The expected positions follow from the base file: 8 header bytes, records up to 110, then
    // two component entries of 26 bytes, at 110 and 136, ending at 162. Flipping the lowest bit of
    // the version shows that it must match exactly. A file cut right at 110 still loads, but no
    // component can then be traced to its package.
    const NeighborCase cases[] = {
        {"neighbour lists skip 0 and negatives", nullptr, nullptr, true,
         {{1, 0, 1, "A1"}, {1, 0, 2, "A2"}, {1, 0, 3, nullptr}}, {5, 7}},
        {"package names compared exactly", nullptr, nullptr, true, {{1, 1, 1, nullptr}}, {}},
        {"another board's component", nullptr, nullptr, true, {{2, 0, 1, nullptr}}, {}},
        {"the first of two equal records", [](Neighbors& n) { n.records.push_back({true, "PKG256", "A1bis", 1, 0, 0, {}}); },
         nullptr, true, {{1, 0, 1, "A1"}}, {5, 7}},
        {"the later of two component entries", [](Neighbors& n) { n.components.push_back({1, 1, "U2", "PKG256"}); }, nullptr,
         true, {{1, 1, 2, "A2"}}, {}},
        {"no component section", nullptr, [](std::vector<uint8_t>& b) { b = recordEnd(baseModel()); }, true,
         {{1, 0, 1, nullptr}}, {}},
        {"a 255-character name", [](Neighbors& n) { n.records[1].pinName = std::string(255, 'P'); }, nullptr, true,
         {{1, 0, 2, longName.c_str()}}, {}},
        {"another version", nullptr, [](std::vector<uint8_t>& b) { b[0] ^= 1; }, false, {{1, 0, 1, nullptr}}, {},
         
         "its version is 1.0999999, not 1.1"},
        {"ends inside a neighbour list", nullptr,
         [](std::vector<uint8_t>& b) {
             b = recordEnd(baseModel());
             // The header still says 110 while only 108 bytes remain, so the file is refused by
             // the check of the section end, before the neighbour list is reached.
             b.resize(b.size() - 2);
         },
         false, {{1, 0, 1, nullptr}}, {}, 
         "its record section ends at 110, outside 8 to its 108 bytes"},
        {"record section ends past the file", nullptr,
         [](std::vector<uint8_t>& b) {
             const int32_t end = 1 << 30;
             std::memcpy(b.data() + 4, &end, 4);
         },
         false, {}, {}, 
         "its record section ends at 1073741824, outside 8 to its 162 bytes"},
        {"ends inside a component entry", nullptr, [](std::vector<uint8_t>& b) { b.pop_back(); }, false, {}, {}, 
         "component entry 2 at byte 136 is cut short or has a name length outside 0 to 255"},
        {"negative name length", nullptr,
         [](std::vector<uint8_t>& b) {
             const int32_t length = -1;
             // Record 1 starts at byte 8 with a one-byte flag, which puts the length of its first
             // name at byte 9.
             std::memcpy(b.data() + 9, &length, 4);
         },
         false, {}, {}, 
         "record 1 at byte 8 is cut short or has a name length outside 0 to 255"},
        {"name length above 255", nullptr,
         [](std::vector<uint8_t>& b) {
             // One more than the longest name allowed; the row with 255 characters shows that the
             // limit itself still loads.
             const int32_t length = 256;
             std::memcpy(b.data() + 9, &length, 4);
         },
         false, {}, {}, 
         "record 1 at byte 8 is cut short or has a name length outside 0 to 255"},
        {"empty file", nullptr, [](std::vector<uint8_t>& b) { b.clear(); }, false, {}, {}, 
         "it holds 0 bytes, fewer than its 8-byte header"},
    };
    for (const NeighborCase& c : cases) {
        SCOPED_TRACE(c.name);
        Neighbors n = baseModel();
        if (c.model) c.model(n);
        std::vector<uint8_t> bytes = runtimefiles::neighborsFile(n);
        if (c.bytes) c.bytes(bytes);
        twtest::writeFileBytes(file(), std::string(bytes.begin(), bytes.end()));
        // A new manager for each row, so records of an earlier file cannot answer a later lookup.
        NeighborManager m;
        m.setPanel("PANEL1");
        m.setEnabled(true);
        CxLog::clear();
        m.load();
        EXPECT_EQ(m.isLoaded(), c.loaded);
        const std::string warning =
            c.problem ? "Warning: the neighbours file " + enginepaths::shownPath(m.path()) + " is not used: " + c.problem + ".\n" : "";
        EXPECT_EQ(CxLog::contains("Warning: the neighbours file"), c.problem != nullptr);
        if (c.problem) {
            EXPECT_TRUE(CxLog::contains(warning)) << warning;
        }
        if (!c.loaded) {
            // A refused file leaves no part behind, even when its records were whole and only the
            // last component entry was cut.
            EXPECT_EQ(m.recordCount(), 0u);
        }
        for (const Lookup& l : c.lookups) {
            const PinNeighborRecord* r = m.findPinNeighborRecord(l.board, l.component, l.pin);
            if (!l.pinName) {
                EXPECT_EQ(r, nullptr) << l.board << " " << l.component << " " << l.pin;
                continue;
            }
            ASSERT_NE(r, nullptr) << l.pin;
            // The name tells which record was found: of "A1" and "A1bis", both for pin 1 of the
            // package, the first must win.
            EXPECT_EQ(r->getPinName(), l.pinName);
        }
        if (!c.firstNeighbors.empty()) {
            // The stored list 5, 0, 7 comes back as 5, 7.
            EXPECT_EQ(m.findPinNeighborRecord(1, 0, 1)->getNeighborVector(), c.firstNeighbors);
        }
    }
}

TEST_F(NeighborManagerTest, NotEnabledOrANullRecordAddsNothing) {
    twtest::writeFileBytes(file(), [] {
        const auto b = runtimefiles::neighborsFile(baseModel());
        return std::string(b.begin(), b.end());
    }());
    NeighborManager m;
    m.setPanel("PANEL1");
    // The file on disk is good and the panel is set, so the missing setEnabled() call alone keeps
    // it from loading.
    m.load();
    EXPECT_FALSE(m.isLoaded());
    CxLog::clear();
    // A null record is logged as a failed assertion and then ignored; the call returns and the
    // count stays 0.
    m.addPinNeighborRecord(nullptr);
    EXPECT_EQ(m.recordCount(), 0u);
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"pPinNeighborRecord\" failed in file src\\NeighborManager on line"));
    PinNeighborRecord fresh;
    EXPECT_EQ(fresh.getPinNumber(), 0);
    EXPECT_FALSE(fresh.getSufficientNeighbors());
    EXPECT_TRUE(fresh.getNeighborVector().empty());
    // The value -1 ends a neighbour list, so it cannot also stand for a pin in one.
    EXPECT_EQ(PinNeighborRecord::NEIGHBOR_VECTOR_TERMINATOR, -1);
}

TEST_F(NeighborManagerTest, AnUnreadFileWarnsOnceUntilReArmed) {
    RuntimePanel panel = rttest::fixturePanel();
    panel.neighbors->version = 1.2f;
    write(panel);
    CIASCAD cad(nullptr);
    // The board itself loads without an error; an unusable neighbours file shows only when the
    // neighbours are checked.
    ASSERT_EQ(load(cad), "");
    const std::string warning =
        "Unable to load neighbors.rtf.\nORB2 Open Outlier will not run.\n\nPlease recompile the panel program.";
    CxLog::clear();
    // Two threads may make the first check at the same moment, and still only one of them may log
    // the warning. The join comes before the count, so both calls are over by then.
    std::thread other([&] { EXPECT_FALSE(cad.checkNeighbors()); });
    EXPECT_FALSE(cad.checkNeighbors());
    other.join();
    EXPECT_FALSE(cad.checkNeighbors());
    EXPECT_EQ(CxLog::count(warning), 1u);
    // Resetting the flag allows one more warning, which brings the total to 2, as the log is not
    // cleared in between.
    cad.neighborsWarningShown = false;  // an inspection start
    EXPECT_FALSE(cad.checkNeighbors());
    EXPECT_EQ(CxLog::count(warning), 2u);
    EXPECT_EQ(cad.pinNeighborRecord(0, 1), nullptr);
}

}  // namespace

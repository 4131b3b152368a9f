/*
 * Checks the framework classes through their public calls, with real files in temporary folders.
 * The log, blocked mailbox names, virtual clock, class-query file and server registry belong to
 * the whole process. The tests therefore clear the log before they read it and put the other
 * settings back at the end, so that one test does not change the outcome of the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "compat/Error.h"
#include "sysframe/CxClassQuery.h"
#include "sysframe/CxCriticalSection.h"
#include "sysframe/CxFile.h"
#include "sysframe/CxGlbMem.h"
#include "sysframe/CxHeap.h"
#include "sysframe/CxLMailBox.h"
#include "sysframe/CxLog.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjIpc.h"
#include "sysframe/CxObjRegistry.h"
#include "sysframe/CxObjServer.h"
#include "sysframe/CxPrivateProfile.h"
#include "sysframe/CxTime.h"
#include "sysframe/IniFile.h"

namespace {

TEST(CxObj, ReportsGoToTheLevelledLogCutAtTheBound) {
    CxLog::clear();
    CxObj obj("VOZ", "one");
    obj.Report(4, 0, "Start %s #%d", "Panel", 3);
    // The percent sign arrives as an argument of %s, so it is copied and not read as a format.
    obj.ReportError(0x10001, 1, "%s", "critical 100%");
    // 3000 characters exceed the bound, so the entry must hold exactly reportLimit of them.
    obj.Report(1, 2, "%s", std::string(3000, 'x').c_str());
    auto e = CxLog::entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].text, "Start Panel #3");
    EXPECT_FALSE(e[0].error);
    EXPECT_EQ(e[0].level, 4u);
    EXPECT_EQ(e[1].text, "critical 100%");
    EXPECT_TRUE(e[1].error);
    EXPECT_EQ(e[1].level, 0x10001u);
    EXPECT_EQ(e[1].source, "VOZ:one");
    EXPECT_EQ(e[2].text.size(), CxObj::reportLimit);
    EXPECT_TRUE(CxLog::contains("Panel #3"));
}

TEST(CxLMailBox, PostWaitsUntilTheBoxIsEmpty) {
    CxLMailBox box(32, -1, 0, "test");
    EXPECT_TRUE(box.Post(1, 0));
    // The box has room for 32 words, but Post waits for an empty box and not for free room.
    EXPECT_FALSE(box.Post(2, 10));  // one word waiting: the second post times out
    int32_t w = 0;
    EXPECT_TRUE(box.Receive(w, 0));
    EXPECT_EQ(w, 1);
    EXPECT_FALSE(box.Receive(w, 0));
    // Success is told by the bool, so -1 is a word like any other.
    EXPECT_TRUE(box.Post(-1, 0));
    // A time-out of -1 returns at once here because a word is already waiting.
    EXPECT_TRUE(box.Receive(w, -1));
    EXPECT_EQ(w, -1);
}

TEST(CxLMailBox, TestSwitchMakesPostsToANamedBoxTimeOut) {
    CxLMailBox box(32, -1, 0, "chosen"), other(32, -1, 0, "other");
    CxLMailBox::setPostTimesOut("chosen", true);
    // The blocked post returns before it waits, so this takes no 500 ms of real time.
    EXPECT_FALSE(box.Post(1, 500));
    EXPECT_TRUE(other.Post(1, 500));
    // Setting the name again replaces its entry: now only word 2 fails, and word 1 passes.
    CxLMailBox::setPostTimesOut("chosen", true, 2);
    EXPECT_TRUE(box.Post(1, 500));
    int32_t w;
    // The box is emptied so that the next failure comes from the switch and not from a waiting
    // word.
    EXPECT_TRUE(box.Receive(w, 0));
    EXPECT_FALSE(box.Post(2, 500));
    CxLMailBox::setPostTimesOut("chosen", false);
    EXPECT_TRUE(box.Post(2, 500));
    CxLMailBox::clearPostTimeOuts();
}

TEST(CxLMailBox, WriteAndReadWordsWithinTheCapacity) {
    CxLMailBox box(2);
    int32_t in[3] = {7, 8, 9}, out[2] = {};
    // Three words exceed the capacity of 2 and none is stored, which is why the next Write of two
    // still fits.
    EXPECT_NE(box.Write(in, 4, 3), 0);
    EXPECT_EQ(box.Write(in, 4, 2), 0);
    // WaitUntilFull asks for at least one word, not for a box at its capacity.
    EXPECT_EQ(box.WaitUntilFull(0), 0);
    EXPECT_EQ(box.Read(out, 4, 2), 0);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(box.WaitUntilEmpty(0), 0);
    // An item size of 2 is refused even though the box is empty again.
    EXPECT_NE(box.Write(in, 2, 1), 0);
}

TEST(CxTime, VirtualClockAdvancesBySleepsAndTimedOutWaits) {
    CxSetVirtualClock(true);
    uint32_t start = CxGetTime();
    CxSleep(250);
    EXPECT_EQ(CxDeltaTime(start), 250u);
    CxLMailBox box;
    int32_t w;
    // The real wait is a thousandth of the time-out, 600 ms.
    EXPECT_FALSE(box.Receive(w, 600000));  // ten minutes pass at once
    // Exact equality works because the virtual ticks ignore the real time that passes.
    EXPECT_EQ(CxDeltaTime(start), 250u + 600000u);
    // Left on, the clock would shorten the timed waits of later tests.
    CxSetVirtualClock(false);
}

TEST(CxCriticalSection, IsReentrant) {
    CxCriticalSection cs;
    EXPECT_EQ(cs.Lock(-1), 0);
    // The same thread already holds the lock, so success shows re-entry; each Lock is matched by
    // one Unlock.
    EXPECT_EQ(cs.Lock(100), 0);
    EXPECT_EQ(cs.Unlock(), 0);
    EXPECT_EQ(cs.Unlock(), 0);
}

TEST(CxHeap, AvailMaxIsTheSizeLessWhatWasTaken) {
    CxHeap heap;
    // A refused Create leaves the heap unmade, and the next call can still make it.
    EXPECT_NE(heap.Create(0, 1), 0);
    ASSERT_EQ(heap.Create(1000, 1), 0);
    EXPECT_EQ(heap.availMax(), 1000u);
    void* p = heap.Alloc(400);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.availMax(), 600u);
    // 400 taken plus 700 asked is 1100, above 1000. The refused request is not charged, so freeing
    // the 400 brings back the full size.
    EXPECT_EQ(heap.Alloc(700), nullptr);
    heap.Free(p, 400);
    EXPECT_EQ(heap.availMax(), 1000u);
}

TEST(IniFile, ErrorsNameFileLineAndKey) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[A]\nkey value\n", "f.ini line 2: expected key=value"},
        {"[A\n", "f.ini line 1: malformed section"},
        {"[A]\nk=1\n; c\nK=2\n", "f.ini line 4, key K: given twice (first on line 2)"},
    };
    for (const auto& c : cases) {
        try {
            IniFile::parse(c.text, "f.ini");
            // Reached only when parse accepts the bad text, so a missing exception fails the test.
            ADD_FAILURE() << c.text;
        } catch (const compat::Error& e) {
            EXPECT_NE(e.description.find(c.message), std::string::npos) << e.description;
        }
    }
    IniFile f = IniFile::parse("[A]\nwidth = 0x20\nbad=12x\n", "f.ini");
    // Section and key are found in another case, and the hexadecimal 0x20 reads as 32.
    EXPECT_EQ(f.integer("a", "WIDTH"), 32);
    EXPECT_FALSE(f.integer("A", "none").has_value());
    try {
        // The file parsed without error although "12x" is no number; the exception comes with this
        // read.
        f.integer("A", "bad");
        ADD_FAILURE();
    } catch (const compat::Error& e) {
        EXPECT_NE(e.description.find("f.ini line 3, key bad"), std::string::npos);
    }
}

TEST(CxClassQuery, ReadsClassAndInstanceSectionsOfTheHostFile) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "q.ini",
                           "[IMGMGR]\nsysFrameWidth=640\nsysFrameHeight=0\nname=img\n"
                           "[VOZ]\ndwHeapSize=100\n[VOZ:two]\ndwHeapSize=200\nbad=x\n");
    ASSERT_EQ(CxClassQuery::setConfigFile((dir / "q.ini").string()), 0);
    long v = -1;
    EXPECT_EQ(CxClassQuery("IMGMGR", "").GetVal("sysFrameWidth", v), 0);
    EXPECT_EQ(v, 640);
    // A stored 0 comes with status 0, which sets it apart from the 0 of an absent key.
    EXPECT_EQ(CxClassQuery("IMGMGR", "").GetVal("sysFrameHeight", v), 0);
    EXPECT_EQ(v, 0);
    // The file has no section for instance "one", so the value comes from the class section; "two"
    // has its own and gets 200.
    EXPECT_EQ(CxClassQuery("VOZ", "one").GetVal("dwHeapSize", v), 0);
    EXPECT_EQ(v, 100);
    EXPECT_EQ(CxClassQuery("VOZ", "two").GetVal("dwHeapSize", v), 0);
    EXPECT_EQ(v, 200);
    EXPECT_EQ(CxClassQuery("VOZ", "one").GetVal("missing", v), 1);
    // The value was 200 before the call, so this shows that an absent key resets it.
    EXPECT_EQ(v, 0);
    CxLog::clear();
    EXPECT_EQ(CxClassQuery("VOZ", "two").GetVal("bad", v), 2);
    EXPECT_TRUE(CxLog::contains("q.ini line 9, key bad"));
    // Four bytes hold "img" and its terminator exactly.
    char text[4];
    EXPECT_EQ(CxClassQuery("IMGMGR", "").GetVal("name", text, sizeof text), 0);
    EXPECT_STREQ(text, "img");
    CxClassQuery::clearConfig();
    EXPECT_EQ(CxClassQuery("VOZ", "one").GetVal("dwHeapSize", v), 1);
}

TEST(CxPrivateProfile, MissingFileOrKeyReadsAsAbsent) {
    twtest::TempDir dir;
    // The CRLF line ends check that no carriage return stays in section or value.
    twtest::writeFileBytes(dir / "PLRIMG.CFG", "[Global]\r\nnumDefJointsCapture=3\r\n");
    // The path is a temporary that ends with this statement, which is enough because the
    // constructor reads the file at once.
    CxPrivateProfile p((dir / "PLRIMG.CFG").string().c_str(), "Global");
    long v = 0;
    EXPECT_EQ(p.GetVal("numDefJointsCapture", v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(p.GetVal("maxNumViewsToCapture", v), 1);
    CxPrivateProfile none((dir / "none.cfg").string().c_str(), "Global");
    EXPECT_FALSE(none.fileRead());
    // The status is the same as for an absent key; fileRead tells the two apart.
    EXPECT_EQ(none.GetVal("numDefJointsCapture", v), 1);
}

TEST(CxGlbMem, MapsFilesAndBlocks) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "empty", "");
    twtest::writeFileBytes(dir / "data", "abcd");
    CxGlbMem empty("");
    ASSERT_EQ(empty.Create((dir / "empty").string().c_str(), CxGlbMem::readOnly), 0);
    EXPECT_EQ(empty.GetDataSize(), 0u);
    // An empty file still gives a non-null pointer, so null cannot serve as the test for
    // emptiness.
    EXPECT_NE(empty.GetDataPtr(), nullptr);

    CxGlbMem data("");
    ASSERT_EQ(data.Create((dir / "data").string().c_str(), CxGlbMem::writeThrough), 0);
    ASSERT_EQ(data.GetDataSize(), 4u);
    static_cast<char*>(data.GetDataPtr())[0] = 'X';
    // The mapping is closed before the file is read back and compared.
    EXPECT_EQ(data.Close(), 0);
    EXPECT_EQ(twtest::readFileBytes(dir / "data"), "Xbcd");

    CxGlbMem missing("");
    EXPECT_NE(missing.Create((dir / "none").string().c_str(), CxGlbMem::readOnly), 0);

    CxGlbMem block("");
    ASSERT_EQ(block.Create(16u, 0), 0);
    EXPECT_EQ(block.GetDataSize(), 16u);
    EXPECT_EQ(static_cast<unsigned char*>(block.GetDataPtr())[15], 0);
}

TEST(CxFile, CreateAlwaysWritesAFreshFile) {
    twtest::TempDir dir;
    // The old text is longer than the new one, so leftover bytes would show in the final
    // comparison.
    twtest::writeFileBytes(dir / "out", "old content");
    CxFile f((dir / "out").string().c_str(), 0, 0, 0, 0);
    ASSERT_EQ(f.CreateAlways(), 0);
    uint32_t written = 0;
    EXPECT_EQ(f.Write("new", 3, &written), 0);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(f.Close(), 0);
    EXPECT_EQ(twtest::readFileBytes(dir / "out"), "new");
}

// Counts the aborts that reach the server, where the base class does nothing.
class TestServer : public CxObjServer {
public:
    TestServer() : CxObjServer("TESTSRV") {}
    int aborts = 0;
    void abort() override { ++aborts; }
};

TEST(CxObjIpc, ConnectsToRegisteredServersAndSeesReadiness) {
    CxObjIpc client("TESTSRV");
    // Nothing is registered under the name yet, so both the plain and the repeated attempt fail.
    EXPECT_NE(client.Connect(0), 0);
    EXPECT_FALSE(client.CheckConnection());
    auto server = std::make_shared<TestServer>();
    CxObjRegistry::registerServer(server);
    // CheckConnection looks the name up again, so the earlier failure does not matter.
    EXPECT_TRUE(client.CheckConnection());
    CXOBJ_CFG_INFO info;
    EXPECT_EQ(client.CxObjQueryClass(0, &info), 0);
    EXPECT_EQ(info.state, 2);
    EXPECT_EQ(client.CxObjAbort(), 0);
    EXPECT_EQ(server->aborts, 1);
    server->setReady(false);
    EXPECT_FALSE(client.CheckConnection());
    // The client is still connected, so this failure comes from the server not being ready.
    EXPECT_NE(client.CxObjAbort(), 0);
    // The registry shares ownership, so without this the server would live on into later tests.
    CxObjRegistry::unregisterServer("TESTSRV");
}

}  // namespace

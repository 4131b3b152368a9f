/*
 * Tests the image, machine, viewer and drawing servers through the registry with their clients,
 * and the PGM writer and the drawing pages directly. The image tests write small PGM files to a
 * temporary folder, ask for them by view and slice, and compare pixels, offsets, counters and
 * error texts. Servers are registered before a client connects, and the registry is cleared
 * afterwards because all tests share it.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "compat/Error.h"
#include "framestore/CImgBufCtrl.h"
#include "framestore/ImageBufferStore.h"
#include "machipc/CDrawCad.h"
#include "machipc/CImgMgr.h"
#include "machipc/CMachine.h"
#include "machipc/CViewer.h"
#include "machipc/DrawCadPages.h"
#include "machipc/DrawCadServer.h"
#include "machipc/ImgMgrServer.h"
#include "machipc/MachineServer.h"
#include "machipc/PgmFile.h"
#include "machipc/ViewerServer.h"
#include "sysframe/CxLog.h"
#include "sysframe/CxObjRegistry.h"

namespace {

// Gives w * h values rising by 1 from `start` and beginning again after 200 pixels. ramp(8, 4, 10)
// runs from 10 to 41, so pixel 5 is 15 and a shifted or swapped image shows at once.
std::vector<float> ramp(int w, int h, float start) {
    std::vector<float> p(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = start + static_cast<float>(i % 200);
    return p;
}

// Sets up a server over three image files and an offsets file, with a connected client and an open
// buffer control. The files come first because the server reads offsets.txt in its constructor.
class ImgMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PgmFile::write(dir / "v3_s0.pgm", 8, 4, ramp(8, 4, 10)));
        // The values 300 to 331 need 16 bits, so this slice is written with maxval 65535.
        ASSERT_TRUE(PgmFile::write(dir / "v3_s1.pgm", 8, 4, ramp(8, 4, 300), 65535));
        ASSERT_TRUE(PgmFile::write(dir / "v7_s2.pgm", 8, 4, ramp(8, 4, 50)));
        // A comment, an empty line and both kinds of line end are mixed here; each data line gives
        // view, slice, x and y.
        twtest::writeFileBytes(dir / "offsets.txt", "# view slice x y\r\n3 0 25400 -50800\r\n\r\n3 1 1 2\n");
        server = std::make_shared<ImgMgrServer>(dir.path(), 2, 8, 4);
        CxObjRegistry::registerServer(server);
        ASSERT_TRUE(client.CheckConnection());
        ASSERT_EQ(ctrl.Open(0), 0);
    }
    // Without this the next test would still find this server in the registry.
    void TearDown() override { CxObjRegistry::clear(); }

    // Declared first and so destroyed last: the folder outlives the server that reads from it.
    twtest::TempDir dir;
    std::shared_ptr<ImgMgrServer> server;
    CImgMgr client;
    CImgBufCtrl ctrl;
};

TEST_F(ImgMgrTest, ServesAViewSliceWithItsOffsets) {
    int32_t index = -1;
    // The second and third values of the request are the view and the slice, so this asks for
    // v3_s0.pgm.
    ASSERT_EQ(client.WaitForImage({-1, 3, 0}, index), 0);
    ASSERT_GE(index, 0);
    CImgBufPrvHdr* h = ctrl.InitCImgBufPrvHdr(index);
    // Pixel 5 of a ramp from 10; with maxval 255 the value is served unscaled.
    EXPECT_EQ(h->pixels[5], 15.0f);
    EXPECT_EQ(h->xOffsetNm, 25400);
    EXPECT_EQ(h->yOffsetNm, -50800);
    EXPECT_EQ(ctrl.FindBuf(3, 0, 1), index);

    int32_t second = -1;
    ASSERT_EQ(client.WaitForImage({-1, 3, 1}, second), 0);
    // A 16-bit file is scaled to the frame's 0 to 255.
    EXPECT_FLOAT_EQ(ctrl.InitCImgBufPrvHdr(second)->pixels[0], 300.0f * 255.0f / 65535.0f);
    EXPECT_EQ(ctrl.InitCImgBufPrvHdr(second)->xOffsetNm, 1);
    // Both buffers count as held until they are given back.
    EXPECT_EQ(server->held(), 2);
    EXPECT_EQ(client.ReleaseBuf(index), 0);
    // A second release of the same buffer is refused and not counted: releases() is 2 below after
    // three calls.
    EXPECT_NE(client.ReleaseBuf(index), 0);
    EXPECT_EQ(client.ReleaseBuf(second), 0);
    EXPECT_EQ(server->waits(), 2);
    EXPECT_EQ(server->releases(), 2);
    EXPECT_EQ(server->held(), 0);
}

TEST_F(ImgMgrTest, SliceMinusOneServesTheViewsOneFile) {
    int32_t index = -1;
    ASSERT_EQ(client.WaitForImage({-1, 7, -1}, index), 0);
    ImgBufEntry e;
    ASSERT_TRUE(ctrl.GetEntry(index, e));
    EXPECT_EQ(e.view, 7);
    // The entry names the slice of the file that was found, here v7_s2.pgm, and not the -1 of the
    // request.
    EXPECT_EQ(e.slice, 2);
    EXPECT_EQ(ctrl.FindBuf(7, 2, 1), index);
}

// Each row puts one bad file in place, asks for slice 0 of its view, and expects the same status
// with a message of its own. The row for v3_s0.pgm overwrites the fixture's good file, which this
// test has not yet asked for.
TEST_F(ImgMgrTest, BadImagesGiveAStatusAndAnErrorNamingTheFile) {
    struct Case {
        const char* file;
        std::string bytes;
        int view;
        std::string message;
    } cases[] = {
        {"v1_s0.pgm", "P5\n4 4\n255\n" + std::string(16, 'a'), 1, "is 4 x 4, the frame size is 8 x 4"},
        {"v2_s0.pgm", "P5\n8 4\n70000\n" + std::string(64, 'a'), 2, "unsupported depth"},
        {"v4_s0.pgm", "P5\n8 4\n255\n" + std::string(20, 'a'), 4, "is cut short: 20 of 32"},
        {"v5_s0.pgm", "P2\n8 4\n255\n", 5, "is not a binary PGM"},
        {"v3_s0.pgm", "P5\n8 4\n0\n" + std::string(32, 'a'), 3, "unsupported depth (maxval 0)"},
        // The cause is named with the file.
        {"v6_s9.pgm", "", 6, "Cannot open image file " + (dir / "v6_s0.pgm").string() + ": No such file or directory"},
        {"v8_s0.pgm", "folder", 8, "Cannot open image file " + (dir / "v8_s0.pgm").string() + ": Is a directory"},
    };
    for (const auto& c : cases) {
        // "folder" makes a directory under the image's name. Empty bytes write nothing, so view 6
        // has no file and its message names the v6_s0.pgm that was looked for.
        if (c.bytes == "folder")
            std::filesystem::create_directories(dir / c.file);
        else if (!c.bytes.empty())
            twtest::writeFileBytes(dir / c.file, c.bytes);
        // Starts at 0, so the -1 expected below must have been set by the failing call.
        int32_t index = 0;
        EXPECT_EQ(client.WaitForImage({-1, c.view, 0}, index), ImgMgrServer::errNoImage) << c.file;
        EXPECT_EQ(index, -1);
        ASSERT_FALSE(server->errors().empty());
        EXPECT_NE(server->errors().back().find(c.message), std::string::npos) << server->errors().back();
        // The row without a file carries a different name, v6_s9.pgm, which the message cannot
        // contain.
        if (!c.bytes.empty()) {
            EXPECT_NE(server->errors().back().find(c.file), std::string::npos);
        }
    }
    // The errors reach the log as well as the server's own list.
    EXPECT_TRUE(CxLog::contains("is cut short"));
}

// A served value is value * 255 / maxval, with no rounding: 500 of 1000 gives 127.5. A maxval
// below 255 scales up, so 100 of 100 gives 255, and maxval 255 leaves 77 as it is.
TEST_F(ImgMgrTest, DeeperFilesAreScaledToTheFramesLevelsByTheirMaxval) {
    const struct {
        int view;
        int32_t maxval;
        float value, served;
    } cases[] = {
        {20, 4095, 4095, 255},  {21, 4095, 2048, 2048.0f * 255 / 4095}, {22, 65535, 65535, 255},
        {23, 65535, 0, 0},      {24, 1000, 500, 127.5f},                {25, 255, 77, 77},
        {26, 100, 100, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxval);
        const std::string file = "v" + std::to_string(c.view) + "_s0.pgm";
        ASSERT_TRUE(PgmFile::write(dir / file, 8, 4, std::vector<float>(32, c.value), c.maxval));
        int32_t index = -1;
        ASSERT_EQ(client.WaitForImage({-1, c.view, 0}, index), 0);
        // The last of the 32 pixels, so the scaling must reach the end of the frame.
        EXPECT_FLOAT_EQ(ctrl.InitCImgBufPrvHdr(index)->pixels[31], c.served);
        // Given back in each round, before the next case asks for a buffer.
        EXPECT_EQ(client.ReleaseBuf(index), 0);
    }
}

// After reset 2 a wait fails at once with errAborted, even for an image that exists; reset 0 lets
// the same request succeed.
TEST_F(ImgMgrTest, ResetTwoFailsWaitsUntilResetZero) {
    EXPECT_EQ(client.ResetImgCtrl(2), 0);
    int32_t index = 0;
    EXPECT_EQ(client.WaitForImage({-1, 3, 0}, index), ImgMgrServer::errAborted);
    EXPECT_EQ(client.ResetImgCtrl(0), 0);
    EXPECT_EQ(client.WaitForImage({-1, 3, 0}, index), 0);
}

// The server stays registered here, so the failures come from its ready flag and not from a
// missing name.
TEST_F(ImgMgrTest, NotReadyServerFailsEveryCall) {
    server->setReady(false);
    int32_t index = 0;
    EXPECT_NE(client.WaitForImage({-1, 3, 0}, index), 0);
    EXPECT_FALSE(client.CheckConnection());
}

// A cache of two 8 x 4 frames: served images beyond it are dropped, the least recently
// served first, and read from their files again; preloaded ones stay.
TEST(ImgMgrServerCache, KeepsAtMostItsSizeAndReadsDroppedImagesAgain) {
    twtest::TempDir dir;
    // 8 * 4 floats of 4 bytes are 128 bytes, which makes the cache limit below 256.
    constexpr std::size_t frame = 8 * 4 * sizeof(float);
    // The first pixel of each file equals its view number, so one value tells which image was
    // served.
    for (int v = 10; v < 16; ++v) ASSERT_TRUE(PgmFile::write(dir / ("v" + std::to_string(v) + "_s0.pgm"), 8, 4, ramp(8, 4, v)));
    auto server = std::make_shared<ImgMgrServer>(dir.path(), 1, 8, 4, 2 * frame);
    // Fetches a view, notes its first pixel and gives the buffer back. The pixel is read before
    // the release, while the buffer is still held.
    auto served = [&](int view) {
        int32_t index = -1;
        EXPECT_EQ(server->waitForImage({-1, view, 0}, index), 0) << view;
        const float first = server->store()->buffer(index)->pixels()[0];
        EXPECT_EQ(server->releaseBuf(index), 0);
        return first;
    };
    // Six views pass through room for two, which leaves 14 and 15 in the cache.
    for (int v = 10; v < 16; ++v) {
        EXPECT_EQ(served(v), static_cast<float>(v));
        EXPECT_LE(server->cachedBytes(), 2 * frame);
    }
    EXPECT_EQ(served(14), 14.0f);  // 14 is now the most recent, 15 the next
    // Rewriting the files shows where an image comes from: a cached one still gives its view
    // number, one read again gives 100.
    for (int v : {10, 14, 15}) ASSERT_TRUE(PgmFile::write(dir / ("v" + std::to_string(v) + "_s0.pgm"), 8, 4, ramp(8, 4, 100)));
    EXPECT_EQ(served(14), 14.0f);   // kept
    EXPECT_EQ(served(15), 15.0f);   // kept
    EXPECT_EQ(served(10), 100.0f);  // dropped long ago: the file as it is now
    EXPECT_EQ(server->cachedBytes(), 2 * frame);
    EXPECT_TRUE(server->errors().empty());

    server->forgetImages();
    EXPECT_EQ(server->cachedBytes(), 0u);
    // Preloading takes in all six files, 768 bytes, although the limit is 256; serving one of them
    // afterwards neither drops nor adds any.
    server->preload();
    EXPECT_EQ(server->cachedBytes(), 6 * frame);
    EXPECT_EQ(served(12), 12.0f);
    EXPECT_EQ(server->cachedBytes(), 6 * frame);
}

// Halves round up, values outside the range are clamped and NaN becomes 0.
TEST(PgmFileWrite, ValuesRoundToTheNearestLevelWithinTheRange) {
    twtest::TempDir dir;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.49999997 is the float just below 0.5. Adding 0.5 to it in float arithmetic gives 1.0, so
    // rounding by add and truncate would write 1 here and not 0.
    const std::vector<float> narrow = {0.49999997f, 0.5f, 1.5f, 2.4999f, 254.5f, 255.7f, -3.0f, nan};
    ASSERT_TRUE(PgmFile::write(dir / "a.pgm", 4, 2, narrow));
    // The length is given because the pixel bytes hold zeros: 11 bytes of header and 8 of pixels.
    EXPECT_EQ(twtest::readFileBytes(dir / "a.pgm"), std::string("P5\n4 2\n255\n\x00\x01\x02\x02\xff\xff\x00\x00", 19));
    // 258.5 rounds to 259, written high byte first as 01 03; 70000 is clamped to 65535.
    const std::vector<float> wide = {258.5f, 70000.0f};
    ASSERT_TRUE(PgmFile::write(dir / "b.pgm", 2, 1, wide, 65535));
    EXPECT_EQ(twtest::readFileBytes(dir / "b.pgm"), std::string("P5\n2 1\n65535\n\x01\x03\xff\xff", 17));
    // 255.5 rounds to 256, bytes 01 00. 65534.49 lies above maxval and 999.9 rounds up to it, so
    // both give 1000, bytes 03 E8.
    const std::vector<float> halves = {255.5f, 65534.49f, 0.49999997f, 999.9f};
    ASSERT_TRUE(PgmFile::write(dir / "d.pgm", 4, 1, halves, 1000));
    EXPECT_EQ(twtest::readFileBytes(dir / "d.pgm"), std::string("P5\n4 1\n1000\n\x01\x00\x03\xe8\x00\x00\x03\xe8", 20));
    EXPECT_FALSE(PgmFile::write(dir / "c.pgm", 2, 1, wide, 0));
    EXPECT_FALSE(PgmFile::write(dir / "c.pgm", 2, 1, wide, 65536));
    // A refused maxval must be noticed before the file is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "c.pgm"));
    // A 3 x 1 image needs three pixels, and `wide` holds two.
    EXPECT_FALSE(PgmFile::write(dir / "c.pgm", 3, 1, wide));
}

TEST(PgmFileWrite, LargeImagesRoundAsSmallOnes) {
    // Eight values repeated over 5 rows: whole runs of sixteen and a tail.
    twtest::TempDir dir;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        int32_t maxval;
        std::vector<float> values;
        std::string levels;
    };
    // At maxval 100, 99.5 rounds to 100 (hex 64) while 99.49999 stays 99 (hex 63). Infinity is
    // clamped to 100, minus infinity and -0.0 give 0, and 7.5 gives 8.
    const Case cases[] = {
        {255, {0.49999997f, 0.5f, 1.5f, 2.4999f, 254.5f, 255.7f, -3.0f, nan}, std::string("\x00\x01\x02\x02\xff\xff\x00\x00", 8)},
        {100, {99.5f, 150.0f, -0.0f, inf, -inf, 7.5f, 42.0f, 99.49999f}, std::string("\x64\x64\x00\x64\x00\x08\x2a\x63", 8)},
    };
    for (const Case& c : cases) {
        std::vector<float> pixels;
        std::string expected = "P5\n8 5\n" + std::to_string(c.maxval) + "\n";
        // Five rows of eight are 40 pixels: two runs of sixteen and eight left over.
        for (int row = 0; row < 5; ++row) {
            pixels.insert(pixels.end(), c.values.begin(), c.values.end());
            expected += c.levels;
        }
        ASSERT_TRUE(PgmFile::write(dir / "e.pgm", 8, 5, pixels, c.maxval));
        EXPECT_EQ(twtest::readFileBytes(dir / "e.pgm"), expected) << c.maxval;
    }
}

// On Linux /dev/full can be opened, but writing to it fails for lack of space. So few bytes may
// sit in a buffer until the file is flushed or closed, and a failure there has to count too.
TEST(PgmFileWrite, AFullDiscIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(PgmFile::write("/dev/full", 4, 2, std::vector<float>(8, 1.0f)));
}

// The constructor itself must throw; "zero" in the second line is no slice number.
TEST(ImgMgrServerOffsets, MalformedLineNamesFileAndLine) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "offsets.txt", "3 0 1 2\n3 zero 1 2\n");
    try {
        ImgMgrServer s(dir.path(), 1, 4, 4);
        ADD_FAILURE();
    } catch (const compat::Error& e) {
        EXPECT_NE(e.description.find("offsets.txt line 2"), std::string::npos) << e.description;
    }
}

TEST(MachineServer, RecordsEventsInOrderAndAnswersFromItsScript) {
    auto server = std::make_shared<MachineServer>();
    CxObjRegistry::registerServer(server);
    CMachine m;
    ASSERT_TRUE(m.CheckConnection());
    const char text[] = "hello\n";
    // sizeof counts the terminating zero, yet the recorded text below ends with the line break.
    EXPECT_EQ(m.EventPutString(text, sizeof text), 0);
    int32_t reply = -1;
    EXPECT_EQ(m.EventViewIsProcessed(5, reply), 0);
    EXPECT_EQ(reply, 0);
    // The values are view, value, family, algorithm and joint, as the description below spells
    // out.
    EXPECT_EQ(m.EventAlgDiagDetail({5, 0, 1, 2, 33}), 0);
    server->script({"first answer"});
    char buf[128];
    // Room for 6 takes five characters and the terminating zero, so "first answer" is cut to
    // "first". The event still records the whole answer.
    EXPECT_EQ(m.EventGetString(buf, 6, reply), 0);
    EXPECT_STREQ(buf, "first");
    // The script held one answer. The cut-off rest is not kept for this call, which gets an empty
    // string.
    EXPECT_EQ(m.EventGetString(buf, sizeof buf, reply), 0);
    EXPECT_STREQ(buf, "");
    auto e = server->events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].describe(), "PutString \"hello\\n\"");
    EXPECT_EQ(e[1].describe(), "ViewIsProcessed 5");
    EXPECT_EQ(e[2].describe(), "AlgDiagDetail view=5 value=0 family=1 algorithm=2 joint=33");
    EXPECT_EQ(e[3].describe(), "GetString \"first answer\"");
    EXPECT_EQ(server->processedViews(), std::vector<int32_t>{5});
    CxObjRegistry::clear();
}

// Drives both servers through their clients and compares the recorded lines, so the order of the
// calls counts as well as their values.
TEST(RecordingServers, ViewerAndDrawCadRecordEveryCall) {
    auto viewer = std::make_shared<ViewerServer>();
    auto draw = std::make_shared<DrawCadServer>(100, 50);
    CxObjRegistry::registerServer(viewer);
    CxObjRegistry::registerServer(draw);
    CViewer v;
    CDrawCad d;
    ASSERT_EQ(v.Connect(0), 0);
    ASSERT_EQ(d.Connect(0), 0);
    v.DisplayFrameBuffer(-1);
    v.ClearWindowGraphics();
    v.DrawRegion_C({0, 10, 20, 5, 6, 4, 1});
    DRAWTEXT t{3, 4, 2, {}};
    std::strcpy(t.text, "abc");
    v.DrawTextAt(t);
    t_ColorLine line{1, 2, 3, 4, 5};
    v.DrawLineGroup(&line, 1);
    EXPECT_EQ(viewer->calls(), (std::vector<std::string>{"DisplayFrameBuffer -1", "ClearWindowGraphics",
                                                         "DrawRegion_C 0 10 20 5 6 4 1", "DrawTextAt 3 4 2 abc",
                                                         "DrawLineGroup 1 1,2,3,4,5"}));
    d.SetColor(3);
    d.Bar({1, 2, 3, 4});
    int32_t x = 0;
    // The answer is the first number given to the server's constructor; the record holds the
    // call's name without that value.
    d.GetMaxX(x);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(draw->calls(), (std::vector<std::string>{"SetColor 3", "Bar 1 2 3 4", "GetMaxX"}));
    CxObjRegistry::clear();
    // With the registry empty, the name no longer leads to a server.
    EXPECT_NE(v.Connect(0), 0);
}

// A bar over the whole area, 0,0 to 99,49, counts as an erase and begins a new page; any smaller
// bar is just drawn. Colours and fill set before an erase remain in force after it.
TEST(RecordingServers, DrawCadPagesStartAtEveryErase) {
    twtest::TempDir dir;
    // 99 and 49 are the largest coordinates, so the pages are 100 x 50.
    DrawCadPages pages(99, 49, dir / "svg");
    pages.setColor(14);
    pages.lineTo({5, 6});  // before the first erase: a page of its own on black
    pages.setFillStyle({1, 1});
    pages.bar({0, 0, 99, 49});  // erase
    pages.setFillStyle({1, 12});
    // Both corners belong to the bar: x 10 to 14 and y 16 to 20 give a rectangle at 10,16 that is
    // 5 wide and 5 high.
    pages.bar({10, 20, 14, 16});  // corners in either order
    pages.moveTo({1, 2});
    pages.lineTo({3, 4});
    // A full turn from 0 to 360 comes out as an ellipse, since an arc whose ends meet would draw
    // nothing in SVG.
    pages.sector({50, 25, 0, 360, 3, 2});
    // Angles run anticlockwise while y grows downwards: 0 degrees is the point 60,25 and 90
    // degrees is 50,15.
    pages.sector({50, 25, 0, 90, 10, 10});
    pages.setTextJustify({1, 2});
    pages.setTextStyle(1);
    DRAWCAD_XYTEXT t{};
    t.x = 7;
    t.y = 8;
    // Holds the characters that must be escaped in SVG text.
    std::strcpy(t.text, "a<b & \"c\"");
    pages.outTextXY(t);
    pages.bar({0, 0, 99, 49});  // the next erase ends the page
    pages.flush();              // the last page holds nothing: none is written
    const std::vector<std::string> p = pages.pages();
    // One page was drawn before the first erase, the other between the two erases.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[0].find("<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"#000000\"/>"), std::string::npos);
    EXPECT_NE(p[0].find("<line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"6\" stroke=\"#ffff55\"/>"), std::string::npos);
    const std::string& q = p[1];
    EXPECT_NE(q.find("fill=\"#0000aa\"/>"), std::string::npos);  // the erase colour
    EXPECT_NE(q.find("<rect x=\"10\" y=\"16\" width=\"5\" height=\"5\" fill=\"#ff5555\"/>"), std::string::npos);
    EXPECT_NE(q.find("<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\""), std::string::npos);
    EXPECT_NE(q.find("<ellipse cx=\"50\" cy=\"25\" rx=\"3\" ry=\"2\" fill=\"#ff5555\" stroke=\"#ffff55\"/>"),
              std::string::npos);
    EXPECT_NE(q.find("<path d=\"M 50 25 L 60.0 25.0 A 10 10 0 0 0 50.0 15.0 Z\""), std::string::npos);
    EXPECT_NE(q.find("text-anchor=\"middle\" dy=\"0.8em\" font-size=\"9\" transform=\"rotate(-90 7 8)\">"
                     "a&lt;b &amp; &quot;c&quot;</text>"),
              std::string::npos);
    // Files are numbered from 1, so page0002.svg holds p[1].
    EXPECT_EQ(twtest::readFileBytes(dir / "svg" / "page0002.svg"), q);
    EXPECT_FALSE(std::filesystem::exists(dir / "svg" / "page0003.svg"));
    // 27 modulo 16 is 11.
    EXPECT_STREQ(DrawCadPages::colourOf(27), "#55ffff");  // modulo 16
}

}  // namespace

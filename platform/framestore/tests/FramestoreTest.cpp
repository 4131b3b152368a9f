/*
 * Checks the image buffer store, the scratch pool, the shared process state and the grey TIFF
 * writer with small fixed cases. The store and the process state live outside the objects that
 * reach them, so a test creates what it needs itself, and the store is destroyed again at the end.
 * The TIFF case writes real files into a temporary folder and compares their bytes with what
 * grayTif builds in memory.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "TestSupport.h"

#include "framestore/CImgBufCtrl.h"
#include "framestore/CLocalImgBufs.h"
#include "framestore/CMSProcState.h"
#include "framestore/ImageBufferStore.h"
#include "framestore/TifFile.h"
#include "sysframe/CxTime.h"

namespace {

TEST(CImgBufCtrl, OpensOnlyOnceTheStoreExists) {
    // A store left by an earlier test would make the two failing calls below succeed.
    ImageBufferStore::destroy();
    CImgBufCtrl ctrl;
    EXPECT_NE(ctrl.Open(0), 0);
    EXPECT_NE(ctrl.OpenBuf(-6, 0, 0), 0);
    auto store = ImageBufferStore::create(3, 8, 4);
    // The object whose Open failed before is used again here: a failed Open does not spoil it for
    // a later try.
    ASSERT_EQ(ctrl.Open(0), 0);
    EXPECT_EQ(ctrl.OpenBuf(-4, 1, 2), 0);
    ImageBufferStore::destroy();
}

TEST(CImgBufCtrl, BuffersHoldImagesByViewAndSlice) {
    auto store = ImageBufferStore::create(2, 8, 4);
    CImgBufCtrl ctrl;
    ASSERT_EQ(ctrl.Open(0), 0);
    EXPECT_EQ(ctrl.GetCImgPtr(0, 0), nullptr);  // nothing loaded yet
    // Two claims fill the table of two, so the third gets -1 instead of pushing out an image in
    // use.
    int32_t a = store->claim(5, 1);
    int32_t b = store->claim(5, 2);
    EXPECT_EQ(store->claim(6, 0), -1);  // table full
    ASSERT_GE(a, 0);
    EXPECT_EQ(ctrl.FindBuf(5, 2, 1), b);
    EXPECT_EQ(ctrl.FindBuf(5, 3, 1), -1);
    ImgBufEntry e;
    ASSERT_TRUE(ctrl.GetEntry(a, e));
    EXPECT_EQ(e.board, -1);
    EXPECT_EQ(e.view, 5);
    EXPECT_EQ(e.slice, 1);
    ASSERT_NE(ctrl.GetCImgPtr(a, 0), nullptr);
    CImgBufPrvHdr* h = ctrl.InitCImgBufPrvHdr(a);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->width, 8);
    EXPECT_EQ(h->height, 4);
    // Written through the header pointer and read back below from the display buffer, which shows
    // that Copy carries header fields along with the pixels.
    h->pixels[3] = 7.5f;
    h->xOffsetNm = 100;

    CImgBuf* display = ctrl.GetCImgPtr(0, CImgBufCtrl::displayType);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Copy(*ctrl.GetCImgPtr(a, 0), 0, 0, 0), 0);
    EXPECT_EQ(display->pixels()[3], 7.5f);
    EXPECT_EQ(display->header()->xOffsetNm, 100);
    EXPECT_EQ(ctrl.GetCImgPtr(1, CImgBufCtrl::displayType), nullptr);

    EXPECT_TRUE(store->release(a));
    // The entry is already free, so a second release reports false and changes nothing; the one
    // still counted below is b.
    EXPECT_FALSE(store->release(a));
    EXPECT_EQ(ctrl.GetCImgPtr(a, 0), nullptr);
    EXPECT_EQ(store->usedCount(), 1);
    ImageBufferStore::destroy();
}

TEST(CLocalImgBufs, HandsOutScratchBuffersUntilThePoolIsEmpty) {
    CLocalImgBufs pool;
    ASSERT_EQ(pool.Create(2, 16, 16), 0);
    CImgBufPrvHdr* a = pool.Alloc(10, 12);
    ASSERT_NE(a, nullptr);
    // The header shows the size asked for, 10 x 12, not the 16 x 16 the pool was created with.
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 12);
    EXPECT_EQ(a->flags, CImgBufPrvHdr::scratchFlag);
    CImgBufPrvHdr* b = pool.Alloc(16, 16);
    ASSERT_NE(b, nullptr);
    // Both buffers are out, so even the smallest request gets null.
    EXPECT_EQ(pool.Alloc(1, 1), nullptr);
    EXPECT_EQ(pool.Alloc(17, 1), nullptr);
    EXPECT_EQ(a->width, 10);  // looking at the pool leaves a header as it was
    EXPECT_TRUE(pool.owns(a));
    EXPECT_EQ(pool.Free(a), 0);
    // A buffer goes back once; a second Free, or a header the pool never handed out, gives -1 and
    // leaves the count alone.
    EXPECT_EQ(pool.Free(a), -1);
    CImgBufPrvHdr foreign;
    EXPECT_EQ(pool.Free(&foreign), -1);
    EXPECT_EQ(pool.inUse(), 1);
}

TEST(CMSProcState, SlotsAndTimersAreShared) {
    // Only a is created and written; b reads the same slots and timers without a Create of its
    // own.
    CMSProcState a, b;
    ASSERT_EQ(a.Create(), 0);
    a.setProcState(7, 80, 3, 0, 1, 2);
    a.setStatus(7, -1);
    ProcStateSlot s = b.get(7);
    EXPECT_EQ(s.state, 80);
    EXPECT_EQ(s.view, 3);
    EXPECT_EQ(s.family, 1);
    EXPECT_EQ(s.algorithm, 2);
    EXPECT_EQ(s.status, -1);
    a.setProcState(40, 1, 0, 0, 0, 0);  // ignored
    EXPECT_EQ(CMSProcState::snapshot()[7].state, 80);

    // With the virtual clock on, the sleep counts as exactly 30 ticks, so the timer can be
    // compared for equality.
    CxSetVirtualClock(true);
    a.StartTimer(24);
    CxSleep(30);
    a.StopTimer(24);
    a.StartTimer(23);  // not a timer
    a.StopTimer(23);
    CxSetVirtualClock(false);
    EXPECT_EQ(b.timer(24).runs, 1u);
    EXPECT_EQ(b.timer(24).ticks, 30u);
    EXPECT_EQ(b.timer(23).runs, 0u);
    // A second Create clears the slots for b as well.
    a.Create();
    EXPECT_EQ(b.get(7).state, 0);
}

TEST(CImgBuf, SavesAnEightBitGreyTifOfOneStrip) {
    twtest::TempDir dir;
    CImgBuf buf(3, 2, 0);
    // One value for each case of the rule: below the range, rounding down, a half rounding up,
    // rounding up to 255, above the range, and NaN.
    const float values[] = {-1.0f, 0.4f, 0.5f, 254.6f, 300.0f, NAN};
    std::copy(std::begin(values), std::end(values), buf.pixels());
    const std::string path = (dir.path() / "01001203.TIF").string();
    ASSERT_EQ(buf.SaveTIF(path.c_str(), 1), 0);
    const std::string bytes = twtest::readFileBytes(path);
    EXPECT_EQ(bytes, tiffile::grayTif(buf.pixels(), 3, 2));
    // The length is given because the fourth byte is zero, which would otherwise end the text.
    EXPECT_EQ(bytes.substr(0, 4), std::string("II*\0", 4));
    int32_t w = 0, h = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(tiffile::readGrayTif(bytes, w, h, pixels));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 1, 255, 255, 0}));  // rounded, clamped, NaN as 0

    // Whole blocks of sixteen go another way than the rest: both round and clamp alike.
    const float edges[] = {-1.0f, NAN, 0.4f, 0.5f, 2.5f, 254.49f, 254.5f, 300.0f, INFINITY, -INFINITY, 17.0f};
    const uint8_t expected[] = {0, 0, 0, 1, 3, 254, 255, 255, 255, 0, 17};
    // 37 pixels make two blocks of sixteen and a rest of five. The 11 values repeat across them,
    // so the blocks meet every value and the rest meets 17, -1, NaN, 0.4 and 0.5.
    CImgBuf wide(37, 1, 0);
    for (int i = 0; i < 37; ++i) wide.pixels()[i] = edges[i % 11];
    ASSERT_TRUE(tiffile::readGrayTif(tiffile::grayTif(wide.pixels(), 37, 1), w, h, pixels));
    for (int i = 0; i < 37; ++i) {
        EXPECT_EQ(pixels[i], expected[i % 11]) << i;
        EXPECT_EQ(tiffile::toGray(edges[i % 11]), expected[i % 11]) << i;
    }

    // A missing folder is not created; the system's error code comes back.
    EXPECT_EQ(buf.SaveTIF((dir.path() / "missing" / "x.TIF").string().c_str(), 1), ENOENT);

    // A frame longer than the conversion reads ahead, saved over a longer file: nothing of it stays.
    CImgBuf big(700, 3, 0);
    // The values run from -17.5 up to at most 271.5, so both clamps and many exact halves occur.
    for (int i = 0; i < 2100; ++i) big.pixels()[i] = static_cast<float>((i * 13) % 290) - 17.5f;
    twtest::writeFileBytes(path, std::string(5000, 'x'));
    ASSERT_EQ(big.SaveTIF(path.c_str(), 1), 0);
    EXPECT_EQ(twtest::readFileBytes(path), tiffile::grayTif(big.pixels(), 700, 3));
    EXPECT_FALSE(tiffile::readGrayTif(bytes.substr(0, bytes.size() - 1), w, h, pixels));  // a cut strip

    // A link in the image's place is not written through (nor removed).
    twtest::writeFileBytes(dir.path() / "keep", "abc");
    std::filesystem::create_symlink(dir.path() / "keep", dir.path() / "02001203.TIF");
    // The save fails with ELOOP, and both the link and the file it points to stay as they were.
    EXPECT_EQ(buf.SaveTIF((dir.path() / "02001203.TIF").string().c_str(), 1), ELOOP);
    EXPECT_EQ(twtest::readFileBytes(dir.path() / "keep"), "abc");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "02001203.TIF"));
}

}  // namespace

/*
 * Checks the checksum control and the CRC routines beneath it. The vector, prefix and refusal
 * tests go through a control and read back its status and text, while the agreement and format
 * tests call the routines directly.
 */
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crcctrl/CrcCtrl.h"
#include "crcctrl/crc32.h"

namespace {

std::string checksumOf(std::string_view bytes) {
    crcctrl::CrcCtrl ctl;
    ctl.setMode(1);
    int32_t length = static_cast<int32_t>(bytes.size());
    // -1 is none of the status values, so a call that left the status unset would fail the check
    // below.
    int32_t status = -1;
    ctl.calculate(bytes, length, false, status);
    EXPECT_EQ(status, crcctrl::CrcCtrl::kStatusOk);
    return ctl.checksumText();
}

}  // namespace

TEST(CrcCtrl, TestVectors) {
    struct {
        // A std::string carries its own length, so the one-byte case holding a zero byte is not
        // cut to nothing.
        std::string bytes;
        const char* text;
    } cases[] = {
        {"123456789", "CBF43926"},
        {"", "00000000"},
        {"a", "E8B7BE43"},
        {"The quick brown fox jumps over the lazy dog", "414FA339"},
        {std::string(1, '\0'), "D202EF8D"},
        {std::string(32, '\xFF'), "FF6CAB0B"},
        {"\xE9t\xE9", "CBF7D413"},
    };
    for (const auto& c : cases) EXPECT_EQ(checksumOf(c.bytes), c.text) << c.bytes;
}

TEST(CrcCtrl, TableFormAgreesWithBytewiseAtEveryLengthAndOffset) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The 16 spare bytes keep the furthest read, offset 8 plus 4096 bytes, inside the buffer.
    std::vector<uint8_t> data(4096 + 16);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    // The lengths lie around the 8 and 16 byte steps and the switch at 256. 271, for one, takes
    // sixteen steps of 16, one of 8 and seven single bytes.
    for (size_t offset = 0; offset < 9; ++offset)
        for (size_t len : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 24u, 25u, 31u, 32u, 33u, 63u, 64u, 65u, 255u, 256u, 257u, 271u, 272u,
                            1000u, 4096u})
            ASSERT_EQ(crcctrl::crc32(data.data() + offset, len), crcctrl::crc32Bytewise(data.data() + offset, len))
                << offset << " " << len;
    // Pieces fed one after another give the checksum of the whole.
    uint32_t state = crcctrl::kCrc32Start;
    // 13 bytes take one step of 8 and five single ones; the 4000 after them take the 16-byte
    // steps.
    state = crcctrl::crc32Update(state, data.data(), 13);
    state = crcctrl::crc32Update(state, data.data() + 13, 4000);
    EXPECT_EQ(crcctrl::crc32Finish(state), crcctrl::crc32(data.data(), 4013));
}

TEST(CrcCtrl, LengthSelectsThePrefix) {
    crcctrl::CrcCtrl ctl;
    ctl.setMode(1);
    int32_t length = 9;
    int32_t status = -1;
    ctl.calculate(std::string_view("123456789abc"), length, false, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(ctl.checksumText(), "CBF43926");
}

TEST(CrcCtrl, RefusedCallsGiveAnErrorStatusAndNoText) {
    struct {
        int32_t mode;
        int32_t length;
        int32_t status;
    } cases[] = {
        {0, 3, crcctrl::CrcCtrl::kStatusBadMode},   {2, 3, crcctrl::CrcCtrl::kStatusBadMode},
        {-1, 3, crcctrl::CrcCtrl::kStatusBadMode},  {1, 4, crcctrl::CrcCtrl::kStatusBadLength},
        {1, -1, crcctrl::CrcCtrl::kStatusBadLength}, {1, INT32_MAX, crcctrl::CrcCtrl::kStatusBadLength},
    };
    for (const auto& c : cases) {
        crcctrl::CrcCtrl ctl;
        ctl.setMode(1);
        int32_t length = 3, status = 0;
        // A good calculation first fills the text, so the empty text below shows that the refused
        // call cleared it.
        ctl.calculate(std::string_view("abc"), length, false, status);
        ASSERT_EQ(ctl.checksumText(), "352441C2");
        ctl.setMode(c.mode);
        length = c.length;
        ctl.calculate(std::string_view("abc"), length, false, status);
        EXPECT_EQ(status, c.status) << c.mode << " " << c.length;
        EXPECT_EQ(ctl.checksumText(), "") << c.mode << " " << c.length;
    }
}

TEST(CrcCtrl, TextIsEightUpperCaseHexDigits) {
    EXPECT_EQ(crcctrl::checksumText(0), "00000000");
    EXPECT_EQ(crcctrl::checksumText(0xABCDEF01u), "ABCDEF01");
    EXPECT_EQ(crcctrl::checksumText(0x1Fu), "0000001F");
}

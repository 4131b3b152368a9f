/*
 * Runs one image primitive on a frame buffer for the host and does the laser location for surface
 * map slices. ProcessPrimitive checks the number and the two block lengths, finds the image by the
 * index in the request's first word, calls the routine and copies its record out when the status
 * is 0. GetLaserLoc reads a stored set-up through the same helpers, because that set-up has the
 * layout of a host request. The helpers check no lengths themselves, so the length test must come
 * before them.
 */
#include <cstring>
#include <vector>

#include "framestore/CImgBufCtrl.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/records/VOZ_SRFCMAP_RSLT.h"

namespace {

// Request block of the host: buffer index, 28-byte region block, three parameters.
constexpr int32_t regionOffset = 4;
// 4 bytes of buffer index, 28 of regions and three parameters of 4 bytes: 4 + 28 + 12 = 44. The
// parameters therefore lie at 32, 36 and 40.
constexpr int32_t plainRequestLength = 44;
// Leaves 356 bytes after the buffer index, so t_LocateViewData::requestBytes must not exceed that.
constexpr int32_t locateViewRequestLength = 360;
// Indexed by primitive number, with entry 0 unused as the numbers start at 1. Each size is both
// the least result length accepted and the size reported, so it has to match the record that the
// case stores.
constexpr int32_t resultSizes[8] = {0, 12, 1036, 4108, 4104, 32, 4, 16};

// Copies the bytes instead of casting the pointer, since a host block need not be aligned for a
// 32-bit read.
int32_t word(const uint8_t* request, int32_t offset) {
    int32_t w;
    std::memcpy(&w, request + offset, 4);
    return w;
}

// A float parameter travels as its 32 bits.
float floatWord(const uint8_t* request, int32_t offset) {
    float f;
    std::memcpy(&f, request + offset, 4);
    return f;
}

template <typename T>
T regionsOf(const uint8_t* request) {
    // The centre and border forms are both read from the same 28 bytes of the request, so a type
    // of another size would take in parameters or miss part of the regions.
    static_assert(sizeof(T) == 28);
    T r;
    std::memcpy(&r, request + regionOffset, sizeof r);
    return r;
}

template <typename T>
void store(uint8_t* result, const T& record) {
    std::memcpy(result, &record, sizeof record);
}

// The lock's profile for the host: positions 0 .. 1023 fit its record of
// 4104 bytes; the working array covers every position of a 4096-pixel frame.
int32_t regionLockForHost(t_FBRec* image, const t_PrimCenterData& regions, int32_t direction, int32_t polarity,
                          int32_t range, uint8_t* result) {
    // 1026 words: the two leading ones and 1024 positions.
    constexpr std::size_t hostWords = 4104 / 4;
    static thread_local std::vector<int32_t> profile;
    // Clears all 8196 words on each call. The vector lives on with its thread, so without this the
    // words that the lock does not fill would carry values of an earlier call to the host.
    profile.assign(2 + 2 * 4096 + 2, 0);
    int32_t status = RegionLock_C(image, &regions, direction, polarity, range, profile.data());
    // A profile too long for the host is refused, not cut. With 1023 in word 1 the sum is 1025 and
    // passes; with 1024 it is 1026 and the status becomes 9.
    if (status == 0 && profile[1] + 2 >= static_cast<int32_t>(hostWords)) status = 9;
    if (status == 0) std::memcpy(result, profile.data(), hostWords * 4);
    return status;
}

int32_t sharpnessForHost(t_FBRec* image, uint8_t* request, uint8_t* result) {
    t_PrimBorderData regions = regionsOf<t_PrimBorderData>(request);
    const float level = floatWord(request, 32);
    const int32_t span = word(request, 40);
    int32_t method = word(request, 36);
    float sharpness = 0.0f;
    int32_t status = 0;
    // A method of zero or below asks for smoothing first, and its positive value selects the
    // method. -2 smooths and then uses method 2, while 2 works on the image as it is.
    if (method <= 0) {
        method = -method;
        // The host's block now holds the positive method, so a host that sends the same block
        // again must set the sign anew to have the smoothing repeated.
        std::memcpy(request + 36, &method, 4);
        // Smoothing works on a scratch frame, which leaves the host's image unchanged. Each step
        // runs only if the one before gave 0, and the frame is freed whatever the status.
        t_FBRec* scratch = AllocateFrameBuffer(image->width, image->height);
        if (!scratch) return 3;
        status = CopyFB_B(image, &regions, scratch);
        if (status == 0) status = Smooth2x2_B(scratch, scratch, &regions);
        if (status == 0) status = GetSharp_B(scratch, &regions, level, method, span, &sharpness);
        FreeFrameBuffer(scratch);
    } else {
        status = GetSharp_B(image, &regions, level, method, span, &sharpness);
    }
    // The routines take the regions by a pointer through which they can change them, so the block
    // goes back to the host even when the status is not 0.
    std::memcpy(request + regionOffset, &regions, sizeof regions);
    if (status == 0) store(result, sharpness);
    return status;
}

}  // namespace

// Null when there is no image control or no image behind the index. That is tested before the
// header is set up for the buffer.
t_FBRec* CVexar::GetMasterPrimCallFBAddr(int32_t index) {
    if (!imgCtrl_ || !imgCtrl_->GetCImgPtr(index, 0)) return nullptr;
    return imgCtrl_->InitCImgBufPrvHdr(index);
}

uint32_t CVexar::ProcessPrimitive(int32_t primitive, uint8_t* request, int32_t requestLength, uint8_t* result,
                                  int32_t resultLength, int32_t* resultSize) {
    if (!usable()) return Status::framework;
    clientPrimCall_ = true;
    // Lowers the flag on every way out, including the early refusals and an exception, so
    // GetClientPrimCall does not stay true after the call.
    struct ClearFlag {
        std::atomic<bool>& flag;
        ~ClearFlag() { flag = false; }
    } clear{clientPrimCall_};
    // Has to precede the length test, which uses the number as an index into resultSizes.
    if (primitive < 1 || primitive > 7) return Status::badIndex;
    const int32_t needed = primitive == 7 ? locateViewRequestLength : plainRequestLength;
    if (!request || !result || requestLength < needed || resultLength < resultSizes[primitive]) return Status::badIndex;
    t_FBRec* image = GetMasterPrimCallFBAddr(word(request, 0));
    if (!image) return Status::badIndex;
    const t_PrimCenterData centre = regionsOf<t_PrimCenterData>(request);
    int32_t status = 0;
    switch (primitive) {
        case 1: {
            t_MeanData mean;
            status = Average_C(image, &centre, &mean);
            if (status == 0) store(result, mean);
            break;
        }
        case 2: {
            t_HistogramData histogram;
            status = Histogram_C(image, &centre, &histogram);
            if (status == 0) store(result, histogram);
            break;
        }
        case 3: {
            t_ProfileData profile;
            status = Profile_C(image, &centre, word(request, 32), &profile);
            if (status == 0) store(result, profile);
            break;
        }
        case 4:
            status = regionLockForHost(image, centre, word(request, 32),
                                       word(request, 36), word(request, 40), result);
            break;
        case 5: {
            t_PrimBorderData regions = regionsOf<t_PrimBorderData>(request);
            t_LaserLocData laser;
            status = LaserLoc_B(image, &regions, floatWord(request, 32), word(request, 36), word(request, 40), &laser);
            std::memcpy(request + regionOffset, &regions, sizeof regions);
            if (status == 0) store(result, laser);
            break;
        }
        case 6:
            status = sharpnessForHost(image, request, result);
            break;
        case 7: {
            t_LocateViewData data;
            std::memcpy(&data, request + regionOffset, t_LocateViewData::requestBytes);
            // Set after the copy, so the frame pointer comes from the engine's own lookup and not
            // from bytes of the request.
            data.frame = image;
            t_LocateViewResult found;
            status = locateView(&data, &found);
            if (status == 0) store(result, found);
            break;
        }
    }
    // The size is written on success only; after a failure the caller's variable keeps its old
    // value.
    if (status == 0 && resultSize) *resultSize = resultSizes[primitive];
    return static_cast<uint32_t>(status);
}

const uint8_t* CVexar::laserLocSetup(int32_t slice) const { return slice == 1 ? laserSetups_[0] : laserSetups_[1]; }

// The return value is 0 in every case. The outcome is in result->status, and the laser data is
// written only when that is 0. The regions are a local copy, so a change made by the routine does
// not reach the stored set-up used for the next view.
int32_t CVexar::GetLaserLoc(t_FBRec* image, int32_t slice, VOZ_SRFCMAP_RSLT* result) {
    if (!result) return 0;
    const uint8_t* setup = laserLocSetup(slice);
    t_PrimBorderData regions = regionsOf<t_PrimBorderData>(setup);
    t_LaserLocData laser{};
    result->status = LaserLoc_B(image, &regions, floatWord(setup, 32), word(setup, 36), word(setup, 40), &laser);
    if (result->status == 0) store(result->result, laser);
    return 0;
}

/*
 * Runs one numbered image primitive on a host request block and writes into the host's result
 * buffer. ProcessPrimitive checks number and lengths, finds the image through the buffer index in
 * the first word, then dispatches. GetLaserLoc runs the laser location from a setup stored in the
 * engine instead, read with the same offsets.
 */
#include <cstring>

#include "framestore/CImgBufCtrl.h"
#include "vexarlib/AlgInterface.h"
#include "vexarlib/CVexar.h"
#include "vexarlib/VOZ_SRFCMAP_RSLT.h"

namespace {

// Request block of the host: buffer index, 28-byte region block, three parameters.
constexpr int32_t regionOffset = 4;
// 4 bytes of index, 28 of region and three 4-byte parameters: 4 + 28 + 12 = 44, with the
// parameters at 32, 36 and 40.
constexpr int32_t plainRequestLength = 44;
constexpr int32_t locateViewRequestLength = 360;
// Indexed by primitive number 1 to 7; entry 0 keeps the numbering aligned. Each size is both the
// smallest buffer accepted and the size reported on success.
constexpr int32_t resultSizes[8] = {0, 12, 1036, 4108, 4104, 32, 4, 16};

int32_t word(const uint8_t* request, int32_t offset) {
    int32_t w;
    std::memcpy(&w, request + offset, 4);
    return w;
}

}  // namespace

t_FBRec* CVexar::GetMasterPrimCallFBAddr(int32_t index) {
    if (!imgCtrl_ || !imgCtrl_->GetCImgPtr(index, 0)) return nullptr;
    return imgCtrl_->InitCImgBufPrvHdr(index);
}

uint32_t CVexar::ProcessPrimitive(int32_t primitive, uint8_t* request, int32_t requestLength, uint8_t* result,
                                  int32_t resultLength, int32_t* resultSize) {
    if (!usable()) return Status::framework;
    clientPrimCall_ = true;
    // Clears the flag on every return below, early refusals included, so no path has to reset it
    // itself.
    struct ClearFlag {
        std::atomic<bool>& flag;
        ~ClearFlag() { flag = false; }
    } clear{clientPrimCall_};
    if (primitive < 1 || primitive > 7) return Status::badIndex;
    const int32_t needed = primitive == 7 ? locateViewRequestLength : plainRequestLength;
    // Must come before the first word() call, which reads without a bounds check.
    if (!request || !result || requestLength < needed || resultLength < resultSizes[primitive]) return Status::badIndex;
    t_FBRec* image = GetMasterPrimCallFBAddr(word(request, 0));
    if (!image) return Status::badIndex;
    const void* region = request + regionOffset;
    const int32_t p1 = word(request, 32), p2 = word(request, 36), p3 = word(request, 40);
    int32_t status = 0;
    switch (primitive) {
        case 1:
            status = Average_C(image, region, result);
            break;
        case 2:
            status = Histogram_C(image, region, result);
            break;
        case 3:
            status = Profile_C(image, region, p1, result);
            break;
        case 4:
            status = RegionLock_C(image, region, p1, p2, p3, result);
            break;
        case 5:
            status = LaserLoc_B(image, region, p1, p2, p3, result);
            break;
        case 6:
            // A parameter of 0 or below selects the smoothed path: -3 means method 3, with the
            // smoothing applied to a scratch copy and not to the image. The method is also written
            // back, so the caller's request then holds 3, and sending that block again would take
            // the direct path.
            if (p2 <= 0) {
                const int32_t method = -p2;
                std::memcpy(request + 36, &method, 4);
                t_FBRec* scratch = AllocateFrameBuffer(image->width, image->height);
                if (!scratch) {
                    status = 3;
                    break;
                }
                status = CopyFB_B(image, region, scratch);
                if (status == 0) status = Smooth2x2_B(scratch, region);
                if (status == 0) status = GetSharp_B(scratch, region, p1, method, p3, result);
                // Reached after a failed step too, so the scratch frame is handed back either way.
                FreeFrameBuffer(scratch);
            } else {
                status = GetSharp_B(image, region, p1, p2, p3, result);
            }
            break;
        case 7:
            status = locateView(request + regionOffset, image, result);
            break;
    }
    if (status == 0 && resultSize) *resultSize = resultSizes[primitive];
    return static_cast<uint32_t>(status);
}

const uint8_t* CVexar::laserLocSetup(int32_t slice) const { return slice == 1 ? laserSetups_[0] : laserSetups_[1]; }

int32_t CVexar::GetLaserLoc(t_FBRec* image, int32_t slice, VOZ_SRFCMAP_RSLT* result) {
    if (!result) return 0;
    const uint8_t* setup = laserLocSetup(slice);
    // The outcome is in result->status; the function itself returns 0 in either case.
    result->status = LaserLoc_B(image, setup + regionOffset, word(setup, 32), word(setup, 36), word(setup, 40),
                                result->result);
    return 0;
}

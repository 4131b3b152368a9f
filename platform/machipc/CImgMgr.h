#pragma once
// The engine's client of the image manager "IMGMGR". Every call returns the
// server's status: 0, or non-zero when the server is absent or not ready, or
// the call failed (no image, aborted by a reset with mode 2).

#include <cstdint>

#include "machipc/IMGMGR_IMAGE_WAIT.h"
#include "sysframe/CxObjIpc.h"

class CImgMgr : public CxObjIpc {
public:
    explicit CImgMgr(const char* serverName = "IMGMGR") : CxObjIpc(serverName) {}

    int32_t WaitForImage(const IMGMGR_IMAGE_WAIT& request, int32_t& bufferIndex);
    int32_t ReleaseBuf(int32_t bufferIndex);
    int32_t ResetImgCtrl(int32_t mode);
};

/*
 * Passes image requests on to the image manager when it is ready.
 */
#include "machipc/CImgMgr.h"

#include "machipc/ImgMgrServer.h"

int32_t CImgMgr::WaitForImage(const IMGMGR_IMAGE_WAIT& request, int32_t& bufferIndex) {
    // Set before the lookup, so a caller that ignores the status does not take buffer 0 for its
    // image.
    bufferIndex = -1;
    int32_t status = 0;
    auto s = readyServerAs<ImgMgrServer>(status);
    return s ? s->waitForImage(request, bufferIndex) : status;
}

int32_t CImgMgr::ReleaseBuf(int32_t bufferIndex) {
    int32_t status = 0;
    auto s = readyServerAs<ImgMgrServer>(status);
    return s ? s->releaseBuf(bufferIndex) : status;
}

int32_t CImgMgr::ResetImgCtrl(int32_t mode) {
    int32_t status = 0;
    auto s = readyServerAs<ImgMgrServer>(status);
    return s ? s->resetImgCtrl(mode) : status;
}

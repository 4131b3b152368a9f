/*
 * Shows algorithm frames in a viewer window by copying them into display buffer 0 and asking the
 * viewer to redraw. FGSetDrawTargets must supply the viewer and the image control first; until
 * then drawing calls return -1. During an abort they return 0 and draw nothing.
 */
#include <atomic>
#include <mutex>

#include "framestore/CImgBufCtrl.h"
#include "machipc/CViewer.h"
#include "vexarlib/AlgInterface.h"
#include "vexarlib/CVexar.h"

namespace {
std::atomic<CViewer*> viewer{nullptr};
std::atomic<CImgBufCtrl*> imageControl{nullptr};
// Both processors show frames through the one display buffer.
std::mutex displayMutex;

bool aborting() {
    CVexar* e = getVOZInstance();
    return e && e->AbortInProgress();
}
}  // namespace

extern "C" {

void FGSetDrawTargets(CViewer* v, CImgBufCtrl* control) {
    viewer.store(v);
    imageControl.store(control);
}

int32_t FGDisplayFB(t_FBRec* frame) {
    if (aborting()) return 0;
    if (!frame) return -1;
    CViewer* v = viewer.load();
    CImgBufCtrl* control = imageControl.load();
    if (!v || !control) return -1;
    // Held over both copy and redraw, so the other processor cannot replace the frame before the
    // viewer is told to show it.
    std::lock_guard<std::mutex> lock(displayMutex);
    CImgBuf* display = control->GetCImgPtr(0, CImgBufCtrl::displayType);
    if (!display) return -1;
    display->CopyFrame(*frame);
    return v->DisplayFrameBuffer(-1);
}

int32_t ClearGraphics() {
    if (aborting()) return 0;
    CViewer* v = viewer.load();
    return v ? v->ClearWindowGraphics() : -1;
}

}  // extern "C"

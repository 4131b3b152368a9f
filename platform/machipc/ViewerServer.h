/*
 * Takes the viewer's drawing calls and keeps them as text lines in one recorder shared by all the
 * drawing methods. Once it is registered, clients reach it by name, and calls() then gives the
 * lines in the order they were recorded until clear() drops them.
 */
#pragma once
// The machine's image viewer "VIEWER", in the process: it records every call,
// one line each ("DisplayFrameBuffer -1", "DrawRegion_C 0 10 20 5 5 4 0", ...).

#include <cstdint>
#include <string>
#include <vector>

#include "machipc/BORDERINFO.h"
#include "machipc/CENTERINFO.h"
#include "machipc/CallRecorder.h"
#include "machipc/DRAWTEXT.h"
#include "machipc/t_ColorLine.h"
#include "machipc/t_ColorPoint.h"
#include "machipc/t_PixelPoint.h"
#include "sysframe/CxObjServer.h"

class ViewerServer : public CxObjServer {
public:
    ViewerServer() : CxObjServer("VIEWER") {}

    int32_t displayFrameBuffer(int32_t index);
    int32_t clearWindowGraphics();
    int32_t drawPoint(int32_t colour, const t_PixelPoint& point);
    int32_t drawPoints(const t_ColorPoint* points, int32_t count);
    // `lines` may be null; the recorded line then ends after the count.
    int32_t drawLineGroup(const t_ColorLine* lines, int32_t count);
    int32_t drawRegionB(const BORDERINFO& region);
    int32_t drawRegionC(const CENTERINFO& region);
    int32_t drawTextAt(const DRAWTEXT& text);

    // Returned by value, so later calls do not alter a list already taken.
    std::vector<std::string> calls() const { return recorder_.calls(); }
    void clear() { recorder_.clear(); }

private:
    CallRecorder recorder_;
};

/*
 * Declares the overlay calls, which keep nothing in this class: colours and positions travel with
 * each request.
 */
#pragma once
// The engine's client of the image viewer "VIEWER" (overlay drawing).

#include <cstdint>

#include "machipc/BORDERINFO.h"
#include "machipc/CENTERINFO.h"
#include "machipc/DRAWTEXT.h"
#include "machipc/t_ColorLine.h"
#include "machipc/t_ColorPoint.h"
#include "machipc/t_PixelPoint.h"
#include "sysframe/CxObjIpc.h"

class CViewer : public CxObjIpc {
public:
    explicit CViewer(const char* serverName = "VIEWER") : CxObjIpc(serverName) {}

    int32_t DisplayFrameBuffer(int32_t index);
    int32_t ClearWindowGraphics();
    int32_t DrawPoint(int32_t colour, const t_PixelPoint& point);
    // Takes a colour with each point, where DrawPoint takes one colour beside the point.
    int32_t DrawPoints(const t_ColorPoint* points, int32_t count);
    int32_t DrawLineGroup(const t_ColorLine* lines, int32_t count);
    // The _B form gives a region by its bounds, the _C form by its centre and size.
    int32_t DrawRegion_B(const BORDERINFO& region);
    int32_t DrawRegion_C(const CENTERINFO& region);
    int32_t DrawTextAt(const DRAWTEXT& text);
};

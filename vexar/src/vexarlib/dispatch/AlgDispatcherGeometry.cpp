/*
 * Places each joint of a subview in the image: the CAD regions are moved by the image offset,
 * shifted for the board's rotation, passed through the snap handler and finally turned by minus
 * the subview's angle. The order matters, because each step starts from the centres the one before
 * it left. The angle for the rotation shift is worked out separately and can be switched off by a
 * configuration file.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compat/Text.h"
#include "utilkit/MathUtil.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/dispatch/PanelAlignmentMatrix.h"
#include "vexarlib/dispatch/RailAdjust.h"
#include "vexarlib/dispatch/SnapBackHandler.h"

namespace algdisp {
namespace {

t_CenterRegion region(const int16_t (&r)[5]) { return t_CenterRegion{r[0], r[1], r[2], r[3], r[4]}; }

// The sums are narrowed to 16 bits, so a moved centre has to stay within -32768 to 32767.
void offset(t_CenterRegion& r, int32_t dx, int32_t dy) {
    r.cx = static_cast<int16_t>(r.cx + dx);
    r.cy = static_cast<int16_t>(r.cy + dy);
}

// The reach on each side is the longer side plus five thirds of marginValue, cut to the room left
// in the image. With w 30, h 20 and marginValue 9 the margin is 30 + 45 / 3 = 45; at cx 980 in a
// width of 1000 the first distance is 20 and the second stays 45.
EdgeDistances distances(const t_CenterRegion& r, int32_t marginValue, int32_t width, int32_t height) {
    const int32_t margin = std::max<int32_t>(r.w, r.h) + 5 * marginValue / 3;
    return EdgeDistances(std::min(margin, width - r.cx), std::min<int32_t>(margin, r.cx),
                         std::min(margin, height - r.cy), std::min<int32_t>(margin, r.cy));
}

}  // namespace

// Returns 1 (compensate) unless a line gives FALSE for the key; a file that cannot be read also
// means 1. Lines are upper-cased first, so case in the file does not matter.
int32_t ReadBoardRotationCompensationCfg() {
    const std::string key = "ENABLE_BOARD_ROTATION_COMPENSATION=";
    std::vector<std::string> lines;
    if (!enginepaths::readLines(EngineDirectories().configDirectory() + "\\board_rotation_compensation.cfg", 79, lines))
        return 1;
    for (const std::string& raw : lines) {
        const std::string line = compat::upperCase(raw);
        if (line.find(key) != std::string::npos && line.size() >= key.size() && line.substr(key.size()) == "FALSE")
            return 0;
    }
    return 1;
}

// In degrees: what is left of the camera angle once the rail and panel angles are taken off.
// Camera 0.5, rail 0.2 and panel 0.1 give 0.2.
double compensationAngle() {
    if (ReadBoardRotationCompensationCfg() != 1) return 0.0;
    return RailAdjust::instance().CameraAngle() -
           (RailAdjust::instance().RailAngle() + PanelAlignmentMatrix::instance().PanelAlignmentAngle());
}

void BuildSubviewGeometry(JointContext& c, const SubviewRecord& sv, t_LocationRecord* geometry, int32_t width,
                          int32_t height, int32_t xOffsetNm, int32_t yOffsetNm, double compensation,
                          PadCentre* padCentres) {
    // The jointCount test also guards the division that yields k.
    if (!geometry || !c.firstCadRecord || sv.jointCount <= 0) return;
    const float offsetX = MilsToPixels(&c, static_cast<float>(NanosToMils(xOffsetNm)));
    const float offsetY = MilsToPixels(&c, static_cast<float>(NanosToMils(yOffsetNm)));
    const auto dx = static_cast<int32_t>(offsetX), dy = static_cast<int32_t>(offsetY);
    // Records per joint: 24 records for 12 joints give 2.
    const int32_t k = sv.jointRecordCount / sv.jointCount;
    const double a = MathUtil::degreesToRadians(compensation);
    const int32_t centreX = (width - 1) / 2, centreY = (height - 1) / 2;
    t_FBRec frame{};
    frame.width = width;
    frame.height = height;
    const JointListRecord* rec = c.firstCadRecord;
    for (int32_t j = 0; j < sv.jointCount; ++j) {
        t_LocationRecord& loc = geometry[j];
        loc = t_LocationRecord{};
        // The following record carries this joint's extra geometry only when each
        // joint has two or more records; otherwise it is the next joint's own.
        const bool secondOwn = k >= 2;
        const uint16_t flags = rec->flags;
        const JointListRecord* second =
            (flags & (JointListRecord::flagThroughHole | JointListRecord::flagNextPad)) && secondOwn ? rec + 1 : nullptr;
        const bool hole = second && (flags & JointListRecord::flagThroughHole);
        const bool nextPad = second && (flags & JointListRecord::flagNextPad);

        t_CenterRegion pad = region(rec->firstRegion), pin = region(rec->secondRegion), fourth{}, extra{};
        offset(pad, dx, dy);
        offset(pin, dx, dy);
        if (second) {
            fourth = region(second->firstRegion);
            extra = region(second->secondRegion);
            offset(fourth, dx, dy);
            offset(extra, dx, dy);
        }
        int32_t refX = pad.cx, refY = pad.cy;
        if (nextPad) {
            refX = static_cast<int32_t>(std::lround((pad.cx + fourth.cx) / 2.0));
            refY = static_cast<int32_t>(std::lround((pad.cy + fourth.cy) / 2.0));
        }
        // A joint with its own second record takes its margin from there. The distances are
        // measured before the compensation shift.
        const int32_t marginValue = second ? second->interPadDistance : rec->interPadDistance;
        EdgeDistances dPad = distances(pad, marginValue, width, height), dPin = distances(pin, marginValue, width, height),
                      dFourth = distances(fourth, marginValue, width, height),
                      dExtra = distances(extra, marginValue, width, height);

        const double x = refX - centreX, y = refY - centreY;
        const int32_t newX = static_cast<int32_t>(std::lround(x * std::cos(a) - y * std::sin(a) + centreX));
        const int32_t newY = static_cast<int32_t>(std::lround(x * std::sin(a) + y * std::cos(a) + centreY));
        // Only the reference point is turned; all regions of the joint then shift by the same
        // whole pixels, which keeps their spacing. A reference 200 pixels from the centre in x and
        // level with it in y, turned by 1 degree, gives shiftX 0 and shiftY 3.
        const int32_t shiftX = newX - refX, shiftY = newY - refY;
        offset(pad, shiftX, shiftY);
        offset(pin, shiftX, shiftY);
        if (second) {
            offset(fourth, shiftX, shiftY);
            offset(extra, shiftX, shiftY);
        }

        // The pad's place: the record's fraction and the offsets' own. The snap
        // below moves the regions, never the place.
        const int16_t placedX = pad.cx, placedY = pad.cy;
        // The part of the offset lost to truncation is put back here: an offset of 2.7 moves the
        // regions by 2 and leaves 0.7 for the place.
        const float placeX = pad.cx + rec->centreFractionX() + (offsetX - static_cast<float>(dx));
        const float placeY = pad.cy + rec->centreFractionY() + (offsetY - static_cast<float>(dy));

        SnapBackHandler snap;
        snap.addRegion(&pad, &dPad);
        snap.addRegion(&pin, &dPin);
        if (second) {
            snap.addRegion(&fourth, &dFourth);
            snap.addRegion(&extra, &dExtra);
        }
        snap.snapBack(width, height);

        // The CAD pad's centre is the pixel nearest its turned place, snapped as
        // the region is: the bounds form of a turn moves an even side's centre.
        float px = 0.0f, py = 0.0f, sx = 0.0f, sy = 0.0f;
        TurnPoint(&frame, placeX, placeY, -sv.angle, &px, &py);
        // pad.cx less placedX is the movement made by the snap, so sx and sy follow the region
        // while px and py keep the unsnapped place.
        TurnPoint(&frame, placeX + static_cast<float>(pad.cx - placedX), placeY + static_cast<float>(pad.cy - placedY),
                  -sv.angle, &sx, &sy);
        RotateRegion_C(&frame, &pad, -sv.angle, &loc.padCad);
        loc.padCad.cx = static_cast<int16_t>(std::lround(sx));
        loc.padCad.cy = static_cast<int16_t>(std::lround(sy));
        if (padCentres) padCentres[j] = PadCentre{px, py};
        RotateRegion_C(&frame, &pin, -sv.angle, &loc.pinCad);
        // The second record's second region is the hole of a through-hole joint, but goes to spare
        // when the record describes a next pad.
        if (hole) {
            RotateRegion_C(&frame, &extra, -sv.angle, &loc.holeCad);
            RotateRegion_C(&frame, &fourth, -sv.angle, &loc.nextPadCad);
        }
        if (nextPad) {
            RotateRegion_C(&frame, &fourth, -sv.angle, &loc.nextPadCad);
            RotateRegion_C(&frame, &extra, -sv.angle, &loc.spare);
        }
        // The Loc regions start as copies of the CAD ones, so they hold the CAD position while
        // located is 0.
        loc.padLoc = loc.padCad;
        loc.pinLoc = loc.pinCad;
        loc.holeLoc = loc.holeCad;
        loc.nextPadLoc = loc.nextPadCad;
        loc.nextPinLoc = loc.spare;
        loc.located = 0;
        loc.defective = 0;
        // With fewer records than joints k is 0 and rec stays on the first record.
        if (k >= 1) rec += k;
    }
}

}  // namespace algdisp

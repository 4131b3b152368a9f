#include "ndf/mdlMainSurfaceMapExchange.h"

#include "compat/Numbers.h"
#include "compat/TextFile.h"

namespace mdlMain {

std::string surfaceMapExchangeText(int32_t intMinimumAngle, const std::vector<SurfaceMapExchangePoint>& points) {
    // The angle as a print statement writes a number: a blank for the sign of a
    // non-negative value and one blank after the digits.
    std::string text = ".UNIT: mils\r\n.MINIMUM_MESH_ANGLE: ";
    text += (intMinimumAngle >= 0 ? " " : "") + std::to_string(intMinimumAngle) + " \r\n";
    text += "\r\n#\tX\tY\tDeltaZ\r\n";
    for (const SurfaceMapExchangePoint& p : points) {
        text += "@\t" + std::to_string(p.intXMils) + "\t" + std::to_string(p.intYMils) + "\t";
        text += compat::generalNumberText(compat::roundDecimals(p.dblDeltaZ, 4)) + "\r\n";
    }
    return text;
}

void writeSurfaceMapExchangeFile(const std::string& strPath, int32_t intMinimumAngle,
                                 const std::vector<SurfaceMapExchangePoint>& points) {
    compat::AtomicFileWriter writer(strPath);
    writer.write(surfaceMapExchangeText(intMinimumAngle, points));
    writer.commit();
}

}  // namespace mdlMain

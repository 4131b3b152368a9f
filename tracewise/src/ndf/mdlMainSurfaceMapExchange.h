#pragma once
// The input file of the triangulation program (SurfaceMap.ndf): the unit and
// angle lines, an empty line, the column header and one "@" line per point in
// whole mils, CR LF after each line, "." as decimal symbol whatever the locale.

#include <cstdint>
#include <string>
#include <vector>

namespace mdlMain {

struct SurfaceMapExchangePoint {
    int32_t intXMils = 0;
    int32_t intYMils = 0;
    double dblDeltaZ = 0;  // written rounded to four decimals
};

// The file's text, lines joined by CR LF (the last one too).
std::string surfaceMapExchangeText(int32_t intMinimumAngle, const std::vector<SurfaceMapExchangePoint>& points);
// Writes it through a temporary beside the file; error 75 naming the file on failure.
void writeSurfaceMapExchangeFile(const std::string& strPath, int32_t intMinimumAngle,
                                 const std::vector<SurfaceMapExchangePoint>& points);

}  // namespace mdlMain

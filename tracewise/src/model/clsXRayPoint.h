#pragma once
// The machine record of one X-ray point of a surface map: nine values that the
// model carries unchanged between the map file and the export. Held in the
// map's colXRayPoints under the point's position key, which is also strKey.

#include <cstdint>
#include <string>

class clsXRayPoint {
public:
    std::string strKey;
    int32_t intSide = 0;
    int32_t intFGI = 0;
    int32_t intFOV = 0;
    int32_t intFBWidth = 0;
    int32_t intTechnique = 0;
    int32_t intX1 = 0;
    int32_t intY1 = 0;
    int32_t intX2 = 0;
    int32_t intY2 = 0;

    // The one key of a surface-map position: the locale-free general number text
    // of X, ",", that of Y ("12.5,34.5"). Every builder and reader of X-ray keys
    // calls this. A coordinate that is not finite raises error 6.
    static std::string positionKey(double dblX, double dblY);
};

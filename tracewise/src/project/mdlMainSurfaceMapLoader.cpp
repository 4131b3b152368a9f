#include "project/mdlMainSurfaceMapLoader.h"

#include "app/FileUtilk7r.h"

namespace mdlMain {

int16_t SurfaceMapNDFToDataStruct(const std::string& strPath, int16_t intBoardGeometryNumber, bool blnTop) {
    std::string log, message = "The surface map of " + strPath + " (board " + std::to_string(intBoardGeometryNumber) +
                               (blnTop ? ", top" : ", bottom") +
                               ") was not loaded: the surface-map loader is not built yet.";
    FileUtilk7r::logError(log, message, false, "not built yet", "0", "mdlMain:SurfaceMapNDFToDataStruct", false,
                          false);
    return 0;
}

}  // namespace mdlMain

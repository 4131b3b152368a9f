/*
 * Turns a failed name lookup into an entry of TracewiseErr.log, built from the place and the
 * caught error's description, number and source.
 */
#include "model/mdlModelLookups.h"

#include "app/FileUtilk7r.h"

namespace mdlModel {

void logLookupError(std::string_view place, const compat::Error& e) {
    std::string logName = "TracewiseErr.log";
    std::string message = "Error in " + std::string(place) + "\r\n";
    FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, true, true);
}

}  // namespace mdlModel

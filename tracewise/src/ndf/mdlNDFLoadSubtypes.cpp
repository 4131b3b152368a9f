#include "ndf/mdlNDFLoadSubtypes.h"

#include "compat/Error.h"

namespace mdlNDFLoad {

int16_t getSubtypeNumber(std::string& /*family*/, std::string& /*subtypeName*/) {
    throw compat::Error(compat::err::Internal, "mdlNDFLoad:getSubtypeNumber",
                        "mdlNDFLoad.getSubtypeNumber is not built yet: it needs the project's subtype numbering");
}

}  // namespace mdlNDFLoad

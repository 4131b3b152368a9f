/*
 * Keeps the throw behind objectRef out of the template header, which so needs neither
 * compat/Error.h nor the message text.
 */
#include "model/mdlModelRefs.h"

#include <string>

#include "compat/Error.h"

namespace mdlModel {

void throwObjectNotSet(std::string_view what) {
    throw compat::Error(compat::err::ObjectNotSet, std::string(),
                        "Object variable or With block variable not set (" + std::string(what) + ")");
}

}  // namespace mdlModel

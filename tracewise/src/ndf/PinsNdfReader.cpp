/*
 * Raises an internal error naming the board side on every call, before touching the board or the
 * folder.
 */
#include "ndf/PinsNdfReader.h"

#include "compat/Error.h"

void PinsNdfReader::parseFile(const std::string&, const std::string& sideName, const std::string&) {
    throw compat::Error(compat::err::Internal, "PinsNdfReader.parseFile()",
                        "The reader of pins.ndf (side " + sideName + ") is not built yet.");
}

/*
 * Builds the description from a fixed text per number plus an optional detail in brackets, and
 * throws it as compat::Error, so control never returns to the caller.
 */
#include "ui/Errors.h"

#include "compat/Error.h"

namespace ui {

namespace {
const char* baseText(int32_t number) {
    switch (number) {
        case errSubscript: return "Subscript out of range";
        case errMissing: return "Invalid procedure call or argument";
        case errInvalidValue: return "Invalid property value";
        case errDuplicateKey: return "This key is already associated with an element of this collection";
        case errCancel: return "Cancel was selected.";
        default: return "Error";
    }
}
}  // namespace

void raiseError(int32_t number, std::string_view source, std::string_view detail) {
    std::string description = baseText(number);
    if (!detail.empty()) description.append(" (").append(detail).append(")");
    throw compat::Error(number, std::string(source), description);
}

void raiseIndexError(std::string_view source, std::string_view what, long long i, long long first, long long end) {
    // The end is exclusive, so the message shows end - 1: index 20 with first 0 and end 20 reads
    // "index 20 outside 0 to 19".
    raiseError(errSubscript, source,
               std::string(what) + " " + std::to_string(i) + " outside " + std::to_string(first) + " to " +
                   std::to_string(end - 1));
}

}  // namespace ui

/*
 * Builds the error object and the texts that trapped members add to it on the way out.
 */
#include "compat/Error.h"

namespace compat {

Error::Error(int32_t number_, std::string source_, std::string description_,
             std::string helpFile_, int32_t helpContext_)
    : number(number_),
      source(std::move(source_)),
      description(std::move(description_)),
      helpFile(std::move(helpFile_)),
      helpContext(helpContext_) {}

std::string tagText(int tag) {
    return "Error KEYTRACEWISE" + std::to_string(tag) + ".  ";
}

// Leaves e untouched and keeps its number and help data. Repeated calls stack up with the
// outermost member first: source "Collection" leaves "colPins:Add " as "colPins:Add Collection",
// and an outer member's text would go in front of that.
Error retag(const Error& e, std::string_view member, int tag) {
    std::string source;
    source.reserve(member.size() + e.source.size());
    source.append(member).append(e.source);
    return Error(e.number, std::move(source), tagText(tag) + e.description, e.helpFile, e.helpContext);
}

std::string memberText(std::string_view className, std::string_view kind, std::string_view member) {
    std::string s;
    s.append(className).append(":");
    if (!kind.empty()) s.append(kind).append(":");
    s.append(member).append(" ");
    return s;
}

std::string memberText(std::string_view className, std::string_view member) {
    return memberText(className, std::string_view(), member);
}

}  // namespace compat

/*
 * Turns a recorded machine event into one transcript line, with the kind deciding which of its
 * fields are printed.
 */
#include "machipc/MachineEvent.h"

namespace {
// Escapes quotes, backslashes and line breaks, so a text of several lines still fills a single
// line; other characters pass unchanged.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}
}  // namespace

std::string MachineEvent::describe() const {
    switch (kind) {
        case Kind::PutString:
            return "PutString " + quoted(text);
        case Kind::ViewIsProcessed:
            return "ViewIsProcessed " + std::to_string(view);
        case Kind::AlgDiagDetail:
            return "AlgDiagDetail view=" + std::to_string(detail.view) + " value=" + std::to_string(detail.value) +
                   " family=" + std::to_string(detail.family) + " algorithm=" + std::to_string(detail.algorithm) +
                   " joint=" + std::to_string(detail.joint);
        case Kind::GetString:
            return "GetString " + quoted(text);
    }
    // Reached only when kind holds a value outside the enumeration.
    return {};
}

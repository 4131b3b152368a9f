#pragma once
// Told about faults in the document before the parse call fails. Every member
// does nothing by default. The reader raises only fatalError (a document that is
// not well-formed, or one that declares entities), with the parser's message
// and the number of the error the parse call then raises; error and
// ignorableWarning are kept for handlers written against the full interface.

#include <cstdint>
#include <string>

#include "saxxml/Locator.h"

namespace saxxml {

class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;

    virtual void error(const Locator& /*locator*/, const std::string& /*message*/, int32_t /*code*/) {}
    virtual void fatalError(const Locator& /*locator*/, const std::string& /*message*/, int32_t /*code*/) {}
    virtual void ignorableWarning(const Locator& /*locator*/, const std::string& /*message*/, int32_t /*code*/) {}
};

}  // namespace saxxml

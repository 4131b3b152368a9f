#pragma once
// The SAX error handler every XML reader of the program registers. It takes no
// action: a document that is not well-formed ends the parse with an error that
// the caller of the parse receives and handles itself.

#include <cstdint>
#include <string>

#include "saxxml/ErrorHandler.h"

class clsXMLErrorHandler : public saxxml::ErrorHandler {
public:
    void error(const saxxml::Locator& locator, const std::string& message, int32_t code) override;
    void fatalError(const saxxml::Locator& locator, const std::string& message, int32_t code) override;
    void ignorableWarning(const saxxml::Locator& locator, const std::string& message, int32_t code) override;

private:
    void ignore(const saxxml::Locator& locator, const std::string& message, int32_t code) const;
};

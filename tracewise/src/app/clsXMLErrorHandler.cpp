/*
 * Sends errors, fatal errors and warnings alike to one empty method, so a report neither throws
 * nor changes anything here.
 */
#include "app/clsXMLErrorHandler.h"

void clsXMLErrorHandler::error(const saxxml::Locator& locator, const std::string& message, int32_t code) {
    ignore(locator, message, code);
}

void clsXMLErrorHandler::fatalError(const saxxml::Locator& locator, const std::string& message, int32_t code) {
    ignore(locator, message, code);
}

void clsXMLErrorHandler::ignorableWarning(const saxxml::Locator& locator, const std::string& message, int32_t code) {
    ignore(locator, message, code);
}

// Single place for a reaction common to all three kinds of report.
void clsXMLErrorHandler::ignore(const saxxml::Locator&, const std::string&, int32_t) const {}

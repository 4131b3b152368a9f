/*
 * Compares the beginnings and ends of texts and turns pin texts into 16-bit numbers. The test and
 * the conversion of a pin number use the same parse and the same check, so a text that passes the
 * one also passes the other. They differ on failure: the test answers False, the conversion
 * asserts or logs.
 */
#include "app/StringUtil.h"

#include <string>

#include "app/Assert.h"
#include "app/AssertFailure.h"
#include "app/FileUtilk7r.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"

namespace StringUtil {
namespace {

// The difference is 0 only when the 16-bit conversion kept the value, so 2.5 fails whichever way
// it is rounded.
bool isWholeAndPositive(double x, int16_t n) { return x > 0 && x - n == 0; }

}  // namespace

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return startsWith(compat::upperCase(s), compat::upperCase(prefix));
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isPositiveNonZeroInteger(std::string_view s) {
    try {
        const double x = compat::parseRegionalNumber(s);
        return isWholeAndPositive(x, compat::toInt16(x));
    } catch (const compat::Error&) {
        return false;
    }
}

int16_t convertToPositiveNonZeroInteger(std::string_view s) {
    try {
        const double x = compat::parseRegionalNumber(s);
        const int16_t n = compat::toInt16(x);
        Assert::check(isWholeAndPositive(x, n), "StringUtil.convertToPositiveNonZeroInteger()");
        return n;
    } catch (const AssertFailure&) {
        // Handlers are tried in order, so this one stands first: a failed assertion goes on to the
        // caller and is not logged as an unreadable text.
        throw;
    } catch (const compat::Error& e) {
        std::string logName = "TracewiseErr.log";
        std::string message = "Error in StringUtil.convertToPositiveNonZeroInteger\r\n";
        FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, true,
                              true);
        return 0;
    }
}

}  // namespace StringUtil

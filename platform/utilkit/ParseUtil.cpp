/*
 * Cuts quoted texts out of a line, with pos_ moving past each closing quote.
 */
#include "utilkit/ParseUtil.h"

ParseUtil::ParseUtil(std::string line) : line_(std::move(line)) {}

std::optional<std::string> ParseUtil::getNextQuoteDelimitedToken() {
    std::size_t open = line_.find('"', pos_);
    if (open == std::string::npos) {
        // An unclosed quote also ends here, so later calls find nothing.
        pos_ = line_.size();
        return std::nullopt;
    }
    std::size_t close = line_.find('"', open + 1);
    if (close == std::string::npos) {
        pos_ = line_.size();
        return std::nullopt;
    }
    pos_ = close + 1;
    return line_.substr(open + 1, close - open - 1);
}

#pragma once
// Walks one text line token by token: getNextQuoteDelimitedToken gives the
// next text enclosed in double quotes, or nothing once no complete quoted
// token is left.

#include <cstddef>
#include <optional>
#include <string>

class ParseUtil {
public:
    explicit ParseUtil(std::string line);
    std::optional<std::string> getNextQuoteDelimitedToken();

private:
    std::string line_;
    std::size_t pos_ = 0;
};

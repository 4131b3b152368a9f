#pragma once
// Cuts a line into tokens at every occurrence of a delimiter text. Two
// delimiters in a row give an empty token between them, an empty text gives no
// token, and quotes get no special treatment.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class StringTokenizer {
public:
    // Splits `text` and restarts at the first token. An empty delimiter leaves the text as one token.
    void initialize(std::string_view text, std::string_view delimiter);
    bool hasMoreTokens() const { return position_ < count_; }
    // Asserts hasMoreTokens(); past the last token it gives an empty text.
    std::string getNextToken();

private:
    std::vector<std::string> tokens_;
    size_t count_ = 0;
    size_t position_ = 0;
};

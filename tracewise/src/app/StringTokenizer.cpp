/*
 * Splits a text into owned copies of its pieces and hands them out in order; calling initialize
 * again replaces the tokens, the count and the position together.
 */
#include "app/StringTokenizer.h"

#include "app/Assert.h"

void StringTokenizer::initialize(std::string_view text, std::string_view delimiter) {
    tokens_.clear();
    if (!text.empty()) {
        if (delimiter.empty()) {
            tokens_.emplace_back(text);
        } else {
            size_t from = 0;
            for (;;) {
                const size_t at = text.find(delimiter, from);
                if (at == std::string_view::npos) {
                    tokens_.emplace_back(text.substr(from));
                    break;
                }
                tokens_.emplace_back(text.substr(from, at - from));
                // A delimiter at the very end puts from at the size of the text, so the next pass
                // adds an empty last token: "a," cut at "," gives "a" and "".
                from = at + delimiter.size();
            }
        }
    }
    count_ = tokens_.size();
    position_ = 0;
}

std::string StringTokenizer::getNextToken() {
    Assert::check(hasMoreTokens(), "StringTokenizer.getNextToken()");
    if (!hasMoreTokens()) return {};
    return tokens_[position_++];
}

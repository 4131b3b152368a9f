#pragma once
// A line of a panel-program file being built: texts and numbers are written
// straight into room kept from one line to the next, without a temporary or a
// library call per field. view() gives the line for mdlCheckSum::printLine.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "ndfcheck/NdfText.h"

class NdfLine {
public:
    NdfLine() : buf_(kStartRoom, '\0') {}

    void clear() { size_ = 0; }
    NdfLine& text(std::string_view s) {
        char* at = room(s.size());
        copyShort(at, s.data(), s.size());
        size_ += s.size();
        return *this;
    }
    NdfLine& text(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }
    // NdfText::appendNumber's form.
    NdfLine& number(double v) {
        char* at = room(NdfText::kNumberMax);
        size_ = static_cast<size_t>(NdfText::writeNumber(at, v) - buf_.data());
        return *this;
    }
    // NdfText::appendInteger's form.
    NdfLine& integer(int32_t v) {
        char* at = room(NdfText::kIntegerMax);
        size_ = static_cast<size_t>(NdfText::writeInteger(at, v) - buf_.data());
        return *this;
    }
    // A blank, then the number (NdfText::appendField).
    NdfLine& field(double v) { return text(' ').number(v); }

    std::string_view view() const { return {buf_.data(), size_}; }

private:
    static constexpr size_t kStartRoom = 256;

    char* room(size_t n) {
        if (size_ + n > buf_.size()) buf_.resize(2 * (size_ + n));
        return buf_.data() + size_;
    }
    // Up to 16 bytes with two overlapping moves that stay inside the source.
    static void copyShort(char* to, const char* from, size_t n) {
        if (n >= 8) {
            if (n > 16) {
                std::memcpy(to, from, n);
                return;
            }
            uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + n - 8, 8);
            std::memcpy(to, &a, 8);
            std::memcpy(to + n - 8, &b, 8);
        } else if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, from, 4);
            std::memcpy(&b, from + n - 4, 4);
            std::memcpy(to, &a, 4);
            std::memcpy(to + n - 4, &b, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }

    std::string buf_;  // its whole size is room; size_ bytes are the line
    size_t size_ = 0;
};

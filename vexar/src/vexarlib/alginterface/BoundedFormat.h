#pragma once
// printf-style formatting into a fixed buffer, for the diagnostic texts of the
// algorithm interface: a longer text is cut at size - 1 characters, an
// encoding error leaves the buffer empty.

#include <cstdarg>
#include <cstddef>
#include <cstdio>

inline void formatBounded(char* buffer, std::size_t size, const char* format, va_list args) {
    if (std::vsnprintf(buffer, size, format ? format : "", args) < 0) buffer[0] = '\0';
}

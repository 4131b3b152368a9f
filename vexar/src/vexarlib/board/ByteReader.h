#pragma once
// Bounds-checked reading of a file held in memory: every read names its
// size, and a read that would pass the end fails and moves nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ByteReader {
public:
    ByteReader(const void* data, std::size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    std::size_t position() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return size_ - pos_; }
    // False (position unchanged) when `position` lies beyond the end or is negative.
    bool seek(int64_t position) {
        if (position < 0 || static_cast<uint64_t>(position) > size_) return false;
        pos_ = static_cast<std::size_t>(position);
        return true;
    }
    bool read(void* out, std::size_t n) {
        if (n > remaining()) return false;
        if (n) std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    template <class T>
    bool get(T& value) {
        return read(&value, sizeof(T));
    }
    // The next n bytes in place, or null when fewer are left.
    const uint8_t* take(std::size_t n) {
        if (n > remaining()) return nullptr;
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    // Whether [position, position + length) lies inside the bytes.
    bool holds(int64_t position, int64_t length) const {
        return position >= 0 && length >= 0 && static_cast<uint64_t>(position) <= size_ &&
               static_cast<uint64_t>(length) <= size_ - static_cast<uint64_t>(position);
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The text of the first n characters up to the first NUL among them.
inline std::string textUpToNul(const uint8_t* chars, std::size_t n) {
    const void* nul = std::memchr(chars, 0, n);
    return std::string(reinterpret_cast<const char*>(chars),
                       nul ? static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - chars) : n);
}

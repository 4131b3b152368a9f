/*
 * Holds a block of bytes that streams fill or write out whole, without a length prefix; setSize
 * must come before reading.
 */
#include "utilkit/ResultBuffer.h"

// Earlier contents are lost, even at the same size.
void ResultBuffer::setSize(std::size_t size) { bytes_.assign(size, 0); }

// An index past the end reads as 0.
uint8_t ResultBuffer::getData(std::size_t index) const { return index < bytes_.size() ? bytes_[index] : 0; }

void ResultBuffer::freeMemory() {
    // clear alone may keep the capacity.
    bytes_.clear();
    bytes_.shrink_to_fit();
}

std::istream& operator>>(std::istream& in, ResultBuffer& buffer) {
    if (buffer.getDataSize() > 0)
        in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.getDataSize()));
    return in;
}

std::ostream& operator<<(std::ostream& out, const ResultBuffer& buffer) {
    if (buffer.getDataSize() > 0)
        out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.getDataSize()));
    return out;
}

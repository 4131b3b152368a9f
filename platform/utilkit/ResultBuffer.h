#pragma once
// A byte buffer of a set size, read from and written to file streams whole.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

class ResultBuffer {
public:
    void setSize(std::size_t size);
    // The byte at an index; 0 outside the buffer.
    uint8_t getData(std::size_t index) const;
    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    std::size_t getDataSize() const { return bytes_.size(); }
    void freeMemory();

private:
    std::vector<uint8_t> bytes_;
};

// Reads exactly getDataSize() bytes (the stream's state tells whether it could).
std::istream& operator>>(std::istream& in, ResultBuffer& buffer);
std::ostream& operator<<(std::ostream& out, const ResultBuffer& buffer);

// The two file forms of a solder thickness calibration: the byte form (first
// byte "1", little-endian counts and 32-bit floats) and the text form (first
// character "0", "%g" numbers, CR LF line ends, read token by token).

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <string>

#include "vexarlib/calibration/ThickCal.h"

namespace {

const char* const readFailed = "Error reading file";
const char* const writeFailed = "Error writing file";
const char* const memoryFailed = "Memory allocation failed";

// Largest counts a file may give.
constexpr uint32_t maxThicknesses = 256;
constexpr uint32_t maxPoints = 65536;

// Byte form.

void putWord(std::string& out, uint32_t v) {
    // Shifting gives the same byte order on any machine: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putFloat(std::string& out, float f) {
    uint32_t v;
    // The bit pattern is copied, so the byte form gives back exactly the float that was written.
    std::memcpy(&v, &f, 4);
    putWord(out, v);
}

void putFloats(std::string& out, const float* f, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) putFloat(out, f[i]);
}

uint32_t getWord(std::istream& in) {
    // Unsigned bytes keep values from 128 up from being sign-extended into the higher bytes when
    // they are combined.
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) throw readFailed;
    return b[0] | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

float getFloat(std::istream& in) {
    const uint32_t v = getWord(in);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// Text form.

void putText(std::string& out, float f) {
    char buf[32];
    // "%g" keeps six significant digits, so the text form rounds: 0.12345678 becomes 0.123457.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    out += buf;
}

std::string token(std::istream& in) {
    std::string t;
    // Extraction skips blanks and line ends alike, so the line layout of the text form means
    // nothing to the reader; only the order of the tokens counts.
    if (!(in >> t)) throw readFailed;
    return t;
}

float textFloat(std::istream& in) {
    const std::string t = token(in);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(t.c_str(), &end);
    // The whole token has to be a number: "1.5x" stops the conversion at the x and is refused.
    if (end != t.c_str() + t.size() || t.empty()) throw readFailed;
    return v;
}

uint32_t textCount(std::istream& in) {
    const std::string t = token(in);
    // Digits only, because strtoul by itself would take a minus sign and wrap the value around.
    // Ten digits are enough for the largest 32-bit count, 4294967295.
    if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos) throw readFailed;
    const unsigned long v = std::strtoul(t.c_str(), nullptr, 10);
    if (v > std::numeric_limits<uint32_t>::max()) throw readFailed;
    return static_cast<uint32_t>(v);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ThickCal& cal) {
    // A calibration without a table writes nothing at all, not even the form character.
    if (!cal.table_) return out;
    const uint32_t n = cal.thicknessCount, m = cal.pointCount;
    const float* table = cal.table_.get();
    const bool fg = cal.foregroundOnly();
    std::string b;
    if (cal.binaryIOMode) {
        // The 9 bytes are the form character and two 4-byte counts. A calibration made from a
        // table has n = m = 0 and takes 9 + 4 * 32896 = 131593 bytes.
        b.reserve(9 + 4 * (ThickCal::tableCells + n + 4 * m + n + 10));
        b.push_back('1');
        putWord(b, n);
        putWord(b, m);
        putFloats(b, table, ThickCal::tableCells);
        if (n > 0) {
            putFloats(b, cal.thicknesses.data(), n);
            putFloats(b, cal.pointBackground.data(), m);
            putFloats(b, cal.pointDelta.data(), m);
            putFloats(b, cal.pointSigma.data(), m);
            for (uint32_t i = 0; i < m; ++i) putWord(b, cal.pointThicknessIndex[i]);
            putFloats(b, cal.backgroundFit.data() + 1, n + 2);
            // The file holds no mark for foreground-only: writer and reader both conclude it from
            // equal counts, and so agree on five or three parameters. Changing the test on one
            // side would shift every value after it.
            putFloats(b, cal.thicknessFit + 1, fg ? 5 : 3);
            putFloat(b, cal.backgroundFitChiSquare);
            putFloat(b, cal.thicknessFitChiSquare);
        }
    } else {
        b = "0 " + std::to_string(n) + " " + std::to_string(m) + "\r\n";
        for (int32_t r = 0; r < ThickCal::grays; ++r) {
            // Row r has 256 - r values, from 256 in row 0 down to one in row 255. The reader fills
            // the table in one run, so this order must stay that of the cells in memory.
            for (int32_t d = 0; d < ThickCal::grays - r; ++d) {
                putText(b, cal.thicknessRows[r][d]);
                b += ' ';
            }
            b += "\r\n";
        }
        b += "\r\n";
        if (n > 0) {
            for (uint32_t k = 0; k < n; ++k) putText(b, cal.thicknesses[k]), b += "\r\n";
            b += "\r\n";
            for (uint32_t i = 0; i < m; ++i) {
                putText(b, cal.pointBackground[i]), b += ' ';
                putText(b, cal.pointDelta[i]), b += ' ';
                putText(b, cal.pointSigma[i]), b += ' ';
                b += std::to_string(cal.pointThicknessIndex[i]) + "\r\n";
            }
            b += "\r\n";
            for (uint32_t k = 1; k <= n + 2; ++k) putText(b, cal.backgroundFit[k]), b += "\r\n";
            b += "\r\n";
            for (int k = 1; k <= (fg ? 5 : 3); ++k) {
                if (k > 1) b += ' ';
                putText(b, cal.thicknessFit[k]);
            }
            b += "\r\n\r\n";
            putText(b, cal.backgroundFitChiSquare), b += ' ';
            putText(b, cal.thicknessFitChiSquare), b += "\r\n";
        }
    }
    // The content is complete in memory before the stream is touched, so one write and one check
    // cover both forms.
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    if (!out) throw writeFailed;
    return out;
}

std::istream& operator>>(std::istream& in, ThickCal& cal) {
    cal.release();
    try {
        // Peeking tells an empty stream from a form character. Any first character other than "1"
        // is read as the text form.
        const int first = in.peek();
        if (first == std::char_traits<char>::eof()) throw readFailed;
        const bool binary = first == '1';
        in.get();
        const auto count = [&] { return binary ? getWord(in) : textCount(in); };
        const auto value = [&] { return binary ? getFloat(in) : textFloat(in); };
        // The two initialisers run from left to right, so n is read before m, as written.
        const uint32_t n = count(), m = count();
        // Counts that no calibration has: none of them sizes anything.
        if (n > maxThicknesses || m > maxPoints || (n == 0) != (m == 0)) throw readFailed;
        cal.allocateTable();
        cal.allocateArrays(n, m);
        float* table = cal.table_.get();
        for (int32_t i = 0; i < ThickCal::tableCells; ++i) table[i] = value();
        // The search guide is derived from the table and is not in the file, so it can only be
        // made once the last cell is read.
        cal.guideRows();
        if (n > 0) {
            for (uint32_t k = 0; k < n; ++k) cal.thicknesses[k] = value();
            if (binary) {
                for (uint32_t i = 0; i < m; ++i) cal.pointBackground[i] = value();
                for (uint32_t i = 0; i < m; ++i) cal.pointDelta[i] = value();
                for (uint32_t i = 0; i < m; ++i) cal.pointSigma[i] = value();
                for (uint32_t i = 0; i < m; ++i) cal.pointThicknessIndex[i] = getWord(in);
            } else {
                for (uint32_t i = 0; i < m; ++i) {
                    cal.pointBackground[i] = value();
                    cal.pointDelta[i] = value();
                    cal.pointSigma[i] = value();
                    cal.pointThicknessIndex[i] = textCount(in);
                }
            }
            // Each index must name one of the n thicknesses, so a file that points past them is
            // refused here before the points are used.
            for (uint32_t i = 0; i < m; ++i)
                if (cal.pointThicknessIndex[i] >= n) throw readFailed;
            for (uint32_t k = 1; k <= n + 2; ++k) cal.backgroundFit[k] = value();
            for (int k = 1; k <= (m == n ? 5 : 3); ++k) cal.thicknessFit[k] = value();
            cal.backgroundFitChiSquare = value();
            cal.thicknessFitChiSquare = value();
            // Not in the file but worked out again from the points: backgrounds 40 and 100 with
            // deltas 60 and 30 give grays 100 and 130, so 130 is kept.
            float largest = 0.0f;
            for (uint32_t i = 0; i < m; ++i) largest = std::max(largest, cal.pointBackground[i] + cal.pointDelta[i]);
            cal.maxPointGray = largest;
        }
        // Set last, so that a calibration read completely is written back in the form it came in.
        cal.binaryIOMode = binary;
    } catch (...) {
        // Whatever was thrown, a half-filled calibration is emptied before the error passes on.
        cal.release();
        throw;
    }
    return in;
}

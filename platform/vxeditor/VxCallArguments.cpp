/*
 * Converts loosely typed arguments to the types the members take. The numeric readers go through
 * number(), which widens to double; the integer readers then round and check the range. A failed
 * read gives zero, false or empty text and clears ok_, which no reader sets again, so a caller can
 * read a whole list and test ok() once.
 */
#include "vxeditor/VxCallArguments.h"

#include <cmath>

namespace vxeditor {

bool VxCallArguments::number(std::size_t k, double& d) {
    if (k >= v_.size()) return ok_ = false;
    const VxValue& v = v_[k];
    // True becomes -1, so i16() reads it as -1; bln() takes any nonzero number as true.
    if (auto* b = std::get_if<bool>(&v)) d = *b ? -1 : 0;
    else if (auto* s = std::get_if<int16_t>(&v)) d = *s;
    else if (auto* i = std::get_if<int32_t>(&v)) d = *i;
    else if (auto* f = std::get_if<float>(&v)) d = *f;
    else if (auto* x = std::get_if<double>(&v)) d = *x;
    else return ok_ = false;
    return true;
}

int16_t VxCallArguments::i16(std::size_t k) {
    double d;
    if (!number(k, d)) return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    d = std::nearbyint(d);
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= -32768 && d <= 32767)) {
        ok_ = false;
        return 0;
    }
    return static_cast<int16_t>(d);
}

int32_t VxCallArguments::i32(std::size_t k) {
    double d;
    if (!number(k, d)) return 0;
    d = std::nearbyint(d);
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) {
        ok_ = false;
        return 0;
    }
    return static_cast<int32_t>(d);
}

double VxCallArguments::dbl(std::size_t k) {
    double d;
    return number(k, d) ? d : 0;
}

float VxCallArguments::sgl(std::size_t k) { return static_cast<float>(dbl(k)); }

bool VxCallArguments::bln(std::size_t k) {
    double d;
    return number(k, d) && d != 0;
}

std::string VxCallArguments::txt(std::size_t k) {
    if (k >= v_.size() || !std::holds_alternative<std::string>(v_[k])) {
        ok_ = false;
        return {};
    }
    return std::get<std::string>(v_[k]);
}

}  // namespace vxeditor

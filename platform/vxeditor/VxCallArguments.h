#pragma once
// Reads the arguments of the numbered entry point: inputs of any numeric type
// convert to the member's type when they fit; out arguments are reset to
// their type and handed to the typed method by reference.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vxeditor/VxValue.h"

namespace vxeditor {

class VxCallArguments {
public:
    explicit VxCallArguments(std::vector<VxValue>& values) : v_(values) {}

    // Grows the list to hold `n` arguments; call before taking any out argument.
    void need(std::size_t n) {
        if (v_.size() < n) v_.resize(n);
    }
    bool ok() const { return ok_; }
    std::size_t size() const { return v_.size(); }
    bool given(std::size_t k) const { return k < v_.size() && !std::holds_alternative<std::monostate>(v_[k]); }
    bool isText(std::size_t k) const { return k < v_.size() && std::holds_alternative<std::string>(v_[k]); }

    int16_t i16(std::size_t k);
    int32_t i32(std::size_t k);
    double dbl(std::size_t k);
    float sgl(std::size_t k);
    bool bln(std::size_t k);
    std::string txt(std::size_t k);

    template <class T>
    T& out(std::size_t k) {
        v_[k] = T{};
        return std::get<T>(v_[k]);
    }

private:
    bool number(std::size_t k, double& d);
    std::vector<VxValue>& v_;
    bool ok_ = true;
};

}  // namespace vxeditor

#pragma once
// Small readers of the slice editor's keyed string collections.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compat/Variant.h"

namespace algslice {

using Col = std::shared_ptr<compat::Collection>;

// The nested collection under the key, or null.
Col child(const Col& c, std::string_view key);
bool has(const Col& c, std::string_view key);
// The value under the key; Empty when absent.
compat::Variant value(const Col& c, std::string_view key);
std::string text(const Col& c, std::string_view key);
// The listed keys, in order.
std::vector<std::string> keys(const Col& c);
// "SLICE" followed by n.
std::string sliceKey(int n);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace algslice

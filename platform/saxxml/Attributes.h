#pragma once
// The attributes of one start tag, in document order, as startElement receives
// them. Lookup by qualified name is exact (XML names are case-sensitive). The
// strict lookup value(qName) raises error 5 naming the element and the
// attribute; find and has answer without raising.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace saxxml {

class Attributes {
public:
    Attributes() = default;
    Attributes(std::string elementName, std::vector<std::pair<std::string, std::string>> items);

    const std::string& elementName() const { return element_; }
    int count() const { return static_cast<int>(used_); }

    // Index 0 to count() - 1; any other raises error 9.
    const std::string& qName(int index) const;
    const std::string& value(int index) const;

    const std::string& value(std::string_view qName) const;
    const std::string* find(std::string_view qName) const;
    bool has(std::string_view qName) const { return find(qName) != nullptr; }

    // Refilled by the reader for every start tag; the strings keep their storage.
    void reset(std::string_view elementName);
    void add(std::string_view qName, std::string_view value);

private:
    const std::pair<std::string, std::string>& at(int index) const;

    std::string element_;
    std::vector<std::pair<std::string, std::string>> items_;
    std::size_t used_ = 0;
    mutable std::size_t hint_ = 0;  // where the next find starts
};

}  // namespace saxxml

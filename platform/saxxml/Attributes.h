#pragma once
// The attributes of one start tag, in document order, as startElement receives
// them. Lookup by qualified name is exact (XML names are case-sensitive). The
// strict lookup value(qName) raises error 5 naming the element and the
// attribute; find and has answer without raising. The view lookups answer the
// text without making a string of it, valid as long as the attributes are.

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
    // A copy holds its own texts.
    Attributes(const Attributes& other);
    Attributes& operator=(const Attributes& other);

    const std::string& elementName() const { return element_; }
    int count() const { return static_cast<int>(used_); }

    // Index 0 to count() - 1; any other raises error 9.
    const std::string& qName(int index) const;
    const std::string& value(int index) const;

    const std::string& value(std::string_view qName) const;
    const std::string* find(std::string_view qName) const;
    bool has(std::string_view qName) const { return findIndex(qName) != kNone; }
    // The value's text; false when the element has no such attribute.
    bool findView(std::string_view qName, std::string_view& value) const;
    // The value's text; error 5 as value(qName) when absent.
    std::string_view valueView(std::string_view qName) const;

    // Refilled by the reader for every start tag; the strings keep their storage.
    void reset(std::string_view elementName);
    // Copies both texts.
    void add(std::string_view qName, std::string_view value);
    // Keeps both texts as views: the caller holds their bytes until the next reset.
    void addView(std::string_view qName, std::string_view value) {
        if (used_ == items_.size()) items_.emplace_back();
        Item& item = items_[used_++];
        item.name = qName;
        item.value = value;
        item.nameHeld = item.valueHeld = false;
    }

private:
    struct Item {
        std::string_view name, value;  // views unless held
        mutable std::string nameText, valueText;
        mutable bool nameHeld = false, valueHeld = false;
        std::string_view nameView() const { return nameHeld ? std::string_view(nameText) : name; }
        std::string_view valueView() const { return valueHeld ? std::string_view(valueText) : value; }
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const Item& at(int index) const;
    std::size_t findIndex(std::string_view qName) const;
    [[noreturn]] void throwMissing(std::string_view qName) const;
    static const std::string& heldValue(const Item& item);
    void copyFrom(const Attributes& other);

    std::string element_;
    std::vector<Item> items_;
    std::size_t used_ = 0;
    mutable std::size_t last_ = kNone;       // the attribute found last since the reset
    mutable std::vector<std::size_t> next_;  // by the one found before (0: none), the one found after it
};

}  // namespace saxxml

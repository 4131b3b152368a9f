/*
 * Holds one element's attributes in a pool of items refilled for each start tag, of which only the
 * first used_ belong to the current element. Lookups by name go through findIndex, which remembers
 * the order names were asked for and tries that order first on the next element. An item keeps its
 * texts as strings or as views of the caller's bytes; a view becomes a string when a lookup has to
 * return a string reference.
 */
#include "saxxml/Attributes.h"

#include "compat/Error.h"
#include "saxxml/SameBytes.h"

namespace saxxml {

Attributes::Attributes(std::string elementName, std::vector<std::pair<std::string, std::string>> items)
    : element_(std::move(elementName)) {
    for (const auto& [name, value] : items) add(name, value);
}

Attributes::Attributes(const Attributes& other) { copyFrom(other); }

Attributes& Attributes::operator=(const Attributes& other) {
    // Copying onto itself would lose the attributes: reset sets used_ to 0 before copyFrom reads
    // it.
    if (this != &other) copyFrom(other);
    return *this;
}

void Attributes::copyFrom(const Attributes& other) {
    reset(other.element_);
    for (std::size_t i = 0; i < other.used_; ++i) add(other.items_[i].nameView(), other.items_[i].valueView());
}

const Attributes::Item& Attributes::at(int index) const {
    // The bound is used_, not items_.size(), since slots past used_ may still hold an earlier
    // element's texts.
    if (index < 0 || static_cast<std::size_t>(index) >= used_) {
        throw compat::Error(compat::err::SubscriptOutOfRange, "Attributes",
                            "Attribute index " + std::to_string(index) + " is out of range: the element \"" +
                                element_ + "\" has " + std::to_string(used_) + " attributes");
    }
    return items_[static_cast<std::size_t>(index)];
}

// Makes the string on the first request and returns the same one afterwards. The reference points
// into the item, so it is good until the item is refilled or items_ grows.
const std::string& Attributes::heldValue(const Item& item) {
    if (!item.valueHeld) {
        item.valueText.assign(item.value);
        item.valueHeld = true;
    }
    return item.valueText;
}

const std::string& Attributes::qName(int index) const {
    const Item& item = at(index);
    if (!item.nameHeld) {
        item.nameText.assign(item.name);
        item.nameHeld = true;
    }
    return item.nameText;
}

const std::string& Attributes::value(int index) const { return heldValue(at(index)); }

void Attributes::throwMissing(std::string_view qName) const {
    throw compat::Error(compat::err::InvalidArgument, "Attributes",
                        "The element \"" + element_ + "\" has no attribute \"" + std::string(qName) + "\"");
}

const std::string& Attributes::value(std::string_view qName) const {
    if (const std::string* v = find(qName)) return *v;
    throwMissing(qName);
}

const std::string* Attributes::find(std::string_view qName) const {
    const std::size_t i = findIndex(qName);
    return i == kNone ? nullptr : &heldValue(items_[i]);
}

bool Attributes::findView(std::string_view qName, std::string_view& value) const {
    const std::size_t i = findIndex(qName);
    if (i == kNone) return false;
    value = items_[i].valueView();
    return true;
}

std::string_view Attributes::valueView(std::string_view qName) const {
    std::string_view v;
    if (!findView(qName, v)) throwMissing(qName);
    return v;
}

std::size_t Attributes::findIndex(std::string_view qName) const {
    const auto named = [&](std::size_t i) {
        const std::string_view name = items_[i].nameView();
        return name.size() == qName.size() && sameBytes(name.data(), qName.data(), qName.size());
    };
    // A reader asks for the attributes of its elements in the same order each
    // time, and elements of one kind come in runs: the one found after the
    // last one found is tried first, as it was found after it before.
    const std::size_t slot = last_ == kNone ? 0 : last_ + 1;
    // The guess counts only if it lies within this element and its name matches, so a stale one
    // costs just the scan below. Asking for x then y on an element with attributes id, x, y stores
    // next_[0] = 1 and next_[2] = 2; the next such element answers both without a scan.
    if (slot < next_.size() && next_[slot] < used_ && named(next_[slot])) return last_ = next_[slot];
    for (std::size_t i = 0; i < used_; ++i) {
        if (!named(i)) continue;
        if (slot >= next_.size()) next_.resize(slot + 1, kNone);
        next_[slot] = i;
        return last_ = i;
    }
    // A miss leaves last_ as it was, so asking for an optional attribute does not break the
    // learned order.
    return kNone;
}

// items_ and next_ are left alone: the first keeps its storage, the second carries the learned
// order to the next element.
void Attributes::reset(std::string_view elementName) {
    element_.assign(elementName);
    used_ = 0;
    last_ = kNone;
}

void Attributes::add(std::string_view qName, std::string_view value) {
    if (used_ == items_.size()) items_.emplace_back();
    Item& item = items_[used_++];
    item.nameText.assign(qName);
    item.valueText.assign(value);
    // Marking both as held makes nameView and valueView ignore views left in a reused slot by
    // addView.
    item.nameHeld = item.valueHeld = true;
}

}  // namespace saxxml

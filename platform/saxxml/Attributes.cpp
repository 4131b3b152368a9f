#include "saxxml/Attributes.h"

#include "compat/Error.h"

namespace saxxml {

Attributes::Attributes(std::string elementName, std::vector<std::pair<std::string, std::string>> items)
    : element_(std::move(elementName)), items_(std::move(items)), used_(items_.size()) {}

const std::pair<std::string, std::string>& Attributes::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= used_) {
        throw compat::Error(compat::err::SubscriptOutOfRange, "Attributes",
                            "Attribute index " + std::to_string(index) + " is out of range: the element \"" +
                                element_ + "\" has " + std::to_string(used_) + " attributes");
    }
    return items_[static_cast<std::size_t>(index)];
}

const std::string& Attributes::qName(int index) const { return at(index).first; }

const std::string& Attributes::value(int index) const { return at(index).second; }

const std::string& Attributes::value(std::string_view qName) const {
    if (const std::string* v = find(qName)) return *v;
    throw compat::Error(compat::err::InvalidArgument, "Attributes",
                        "The element \"" + element_ + "\" has no attribute \"" + std::string(qName) + "\"");
}

const std::string* Attributes::find(std::string_view qName) const {
    // Readers mostly ask in document order: the search starts after the last one found.
    for (std::size_t k = 0; k < used_; ++k) {
        std::size_t i = hint_ + k;
        if (i >= used_) i -= used_;
        if (items_[i].first == qName) {
            hint_ = i + 1 < used_ ? i + 1 : 0;
            return &items_[i].second;
        }
    }
    return nullptr;
}

void Attributes::reset(std::string_view elementName) {
    element_.assign(elementName);
    used_ = 0;
    hint_ = 0;
}

void Attributes::add(std::string_view qName, std::string_view value) {
    if (used_ == items_.size()) items_.emplace_back();
    auto& item = items_[used_++];
    item.first.assign(qName);
    item.second.assign(value);
}

}  // namespace saxxml

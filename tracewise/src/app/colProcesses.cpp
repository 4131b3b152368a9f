#include "app/colProcesses.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colProcesses", .add = 295, .item = 296, .count = 297, .remove = 298,
                                  .newEnum = 299, .initialize = 300, .terminate = 301, .copySelf = 302};
}  // namespace

colProcesses::colProcesses() : items_(&tags) {}

colProcesses::Ptr colProcesses::Add(std::string strProcess, std::string strHelpHTMLFile, std::string_view sKey) {
    auto p = std::make_shared<clsProcess>();
    p->strProcess = std::move(strProcess);
    p->strHelpHTMLFile = std::move(strHelpHTMLFile);
    p->colColors(std::make_shared<::colColors>());
    return items_.Add(std::move(p), sKey);
}

std::shared_ptr<colProcesses> colProcesses::CopySelf() const {
    return compat::trap(tags.copySelfText(), tags.copySelf, [&] {
        auto copy = std::make_shared<colProcesses>();
        copy->items_.reserve(static_cast<size_t>(items_.Count()));
        for (const Ptr& p : items_) {
            const Ptr& added = copy->Add(p->strProcess, p->strHelpHTMLFile, p->strProcess);
            if (const auto& colors = p->colColors()) added->colColors(colors->CopySelf());
        }
        return copy;
    });
}

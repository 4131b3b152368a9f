#pragma once
// The object accessors of the setup records (a child collection held by a
// record) run under the error trap with their own member text and tag, as the
// collection members do.

#include <memory>
#include <string_view>
#include <utility>

#include "compat/Error.h"

namespace mdlModel {

template <class T>
const std::shared_ptr<T>& trappedGet(std::string_view memberText, int tag, const std::shared_ptr<T>& held) {
    return compat::trap(memberText, tag, [&]() -> const std::shared_ptr<T>& { return held; });
}

template <class T>
void trappedSet(std::string_view memberText, int tag, std::shared_ptr<T>& slot, std::shared_ptr<T> value) {
    compat::trap(memberText, tag, [&] { slot = std::move(value); });
}

// The lazy form: an empty child is created and stored on the first read.
template <class T>
const std::shared_ptr<T>& trappedGetOrCreate(std::string_view memberText, int tag, std::shared_ptr<T>& held) {
    return compat::trap(memberText, tag, [&]() -> const std::shared_ptr<T>& {
        if (!held) held = std::make_shared<T>();
        return held;
    });
}

}  // namespace mdlModel

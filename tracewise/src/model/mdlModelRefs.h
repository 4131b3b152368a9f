#pragma once
// Reading through a child object that a caller has set absent raises error 91
// (object not set), which the trapped member on the way tags; the model never
// dereferences a null pointer.

#include <memory>
#include <string_view>

namespace mdlModel {

[[noreturn]] void throwObjectNotSet(std::string_view what);

// The object behind `p`; error 91 naming `what` when it is absent.
template <class T>
T& objectRef(const std::shared_ptr<T>& p, std::string_view what) {
    if (!p) throwObjectNotSet(what);
    return *p;
}

// Hands `set` the deep copy of `source` when it is present; an absent source
// leaves the copy's own (empty) collection in place.
template <class Col, class Set>
void copyWhenPresent(const std::shared_ptr<Col>& source, Set&& set) {
    if (source) set(source->CopySelf());
}

}  // namespace mdlModel

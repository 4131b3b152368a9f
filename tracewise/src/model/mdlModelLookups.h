#pragma once
// The has, get, add and remove operations that records offer over a keyed child
// collection (pads of a land pattern, pins of a package, subtype pins of a
// component): number lookups walk the elements in order, name lookups go
// through the keys; get, add and remove assert their preconditions.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Assert.h"
#include "compat/Error.h"
#include "model/mdlModelRefs.h"

namespace mdlModel {

// Logs a failed name lookup: "Error in " + place, shown, with the request to end
// the program; when the run goes on, the caller gives none.
void logLookupError(std::string_view place, const compat::Error& e);

// The first element whose lngNumber equals `number`, or none.
template <class Col>
typename Col::Ptr firstWithNumber(const Col& col, int32_t number) {
    for (const auto& e : col)
        if (e->lngNumber == number) return e;
    return nullptr;
}

// The element keyed `name`; a missing name fails the assertion `place`, and any
// error on the way is logged and gives none.
template <class Col>
typename Col::Ptr itemAsserted(const std::shared_ptr<Col>& col, std::string_view colName, std::string_view name,
                               std::string_view place) {
    try {
        const Col& c = objectRef(col, colName);
        Assert::check(c.Exists(name), place);
        return c.Item(name);
    } catch (const compat::Error& e) {
        logLookupError(place, e);
        return nullptr;
    }
}

// Takes the element out by its strName, asserting it is there before and gone after.
template <class Col, class E>
void removeAsserted(Col& col, const std::shared_ptr<E>& element, std::string_view place) {
    const std::string name = objectRef(element, "element").strName;
    Assert::check(col.Exists(name), place);
    col.Remove(name);
    Assert::check(!col.Exists(name), place);
}

// Hands the element to the collection's add-existing member, asserting its name
// is free before and present after.
template <class Col, class E, class AddExisting>
void addAsserted(Col& col, const std::shared_ptr<E>& element, std::string_view place, AddExisting&& addExisting) {
    const std::string name = objectRef(element, "element").strName;
    Assert::check(!col.Exists(name), place);
    addExisting(col, element);
    Assert::check(col.Exists(name), place);
}

}  // namespace mdlModel

/*
 * Keeps the boards of a load in one process-wide collection keyed by upper-cased side name, and
 * pin renames in a map keyed by board number, component and pin. A repeated add or a failed lookup
 * goes through Assert::check; if that returns, the collection stays as it was.
 */
#include "ndf/NdfLoadContext.h"

#include "app/Assert.h"
#include "compat/KeyedCollection.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/colSubtypePins.h"

namespace mdlNDFLoad {
namespace {

constexpr const char* kPlace = "mdlNdfLoad.getBoard()";

// Null until the first reset or add, so users test the pointer before the collection.
std::unique_ptr<compat::KeyedCollection<std::shared_ptr<clsBoard>>>& cache() {
    static std::unique_ptr<compat::KeyedCollection<std::shared_ptr<clsBoard>>> boards;
    return boards;
}

}  // namespace

bool boardExists(const std::string& sideName) {
    return cache() && cache()->Exists(compat::upperCase(sideName));
}

void addBoard(const std::string& sideName, std::shared_ptr<clsBoard> board) {
    const bool known = boardExists(sideName);
    Assert::check(!known, kPlace);
    if (known) return;
    if (!cache()) resetBoardCache();
    cache()->Add(std::move(board), compat::upperCase(sideName));
}

std::shared_ptr<clsBoard> getBoard(const std::string& sideName) {
    const bool known = boardExists(sideName);
    Assert::check(known, kPlace);
    return known ? cache()->Item(std::string_view(compat::upperCase(sideName))) : nullptr;
}

void resetBoardCache() { cache() = std::make_unique<compat::KeyedCollection<std::shared_ptr<clsBoard>>>(); }

}  // namespace mdlNDFLoad

// The separator keeps the parts apart: component "U1" with pin "2A" and component "U12" with pin
// "A" get different keys.
std::string NdfPinRenames::key(const clsBoard& board, std::string_view component, std::string_view pin) {
    std::string k = std::to_string(board.intGeometrynumber);
    k.push_back('\x1f');
    k += compat::upperCase(component);
    k.push_back('\x1f');
    k += compat::upperCase(pin);
    return k;
}

void NdfPinRenames::add(const clsBoard& board, std::string_view component, std::string_view from,
                        const std::string& to) {
    // A second rename of the same old name replaces the first.
    names_[key(board, component, from)] = to;
}

std::string NdfPinRenames::current(const clsBoard& board, const clsComponent& component,
                                   const std::string& pin) const {
    // A pin the component has now wins over a recorded rename, so a name in use is not redirected.
    if (component.colSubtypePins() && component.colSubtypePins()->Exists(pin)) return pin;
    const auto it = names_.find(key(board, component.strReferenceName, pin));
    return it == names_.end() ? pin : it->second;
}

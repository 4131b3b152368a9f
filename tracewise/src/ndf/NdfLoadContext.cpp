#include "ndf/NdfLoadContext.h"

#include "app/Assert.h"
#include "compat/KeyedCollection.h"
#include "compat/Text.h"

namespace mdlNDFLoad {
namespace {

constexpr const char* kPlace = "mdlNdfLoad.getBoard()";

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

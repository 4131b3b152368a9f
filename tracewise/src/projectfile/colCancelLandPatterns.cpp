/*
 * Records the package libraries and pad defaults of the land patterns on all boards, and puts them
 * back on request. CreateCancelLandPatterns walks boards, land patterns and pads in that order and
 * stores both geometry numbers in each element; CancelLandPatterns uses those stored numbers, not
 * the element's key, to find the board and land pattern again. Pads are matched by position, so
 * their order must not change between the two calls.
 */
#include "projectfile/colCancelLandPatterns.h"

#include <string>
#include <utility>
#include <vector>

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"

namespace {

using mdlModel::objectRef;

// Designated initialisers must follow the order in which the struct declares its members. The
// numbers of the two traps below, 285 and 286, continue this run.
const compat::CollectionTags tags{.className = "colCancelLandPatterns", .add = 278, .item = 279, .count = 280,
                                  .remove = 281, .newEnum = 282, .initialize = 283, .terminate = 284};

const colBoards& boards() { return objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards"); }

// The blank keeps the pairs apart: board 1 with land pattern 23 gives "1 23" and board 12 with
// land pattern 3 gives "12 3", where plain joining would give "123" for both.
std::string keyOf(int32_t boardGeometryNumber, int32_t geometryNumber) {
    return std::to_string(boardGeometryNumber) + " " + std::to_string(geometryNumber);
}

}  // namespace

colCancelLandPatterns::colCancelLandPatterns() : ModelCollection(tags) {}

// Sets only the land pattern's number and an empty library collection. The caller must still set
// the board's number and the pad defaults, as CreateCancelLandPatterns does, since
// CancelLandPatterns relies on both.
std::shared_ptr<clsCancelLandPattern> colCancelLandPatterns::Add(int32_t intGeometrynumber, std::string_view sKey) {
    auto element = std::make_shared<clsCancelLandPattern>();
    element->intGeometrynumber = intGeometrynumber;
    element->colPackageLibraries(std::make_shared<colPackageLibraries>());
    return addElement(std::move(element), sKey);
}

void colCancelLandPatterns::CreateCancelLandPatterns() {
    compat::trap("colCancelLandPatterns:CreateCancelLandPatterns ", 285, [&] {
        for (const auto& board : boards())
            for (const auto& lp : objectRef(board->colLandPatterns(), "colLandPatterns")) {
                const std::string key = keyOf(board->intGeometrynumber, lp->intGeometrynumber);
                // A key already held is refused before Add makes an element, so call this on an
                // empty collection; nothing here clears an earlier snapshot.
                if (Exists(key)) compat::detail::throwDuplicateKey(key);
                // The element is in the collection from here on, and the lines below complete it
                // through the returned pointer.
                auto element = Add(lp->intGeometrynumber, key);
                element->intBoardGeometrynumber = board->intGeometrynumber;
                // Replaces the empty collection from Add with a copy, so later library edits don't
                // reach the snapshot.
                element->colPackageLibraries(objectRef(lp->colPackageLibraries(), "colPackageLibraries").CopySelf());
                // One entry is pushed for each pad in collection order, and that order is what the
                // restore counts on.
                for (const auto& pad : objectRef(lp->colPads(), "colPads"))
                    element->padDefaults.push_back(
                        {pad->strName, pad->strDefaultFamily, pad->intDefaultPinOrientation, pad->dblDefaultPinPitch});
            }
    });
}

void colCancelLandPatterns::CancelLandPatterns() const {
    compat::trap("colCancelLandPatterns:CancelLandPatterns ", 286, [&] {
        const colBoards& all = boards();
        // Every lookup first, so that a failure writes nothing back.
        std::vector<std::pair<std::shared_ptr<clsLandPattern>, std::shared_ptr<clsCancelLandPattern>>> pairs;
        for (const auto& element : *this) {
            // Boards and land patterns are looked up by their numbers as decimal text, so 12
            // becomes "12". Passing the number itself could select a different kind of lookup.
            const clsBoard& board = objectRef(all.Item(std::to_string(element->intBoardGeometrynumber)), "clsBoard");
            const auto& landPatterns = objectRef(board.colLandPatterns(), "colLandPatterns");
            auto lp = landPatterns.Item(std::to_string(element->intGeometrynumber));
            const auto& pads = objectRef(lp->colPads(), "colPads");
            // Guards the index in the write loop: with 4 saved entries and 5 pads, the last pad
            // would read padDefaults[4], past the end. Only the counts are compared, not the pad
            // names.
            if (pads.Count() != static_cast<int32_t>(element->padDefaults.size()))
                throw compat::Error(compat::err::InvalidArgument, "",
                                    "The pads of land pattern " + lp->strName + " changed since the snapshot.");
            // lp is moved last, because the check and its message above still use it.
            pairs.emplace_back(std::move(lp), element);
        }
        for (const auto& [lp, element] : pairs) {
            lp->colPackageLibraries(objectRef(element->colPackageLibraries(), "colPackageLibraries").CopySelf());
            size_t i = 0;
            // Pad n takes entry n. The count check above has already shown that i stays within
            // padDefaults, provided nothing adds pads in between.
            for (const auto& pad : objectRef(lp->colPads(), "colPads")) {
                const auto& d = element->padDefaults[i++];
                pad->strDefaultFamily = d.strDefaultFamily;
                pad->intDefaultPinOrientation = d.intDefaultPinOrientation;
                pad->dblDefaultPinPitch = d.dblDefaultPinPitch;
            }
        }
    });
}

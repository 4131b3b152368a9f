/*
 * Copies the editable fields and subtype pins of the current board's components into elements of
 * this collection, and writes them back on request. CreateCancelComponents fills the collection in
 * one pass, Add makes a single element, and CancelComponents does the restore. All three find the
 * board through gProject and strCurrentBoard at the moment of the call, so the project must be
 * open and the same board must be current for both the snapshot and the restore.
 */
#include "projectfile/colCancelComponents.h"

#include <utility>
#include <vector>

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"

namespace {

using mdlModel::objectRef;

const compat::CollectionTags tags{.className = "colCancelComponents", .add = 269, .item = 270, .count = 271,
                                  .remove = 272, .newEnum = 273, .initialize = 274, .terminate = 275};

// Resolves the current board afresh on each call. The reference points into the open project, so
// use it at once and don't keep it across a change of project or board.
const colComponents& currentComponents() {
    const clsProject& project = objectRef(gProject, "gProject");
    const clsBoard& board =
        objectRef(objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard), "clsBoard");
    return objectRef(board.colComponents(), "colComponents");
}

// A component without a pin collection yields an empty one, so every element made here has a
// collection for CancelComponents to copy back.
std::shared_ptr<colSubtypePins> copyOf(const std::shared_ptr<colSubtypePins>& pins) {
    return pins ? pins->CopySelf() : std::make_shared<colSubtypePins>();
}

}  // namespace

colCancelComponents::colCancelComponents() : ModelCollection(tags) {}

std::shared_ptr<clsCancelComponent> colCancelComponents::Add(std::string strReferenceName, std::string strFamily,
                                                             bool blnLocked, std::string strPackageName,
                                                             std::string_view sKey) {
    auto element = std::make_shared<clsCancelComponent>();
    // The pins are looked up by sKey, while CancelComponents later finds the component by
    // strReferenceName, so both should name the same component. The lookup comes before the
    // strings are moved and before anything is added, so an unknown key adds no element.
    trapAdd([&] { element->colSubtypePins(copyOf(currentComponents().Item(sKey)->colSubtypePins())); });
    element->strReferenceName = std::move(strReferenceName);
    element->strFamily = std::move(strFamily);
    element->blnLocked = blnLocked;
    element->strPackageName = std::move(strPackageName);
    return addElement(std::move(element), sKey);
}

// Fills the elements directly instead of through Add, because the component is already at hand and
// needs no second lookup. Nothing here empties the collection first, so start with an empty one: a
// second call would stop at the first component already held.
void colCancelComponents::CreateCancelComponents() {
    compat::trap("colCancelComponents:CreateCancelComponents ", 276, [&] {
        for (const auto& comp : currentComponents()) {
            if (Exists(comp->strReferenceName)) compat::detail::throwDuplicateKey(comp->strReferenceName);
            auto element = std::make_shared<clsCancelComponent>();
            element->strReferenceName = comp->strReferenceName;
            element->strFamily = comp->strFamily;
            element->blnLocked = comp->blnLocked;
            element->strPackageName = comp->strPackageName;
            // The snapshot needs pins of its own, or later edits to the component's pins would
            // change what is restored.
            element->colSubtypePins(copyOf(comp->colSubtypePins()));
            addElement(std::move(element), comp->strReferenceName);
        }
    });
}

// Restores the family, lock, package name and subtype pins only; other component fields, such as
// the camera settings, keep their present values. The loop runs over the snapshot, so a component
// added to the board since then is left as it is.
void colCancelComponents::CancelComponents() const {
    compat::trap("colCancelComponents:CancelComponents ", 277, [&] {
        const colComponents& components = currentComponents();
        // Every lookup first, so that a failure writes nothing back.
        std::vector<std::pair<std::shared_ptr<clsComponent>, std::shared_ptr<clsCancelComponent>>> pairs;
        for (const auto& element : *this) pairs.emplace_back(components.Item(element->strReferenceName), element);
        for (const auto& [comp, element] : pairs) {
            comp->strFamily = element->strFamily;
            comp->blnLocked = element->blnLocked;
            comp->strPackageName = element->strPackageName;
            // Copied again on the way back, so the component and the snapshot never share one pin
            // collection and the same snapshot can be applied a second time.
            comp->colSubtypePins(objectRef(element->colSubtypePins(), "colSubtypePins").CopySelf());
        }
    });
}

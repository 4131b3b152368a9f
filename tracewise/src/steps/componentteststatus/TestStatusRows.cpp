/*
 * Turns the test status stored on a board's components into rows, and writes edited rows back to
 * the components and the tree. Loading reads each component's status attribute and may note a
 * correction on the row. Finishing handles one row at a time: the correction is written first,
 * then the destination is worked out from the row's status and the stored one, and only a
 * non-empty destination changes the status and moves tree nodes. Both directions read through the
 * same attribute look-up, where a null result means that no status is stored.
 */
#include "steps/componentteststatus/TestStatusRows.h"

#include "app/mdlTestStatusVocabulary.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "steps/componentteststatus/TestStatusRules.h"
#include "steps/componentteststatus/TestStatusTreePass.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"

namespace componentTestStatus {

// The pointer returned is the caller's own buffer, valid until that buffer changes. Null means no
// attribute, which differs from an attribute with empty text; the buffer is then left as it was.
const std::string* storedTestStatus(const clsComponent& component, std::string& buffer) {
    const auto& attributes = component.colAttributes();
    if (!attributes) return nullptr;
    const auto attribute = attributes->find(mdlTestStatus::kAttributeKeyword);
    if (!attribute) return nullptr;
    buffer = attribute->strValue();
    return &buffer;
}

LoadedRows loadStatusRows(const clsBoard& board, const clsProject& project) {
    LoadedRows loaded;
    const auto& components = board.colComponents();
    const auto& packages = project.colPackages();
    if (!components || !packages) return loaded;
    loaded.rows.reserve(static_cast<std::size_t>(components->Count()));
    std::string buffer;
    for (const auto& component : *components) {
        // Components without a package, or with one the project does not hold, appear in neither
        // list.
        if (component->strPackageName.empty() || !packages->find(component->strPackageName)) continue;
        const std::string* stored = storedTestStatus(*component, buffer);
        if (!stored) {
            // A component without a stored status gets no row, but its data position is kept for
            // the caller.
            loaded.shownWithoutRow.push_back(component->lngDataPosition);
            continue;
        }
        StatusRow row;
        row.referenceName = component->strReferenceName;
        row.package = component->strPackageName;
        // Moving is fine here: stored points at the buffer but is not read again, and the next
        // look-up assigns the buffer anew.
        row.status = std::move(buffer);
        // Outside sampling a stored "Sampled", in any case, is shown as tested. The same text goes
        // into correction, which marks that the component itself still holds the old value.
        if (!project.blnSampling && compat::equalsIgnoreCase(row.status, "SAMPLED")) {
            row.status = mdlTestStatus::statusText(mdlTestStatus::TestStatus::Tested);
            row.correction = row.status;
        }
        row.prefix = clsProject::GetRefDesPrefix(component->strReferenceName);
        row.smd = component->blnSMD ? "True" : "False";
        row.surface = component->strSurface;
        row.attributeIndex = std::to_string(component->lngAttributeArrayIndex);
        row.dataPosition = std::to_string(component->lngDataPosition);
        row.family = component->strFamily;
        row.subtypePins = component->colSubtypePins() ? component->colSubtypePins()->Count() : 0;
        loaded.rows.push_back(std::move(row));
    }
    return loaded;
}

namespace {

void setTestStatus(clsComponent& component, const std::string& value) {
    // The collection is created on first use, so a component without attributes can take a status
    // too.
    if (!component.colAttributes()) component.colAttributes(std::make_shared<colAttributes>());
    const auto& attributes = component.colAttributes();
    if (attributes->Exists(mdlTestStatus::kAttributeKeyword)) {
        attributes->Item(mdlTestStatus::kAttributeKeyword)->strValue(value);
    } else {
        attributes->Add(std::string(mdlTestStatus::kAttributeKeyword), value, mdlTestStatus::kAttributeKeyword);
    }
}

}  // namespace

std::string finishRowStatus(clsComponent& component, const std::string& rowStatus, const std::string& correction) {
    // The correction must come before the read below, so that the destination is judged against
    // the corrected status and not the one it replaces.
    if (!correction.empty()) setTestStatus(component, correction);
    std::string buffer;
    const std::string* stored = storedTestStatus(component, buffer);
    std::string destination = finishDestination(rowStatus, stored != nullptr, stored ? *stored : std::string());
    // An empty destination leaves the component as it is, apart from a correction already written.
    if (!destination.empty()) setTestStatus(component, compat::upperCase(rowStatus));
    return destination;
}

// Returns the destination of the last row handled: empty if there were no rows, or if the last one
// had vanished or needed no move.
std::string finishRows(std::vector<FinishRow>& rows, clsBoard& board, ui::Tree& visible, const FinishWork& work) {
    std::string destination;
    const auto& components = board.colComponents();
    for (FinishRow& row : rows) {
        if (work.onRow) work.onRow();
        destination.clear();
        // Without a component collection every row counts as vanished.
        if (!components || !components->Exists(row.referenceName)) {
            if (work.vanished) work.vanished(row.referenceName);
            continue;
        }
        destination = finishRowStatus(*components->Item(row.referenceName), row.status, row.correction);
        if (destination.empty()) continue;
        // The move callback refers to the destination of this row, which stays unchanged until
        // handleRowNodes returns.
        RowNodeWork nodes{work.restore,
                          [&](std::string& keyList, const ui::Tree::NodePtr& node) {
                              work.move(keyList, node, destination);
                          },
                          work.missingKey};
        handleRowNodes(visible, row.treeKeys, destination, nodes);
    }
    return destination;
}

}  // namespace componentTestStatus

/*
 * Manages a board's components and keeps their names consistent across the places that repeat
 * them. Add builds a component with defaults and empty children, while AddComponentObject stores
 * an existing one as it is. CopySelf duplicates whole records and then their children.
 * ChangeComponentKeyName renames through the base class and supplies a callback that updates the
 * subtype pins, the attribute and the name field to match the new key.
 */
#include "model/colComponents.h"

#include <utility>

#include "compat/Text.h"
#include "model/colAttributes.h"
#include "model/colSubtypePins.h"

namespace {

const compat::CollectionTags tags{.className = "colComponents", .add = 173, .item = 175, .count = 176,
                                  .remove = 177, .newEnum = 178, .initialize = 179, .terminate = 180,
                                  .copySelf = 181, .rename = 182, .renameMember = "ChangeComponentKeyName"};
const std::string addObjectText = compat::memberText("colComponents", "AddComponentObject");

// Replaces the first "|oldName|", searched without regard to case, by "|newName|".
void replaceReferenceField(std::string& subtype, std::string_view oldName, std::string_view newName) {
    // The bars belong to the search text so that R5 does not match inside "|R50|". With old name
    // R5 and new name R7, "A|r5|B" is matched at offset 1 and becomes "A|R7|B". The offset comes
    // from the upper-cased copy but is applied to the original, which is valid only while both
    // have the same length.
    const std::string from = std::string("|").append(oldName).append("|");
    const std::string upper = compat::upperCase(subtype);
    // Case folding keeps byte lengths for well-formed text; otherwise search exactly.
    const size_t at = upper.size() == subtype.size() ? upper.find(compat::upperCase(from)) : subtype.find(from);
    if (at == std::string::npos) return;
    subtype.replace(at, from.size(), std::string("|").append(newName).append("|"));
}

bool isUntestedFamily(std::string_view family) {
    // The whole text must match apart from case: "No Test" qualifies, but a name with extra blanks
    // does not.
    const std::string f = compat::upperCase(family);
    return f == "NO TEST" || f == "NO LOAD";
}

}  // namespace

colComponents::colComponents() : ModelCollection(tags) {}

std::shared_ptr<clsComponent> colComponents::Add(std::string strReferenceName, int32_t intGeometrynumber,
                                                 int32_t lngDataPosition, std::string strLandPatternName, float sglX,
                                                 float sglY, float sglRotation, std::string strSurface, bool blnSMD,
                                                 std::string_view sKey) {
    auto c = std::make_shared<clsComponent>();
    c->strReferenceName = std::move(strReferenceName);
    c->intGeometrynumber = intGeometrynumber;
    c->lngDataPosition = lngDataPosition;
    c->strLandPatternName = std::move(strLandPatternName);
    c->sglX = sglX;
    c->sglY = sglY;
    c->sglRotation = sglRotation;
    c->strSurface = std::move(strSurface);
    c->blnSMD = blnSMD;
    c->blnUseBoardCamera = true;
    c->blnThisCameraForAllPins = false;
    c->intContrast = 1;
    c->intIntegrations = 1;
    c->lngAttributeArrayIndex = -1;
    c->lngPackageDataPosition = 0;
    c->colAttributes(std::make_shared<::colAttributes>());
    c->colSubtypePins(std::make_shared<::colSubtypePins>());
    return addElement(std::move(c), sKey);
}

std::shared_ptr<clsComponent> colComponents::AddComponentObject(const std::shared_ptr<clsComponent>& objComponent,
                                                                std::string_view sKey) {
    // The collection shares the caller's object, so later changes through either pointer show in
    // both. The tag 174 and its own member text are passed here because the common tag set has no
    // entry for this second way of adding.
    return addExisting(objComponent, sKey, addObjectText, 174);
}

std::shared_ptr<colComponents> colComponents::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colComponents>();
        copy->reserve(items_.Count());
        for (const auto& s : items_) {
            // The record copy carries every value field, as Add with the nine fields and the nine set after it.
            auto c = std::make_shared<clsComponent>(*s);
            // The children need copies of their own; otherwise an edit to the copy's attributes or
            // pins could change the source component.
            c->colAttributes(s->colAttributes() ? s->colAttributes()->CopySelf() : std::make_shared<::colAttributes>());
            c->colSubtypePins(s->colSubtypePins() ? s->colSubtypePins()->CopySelf()
                                                  : std::make_shared<::colSubtypePins>());
            // Stored directly rather than through Add, which would put creation defaults in place
            // of the copied values. The key is the reference name, even if the source used another
            // key.
            copy->addElement(std::move(c), s->strReferenceName);
        }
        return copy;
    });
}

std::shared_ptr<clsComponent> colComponents::ChangeComponentKeyName(int32_t lngKeyIdx, std::string_view strNewName) {
    return renameElement(lngKeyIdx, strNewName, [&](clsComponent& c) {
        // Both collections are fetched before anything is edited, so an absent one raises its
        // error while the pins, the attribute and the name are still unchanged.
        auto& pins = mdlModel::objectRef(c.colSubtypePins(), "colSubtypePins");
        auto& attributes = mdlModel::objectRef(c.colAttributes(), "colAttributes");
        for (const auto& pin : pins)
            if (isUntestedFamily(pin->strFamily)) replaceReferenceField(pin->strSubtype, c.strReferenceName, strNewName);
        // An existing attribute keeps its entry and only gets a new value; a component that lacks
        // one receives it here.
        if (attributes.Exists("REFNAME"))
            attributes.Item("REFNAME")->strValue(std::string(strNewName));
        else
            attributes.Add("REFNAME", std::string(strNewName), "REFNAME");
        // Assigned last because the pin loop above still needs the old name to find its
        // references.
        c.strReferenceName = std::string(strNewName);
    });
}

/*
 * Creates pins from values, takes in existing pins and copies whole collections. Add and addPin
 * differ in ownership: Add makes a new object, while addPin stores the caller's, so later changes
 * to that pin are visible on both sides. CopySelf relies on Add for most values and sets the
 * remaining two itself.
 */
#include "model/colPins.h"

#include <utility>

#include "app/Assert.h"

namespace {
const compat::CollectionTags tags{.className = "colPins", .add = 319, .item = 320, .count = 321, .remove = 322,
                                  .newEnum = 323, .initialize = 324, .terminate = 325, .copySelf = 326};
// Kept apart from the tag table because addPin reports under its own member name while using Add's
// number, 319.
const std::string addPinText = compat::memberText("colPins", "addPin");
}  // namespace

colPins::colPins() : ModelCollection(tags) {}

void colPins::addPin(const std::shared_ptr<clsPin>& pin) {
    // The reference points into the pin, so no copy of the name is made; objectRef guards the
    // access against an empty pointer.
    const std::string& name = mdlModel::objectRef(pin, "pin").strName;
    Assert::check(!name.empty(), "colPins.addPin()");
    // Keeps an unnamed pin out of the collection even when the check before it returns.
    if (name.empty()) return;
    addExisting(pin, name, addPinText, tags.add);
}

std::shared_ptr<clsPin> colPins::Add(std::string strName, int32_t lngNumber, std::string strShape, double dblLength,
                                     double dblWidth, double dblOffset, double dblXLocation, double dblYLocation,
                                     int32_t intOrientation, double dblPadRotation, double dblPitch,
                                     std::string strFamily, std::string strSubtype, bool blnSMD,
                                     double dblPadXLocation, double dblPadYLocation, std::string strPadShape,
                                     double dblPadXSize, double dblPadYSize, int32_t intFOV, int32_t intResolution,
                                     std::string_view sKey) {
    auto p = std::make_shared<clsPin>();
    p->strName = std::move(strName);
    p->lngNumber = lngNumber;
    p->strShape = std::move(strShape);
    p->dblLength = dblLength;
    p->dblWidth = dblWidth;
    p->dblOffset = dblOffset;
    p->dblXLocation = dblXLocation;
    p->dblYLocation = dblYLocation;
    p->intOrientation = intOrientation;
    p->dblPadRotation = dblPadRotation;
    p->dblPitch = dblPitch;
    p->strFamily = std::move(strFamily);
    p->strSubtype = std::move(strSubtype);
    p->blnSMD = blnSMD;
    p->dblPadXLocation = dblPadXLocation;
    p->dblPadYLocation = dblPadYLocation;
    p->strPadShape = std::move(strPadShape);
    p->dblPadXSize = dblPadXSize;
    p->dblPadYSize = dblPadYSize;
    p->intFOV = intFOV;
    p->intResolution = intResolution;
    // Not a parameter of Add, so a caller who wants the exception sets it on the returned pin.
    p->blnFOVException = false;
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colPins> colPins::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colPins>();
        // Makes room for the known number of pins before the loop adds them.
        copy->reserve(items_.Count());
        for (const auto& s : items_) {
            // Many neighbouring arguments have the same type, so two swapped values, such as pad X
            // and pad Y size, would still compile. Keep the order in step with Add. The last
            // argument is the key and repeats the name.
            auto p = copy->Add(s->strName, s->lngNumber, s->strShape, s->dblLength, s->dblWidth, s->dblOffset,
                               s->dblXLocation, s->dblYLocation, s->intOrientation, s->dblPadRotation, s->dblPitch,
                               s->strFamily, s->strSubtype, s->blnSMD, s->dblPadXLocation, s->dblPadYLocation,
                               s->strPadShape, s->dblPadXSize, s->dblPadYSize, s->intFOV, s->intResolution,
                               s->strName);
            // Goes through the setter rather than a plain field because setting this orientation
            // also settles the NDF one; Add leaves both at 0.
            p->dblOCXOrientation(s->dblOCXOrientation());
            p->blnFOVException = s->blnFOVException;
        }
        return copy;
    });
}

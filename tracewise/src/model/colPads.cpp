/*
 * Fills the collection in two ways: Add creates a pad from values, while addPad takes in a pad
 * that already exists and shares it with the caller. CopySelf builds fresh pads through Add and
 * then sets the many fields Add has no parameter for, so the copy shares no pad with its source.
 */
#include "model/colPads.h"

#include <utility>

#include "app/Assert.h"
#include "model/colAttributes.h"

namespace {
const compat::CollectionTags tags{.className = "colPads", .add = 29, .item = 30, .count = 31, .remove = 32,
                                  .newEnum = 33, .initialize = 34, .terminate = 35, .copySelf = 36};
// Built once at start-up and reused by each addPad call.
const std::string addPadText = compat::memberText("colPads", "addPad");
}  // namespace

colPads::colPads() : ModelCollection(tags) {}

void colPads::addPad(const std::shared_ptr<clsPad>& pad) {
    // The name is a reference into the pad, not a copy, so it is valid only while the pad lives.
    // objectRef stands before the first access because the pointer may be empty.
    const std::string& name = mdlModel::objectRef(pad, "pad").strName;
    Assert::check(!name.empty(), "colPads.addPad()");
    // Needed in case the check returns: a pad without a name then stops here and does not reach
    // addExisting.
    if (name.empty()) return;
    // Passes Add's number, 29, so both ways of adding a pad share one tag.
    addExisting(pad, name, addPadText, tags.add);
}

std::shared_ptr<clsPad> colPads::Add(std::string strName, int32_t intGeometrynumber, float sglRotation,
                                     float sglXLocation, float sglYLocation, std::string strShape, float sglXSize,
                                     float sglYSize, float sglDrillSize, std::string_view sKey) {
    auto p = std::make_shared<clsPad>();
    p->strName = std::move(strName);
    p->intGeometrynumber = intGeometrynumber;
    p->sglRotation = sglRotation;
    p->sglXLocation = sglXLocation;
    p->sglYLocation = sglYLocation;
    p->strShape = std::move(strShape);
    p->sglXSize = sglXSize;
    p->sglYSize = sglYSize;
    p->sglDrillSize = sglDrillSize;
    // A new pad starts on neither side; the caller sets the flags after Add, as CopySelf does.
    p->blnTop = false;
    p->blnBottom = false;
    p->colAttributes(std::make_shared<::colAttributes>());
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colPads> colPads::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colPads>();
        // The final size is known, so room is made once before the loop.
        copy->reserve(items_.Count());
        for (const auto& s : items_) {
            auto p = copy->Add(s->strName, s->intGeometrynumber, s->sglRotation, s->sglXLocation, s->sglYLocation,
                               s->strShape, s->sglXSize, s->sglYSize, s->sglDrillSize, s->strName);
            // From here on come the fields outside Add's parameter list. The two side flags among
            // them must follow Add, which has just set them to false. A new clsPad field needs a
            // line here.
            p->strInsertedSurface = s->strInsertedSurface;
            p->lngNumber = s->lngNumber;
            p->blnSMD = s->blnSMD;
            p->blnTop = s->blnTop;
            p->blnBottom = s->blnBottom;
            p->intDefaultPinOrientation = s->intDefaultPinOrientation;
            p->strDefaultPinShape = s->strDefaultPinShape;
            p->dblDefaultPinPitch = s->dblDefaultPinPitch;
            p->dblXRelativeToLandPatternCentroid = s->dblXRelativeToLandPatternCentroid;
            p->dblYRelativeToLandPatternCentroid = s->dblYRelativeToLandPatternCentroid;
            p->strXGroup = s->strXGroup;
            p->strYGroup = s->strYGroup;
            p->dblHomePadSizeX = s->dblHomePadSizeX;
            p->dblClosestPadSizeX = s->dblClosestPadSizeX;
            p->dblHomePadSizeY = s->dblHomePadSizeY;
            p->dblClosestPadSizeY = s->dblClosestPadSizeY;
            p->strClosestPadShape = s->strClosestPadShape;
            p->dblClosestPadPitchX = s->dblClosestPadPitchX;
            p->dblClosestPadPitchY = s->dblClosestPadPitchY;
            p->strDefaultFamily = s->strDefaultFamily;
            p->lngDataPosition = s->lngDataPosition;
            // The copied attributes take the place of the empty collection from Add, which stays
            // when the source has none.
            if (s->colAttributes()) p->colAttributes(s->colAttributes()->CopySelf());
        }
        return copy;
    });
}

// The Panel element with its board instances and its algorithm-slice tree.

#include <string>

#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlXMLValues.h"

namespace {
using namespace mdlXMLValues;
using mdlModel::objectRef;
}  // namespace

// Fills in a panel that the project already holds and makes it the parent for board instances and
// slice families. It clears board state too, so elements inside the panel do not meet a board read
// earlier.
void clsXMLProject::readPanel(const Attributes& a) {
    clearPanelState();
    clearBoardState();
    // 1.-3.
    blnInBoard = false;
    step("geometry_number", [&] { strCurrentPanelKey = strictAttribute(a, "geometry_number"); });
    if (!strCurrentPanelKey.empty())
        step("panel", [&] { panel_ = objectRef(project_->colPanels(), "colPanels").Item(strCurrentPanelKey); });
    // Also stops the method for an empty key, since the lookup above is then skipped.
    if (!needParent(panel_.get(), "panel")) return;
    clsPanel& p = *panel_;
    // 4.-11. The split line is drawn again later, at a new position.
    stepInteger32(a, "array_count", p.lngArrayCount);
    stepOffset(a, "splitYpos", p.dblYSplit);  // -1: not split
    p.lngSplitDataPosition = 0;
    stepFlag(a, "surfacemap_before_aligning", p.blnSurfaceMapBeforeAligning);
    // Kept as text, while IPD_DirtyAlignment below is turned into a flag. Both are optional, and
    // an absent one still overwrites the field.
    p.IPD_DirtyFlipped = std::string(getAttributeOrEmpty(a, "IPD_DirtyFlipped"));
    p.IPD_DirtyAlignment = mdlXMLValues::readFlag(getAttributeOrEmpty(a, "IPD_DirtyAlignment"));
    // An absent or empty rotation leaves intNDFRotation as it is, unlike the optional attributes
    // around it; "90" sets it to 90.
    if (const std::string_view rotation = getAttributeOrEmpty(a, "ndf_panel_rotation"); !rotation.empty())
        step("ndf_panel_rotation", [&] { p.intNDFRotation = mdlXMLValues::readInteger16(rotation); });
    p.blnNDFDualPanel = mdlXMLValues::readFlag(getAttributeOrEmpty(a, "ndfdualpanel"));
}

// Updates an instance that the panel already holds, found by name. The values are gathered first
// and written together after the lookup, so an unknown name changes nothing.
void clsXMLProject::readBoardInstance(const Attributes& a) {
    if (!needParent(panel_.get(), "panel")) return;
    // 1.
    std::string name, pipSensor;
    step("name", [&] { name = strictAttribute(a, "name"); });
    step("pip_sensor", [&] { pipSensor = strictAttribute(a, "pip_sensor"); });
    const std::string rtf(getAttributeOrEmpty(a, "rtf_hash_directories"));
    // Files without it hold tested instances only.
    const std::string_view tested = getAttributeOrEmpty(a, "tested");
    // 2.-4.
    step("board instance", [&] {
        const auto instance = objectRef(panel_->colBoardInstances(), "colBoardInstances").Item(name);
        instance->strPipSensor = pipSensor;
        instance->strRTFHashDirectories = rtf;
        // Missing or empty text counts as tested; otherwise the flag in the file decides.
        instance->blnTested = tested.empty() || mdlXMLValues::readFlag(tested);
    });
}

// Starts the slice tree of family, subtype, slice and algorithm name. Each level adds itself to
// the one kept by the level above, so the elements must arrive in that order.
void clsXMLProject::readAlgSliceFamily(const Attributes& a) {
    clearSliceState();
    if (!needParent(panel_.get(), "panel")) return;
    // 1.-3. A family that is not added takes its subtypes with it.
    step("keyword", [&] { strCurrentSliceFamilyKey = strictAttribute(a, "keyword"); });
    if (strCurrentSliceFamilyKey.empty()) {
        // Called with null on purpose, so that a missing keyword is treated like a missing parent.
        // The result is not needed, as the method returns anyway.
        needParent(nullptr, "keyword");
        return;
    }
    step("add family", [&] {
        // The family gets a new, empty subtype collection of its own, which readAlgSliceSubtype
        // fills. If Add fails, sliceFamily_ is not set and the subtypes are skipped.
        sliceFamily_ = objectRef(panel_->colAlgSliceFamilies(), "colAlgSliceFamilies")
                           .Add(strictAttribute(a, "name"), strCurrentSliceFamilyKey,
                                mdlXMLValues::readInteger32(strictAttribute(a, "max_slices")),
                                std::make_shared<colAlgSliceSubtypes>(), strCurrentSliceFamilyKey);
    });
}

void clsXMLProject::readAlgSliceSubtype(const Attributes& a) {
    // The slice level is cleared together with the subtype level. Otherwise, after a subtype that
    // failed, algorithm names could still be added to the last slice of the subtype before it.
    strCurrentSliceSubtypeKey.clear();
    strCurrentSliceKey.clear();
    sliceSubtype_.reset();
    slice_.reset();
    if (!needParent(sliceFamily_.get(), "slice family")) return;
    step("keyword", [&] { strCurrentSliceSubtypeKey = strictAttribute(a, "keyword"); });
    if (strCurrentSliceSubtypeKey.empty()) {
        needParent(nullptr, "keyword");
        return;
    }
    step("add subtype", [&] {
        sliceSubtype_ = objectRef(sliceFamily_->colAlgSliceSubtypes(), "colAlgSliceSubtypes")
                            .Add(strictAttribute(a, "name"), strCurrentSliceSubtypeKey,
                                 mdlXMLValues::readInteger32(strictAttribute(a, "pad_slice")),
                                 mdlXMLValues::readFlag(strictAttribute(a, "exclusive_pin_view")),
                                 mdlXMLValues::readFlag(strictAttribute(a, "single_pin_view")),
                                 std::make_shared<colAlgSliceSlices>(), strCurrentSliceSubtypeKey);
    });
}

// Adds a slice to the current subtype. The keyword must be present, yet it only goes into
// strCurrentSliceKey; the slice itself is stored under a key made from its position.
void clsXMLProject::readAlgSliceSlice(const Attributes& a) {
    strCurrentSliceKey.clear();
    slice_.reset();
    if (!needParent(sliceSubtype_.get(), "slice subtype")) return;
    step("keyword", [&] { strCurrentSliceKey = strictAttribute(a, "keyword"); });
    if (strCurrentSliceKey.empty()) {
        needParent(nullptr, "keyword");
        return;
    }
    step("add slice", [&] {
        // Keyed by position, whatever keyword the file gives: a file written with the
        // keys an import left after taking out empty slices (SLICE1, SLICE3) reads whole.
        colAlgSliceSlices& slices = objectRef(sliceSubtype_->colAlgSliceSlices(), "colAlgSliceSlices");
        // For a file with SLICE1 and SLICE3 the counts are 0 and 1, so the slices are stored as
        // SLICE1 and SLICE2.
        const std::string key = "SLICE" + std::to_string(slices.Count() + 1);
        slice_ = slices.Add(strictAttribute(a, "name"), key, std::make_shared<colAlgSliceAlgNames>(), key);
    });
}

// Lowest level of the slice tree: adds an algorithm to the current slice, keyed by its name. A
// missing keyword or value fails inside the step, and the algorithm is left out.
void clsXMLProject::readAlgSliceAlgName(const Attributes& a) {
    if (!needParent(slice_.get(), "slice")) return;
    std::string name;
    step("name", [&] { name = strictAttribute(a, "name"); });
    step("add algorithm", [&] {
        objectRef(slice_->colAlgSliceAlgNames(), "colAlgSliceAlgNames")
            .Add(name, strictAttribute(a, "keyword"), strictAttribute(a, "value"), name);
    });
}

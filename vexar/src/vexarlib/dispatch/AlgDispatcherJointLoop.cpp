/*
 * Inspects one view on the calling processor, slice by slice: it waits for each image, runs the
 * selected subviews on it and then releases the image or holds it for later. Within a subview the
 * algorithms listed for the slice are called with message 16 once, with 17 for each joint and with
 * 18 once. Joint geometry is built on the first slice that needs it and reused until the last, so
 * slices must come in ascending order. The joint context and its tables are kept per processor and
 * are reset at the start of a view.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sysframe/CxObj.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/dispatch/AlgDispatcherState.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/base/EngineLog.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/PostProcessorDispatcher.h"

namespace algdisp {
namespace {

// Passing this count only raises a message; the per-view tables are sized from the view's own
// subview count.
constexpr int32_t reportedSubviewLimit = 512;

// An image that outlives its slice because its keepMark is set. The slice number also decides how
// it is given back.
struct HeldImage {
    t_FBRec* image;
    int32_t slice;  // -1: a scratch image
};

// One view processor's joint context and the per-view tables behind it.
struct ProcessorState {
    JointContext context{};
    std::vector<std::vector<t_LocationRecord>> geometry;  // per subview of the view
    std::vector<std::vector<PadCentre>> padCentres;       // beside geometry
    // Nonzero once a subview's geometry has been filled in for the current view; it drops back to
    // 0 when the geometry is freed on the last slice.
    std::vector<uint8_t> built;
    std::vector<HeldImage> held;
};

// The index is not checked here, so callers must pass 0 or 1; InspectView and jointContext test
// the number first. The states are static, which keeps the address of each context fixed.
ProcessorState& processorState(int32_t p) {
    static ProcessorState states[2];
    return states[p];
}

// Puts the context back to having no current joint. The joint walks below start from this state,
// so a walk that skipped it would go on from where the last one stopped.
void clearJoint(JointContext& c) {
    c.cadRecord = nullptr;
    c.location = nullptr;
    c.jointNumber = -1;
    c.cadIndex = -1;
}

// Scratch images were allocated here and are freed; slice images belong to the view's supply and
// go back by view and slice number.
void handBack(int32_t view, const HeldImage& h) {
    if (h.slice < 0)
        FreeFrameBuffer(h.image);
    else
        ReleaseImage(view, h.slice);
}

// The subview's joints go into the collection under one hold.
void recordJointNumbers(JointContext& c) {
    // Kept per thread so that its capacity is reused from one subview to the next; the clear drops
    // the previous subview's joints.
    thread_local std::vector<JointResultsCollection::JointMapping> joints;
    joints.clear();
    clearJoint(c);
    c.message = 19;
    while (SetNextJoint(&c) >= 0) {
        const JointListRecord& r = *c.cadRecord;
        // The index is made relative to the view: cadIndex 3 in a subview whose viewRelFirstJoint
        // is 40 is recorded as 43.
        joints.push_back({r.sortedJointNumber, r.componentNumber, r.pinNumber,
                          c.cadIndex + c.subview->viewRelFirstJoint, r.componentPinCount, c.viewNumber});
    }
    JointResultsCollection::getInstance()->mapJoints(joints);
}

// Runs the slice's algorithms in list order for one message. An entry that cannot be run is
// reported and passed over, and the rest still run.
void RunSubviewAlgorithms(JointContext& c, int32_t message) {
    EngineServices* engine = engineServices();
    c.message = message;
    // An algorithm's state stays up until the next one's replaces it; it is
    // cleared before anything else the loop does and after the last one.
    bool stateSet = false;
    auto clearState = [&] {
        if (stateSet) SYS_DiagStateCurAlg(c.processor, 0, 0);
        stateSet = false;
    };
    for (int32_t k = 0; k < c.algorithmCount; ++k) {
        const int32_t f = c.algorithms[k].family, a = c.algorithms[k].algorithm;
        t_AlgFamHeader* h = family(f);
        // A family with no slots at all is let through here, so that the later test can name the
        // algorithm in its warning.
        if (f > 127 || (h && a >= slotCount(h) && slotCount(h) > 0)) {
            clearState();
            reportOutside(f, a);
            continue;
        }
        if (!h) {
            clearState();
            SYS_WarningError((std::string("Attempt to run a joint family not in this engine : ") + GetAlgFamilyName(f) + "\n")
                                 .c_str());
            continue;
        }
        t_AlgDescriptor* d = descriptor(f, a);
        if (slotCount(h) == 0 || !d) {
            clearState();
            SYS_WarningError((std::string("Attempt to run an algorithm not in this engine : ") + GetAlgFamilyName(f) + "_" +
                              GetAlgorithmName(f, a) + "\n")
                                 .c_str());
            continue;
        }
        // An algorithm that is switched off is skipped without any message.
        if (d->flags & t_AlgDescriptor::flagOff) {
            clearState();
            continue;
        }
        // The context must name the algorithm before the banner and the entry are called;
        // SendAlgDiagBanner looks up its descriptor from these two fields.
        c.family = static_cast<uint8_t>(f);
        c.algorithm = static_cast<uint8_t>(a);
        SYS_DiagStateCurAlg(c.processor, f, a);
        stateSet = true;
        // Counted on message 16 only, adding all the subview's joints at once; counting on 17 as
        // well would add the full number again for each joint.
        if (message == 16 && engine && engine->getRslts()) engine->getRslts()->IncAlgOcc(d, c.subview->jointCount);
        if (message == 17) SendAlgDiagBanner(&c);
        // A subview at 45 degrees gets the turned copy, while one at 90 gets the original image
        // and the angle in c.angle.
        t_FBRec* image = (c.subview->angle % 90 != 0 && c.rotatedImage) ? c.rotatedImage : c.image;
        if (d->entry) d->entry(&c, image, c.angle, static_cast<uint32_t>(message));
    }
    clearState();
}

// False when a rotated subview's frame cannot be had: its joints are then not inspected.
bool PrepareViewImage(JointContext& c, const SubviewRecord& sv, int32_t index) {
    c.rotatedImage = nullptr;
    // Multiples of 90 need no resampled copy: 90, 180 and 270 leave the image as it is and pass
    // the angle on. Other angles are turned into a scratch frame.
    if (sv.angle % 90 != 0) {
        t_FBRec* rotated = AllocateFrameBuffer(c.imageWidth, c.imageHeight);
        if (!rotated) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "No frame for the rotated subview %d (%d degrees) of view %d; its joints are not inspected.\n",
                          static_cast<int>(index), static_cast<int>(sv.angle), static_cast<int>(c.viewNumber));
            SYS_CriticalError(text);
            return false;
        }
        // Zeroed first so that pixels the turn does not write read as 0, not as leftover memory.
        std::fill(rotated->pixels, rotated->pixels + static_cast<std::size_t>(rotated->width) * rotated->height, 0.0f);
        // The border takes in the whole image with inclusive ends, so a width of 1024 gives 1023.
        t_PrimBorderData whole{0, 1,
                               t_BorderRegion{0, 0, 0, static_cast<int16_t>(c.imageWidth - 1),
                                              static_cast<int16_t>(c.imageHeight - 1)},
                               t_BorderRegion{}};
        RotateFrameBuffer_B(c.image, &whole, static_cast<float>(sv.angle), rotated);
        c.rotatedImage = rotated;
        // The turn is already in the pixels, so the algorithms must not apply it a second time.
        c.angle = 0;
    } else {
        c.angle = sv.angle;
    }
    if (c.diagFlags & t_AlgDescriptor::diagnosticBits) {
        ClearGraphics();
        FGDisplayFB(c.rotatedImage ? c.rotatedImage : c.image);
    }
    return true;
}

// A subview that runs no algorithm on any slice inspects none of its joints: the run says so
// once, and each joint is marked not inspected with that cause.
void TellNoAlgorithm(const JointContext& c, const SubviewRecord& sv, int32_t index, int32_t sliceCount) {
    for (int32_t s = 0; s < sliceCount; ++s) {
        const SliceAlgRecord* algs = GetSliceAlgsPtr(&sv, s);
        if (algs && algs->algorithmCount > 0) return;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "Subview %d of view %d runs no algorithm on any of its %d slices; its %d joints are not inspected.\n",
                  static_cast<int>(index), static_cast<int>(c.viewNumber), static_cast<int>(sliceCount),
                  static_cast<int>(sv.jointCount));
    SYS_CriticalError(text);
    // The recorded cause is the message without its final newline.
    const std::string cause(text, std::strlen(text) - 1);
    // Steps from one joint's first record to the next: with 24 records for 12 joints, joint 5
    // starts at record 10. It is at least 1, so the walk always advances.
    const int32_t perJoint = std::max(1, sv.jointCount > 0 ? sv.jointRecordCount / sv.jointCount : 1);
    JointResultsCollection* results = JointResultsCollection::getInstance();
    for (int32_t j = 0; j < sv.jointCount; ++j)
        if (const JointListRecord* joint = GetJointPtr(nullptr, &sv, j * perJoint))
            results->markNotInspected(joint->sortedJointNumber, cause);
}

// Runs one subview on one slice. Every way out passes through freeGeometry, so the tables are
// released on the last slice even if that slice has no algorithm or no frame.
void ProcessSubview(ProcessorState& ps, int32_t slice, int32_t sliceCount, int32_t index) {
    JointContext& c = ps.context;
    const SubviewRecord& sv = c.subviewTable[index];
    auto& geometry = ps.geometry[static_cast<std::size_t>(index)];
    auto& padCentres = ps.padCentres[static_cast<std::size_t>(index)];
    auto freeGeometry = [&] {
        if (slice == sliceCount - 1) {
            // Swapping with an empty vector gives the memory back, whereas clear would keep the
            // capacity.
            std::vector<t_LocationRecord>().swap(geometry);
            std::vector<PadCentre>().swap(padCentres);
            ps.built[static_cast<std::size_t>(index)] = 0;
        }
    };
    // The tables are sized and the check for missing algorithms is made once per view, even when
    // this slice itself has nothing to run.
    if (slice == 0) {
        geometry.assign(static_cast<std::size_t>(std::max(sv.jointCount, 0)), t_LocationRecord{});
        padCentres.assign(geometry.size(), PadCentre{});
        ps.built[static_cast<std::size_t>(index)] = 0;
        TellNoAlgorithm(c, sv, index, sliceCount);
    }
    const SliceAlgRecord* algs = GetSliceAlgsPtr(&sv, slice);
    if (!algs || algs->algorithmCount <= 0) {
        freeGeometry();
        return;
    }
    if (!PrepareViewImage(c, sv, index)) {
        freeGeometry();
        return;
    }
    // Everything the algorithms read about the subview is set before the first call. The pointers
    // lead into this subview's tables and hold only until freeGeometry empties them.
    c.subview = &sv;
    c.slice = algs;
    c.viewRelSubview = index;
    c.firstAbsoluteJoint = sv.firstJointRecord;
    c.firstCadRecord = GetJointPtr(nullptr, &sv, 0);
    c.firstLocation = geometry.empty() ? nullptr : geometry.data();
    c.firstPadCentre = padCentres.size() == geometry.size() && !padCentres.empty() ? padCentres.data() : nullptr;
    c.algorithms = GetAlgorithmPtr(algs);
    c.algorithmCount = c.algorithms ? algs->algorithmCount : 0;
    // Built on the first slice that runs something, which need not be slice 0: with algorithms on
    // slices 1 and 2 only, slice 1 builds and slice 2 reuses the result.
    if (!(slice > 0 && ps.built[static_cast<std::size_t>(index)])) {
        BuildSubviewGeometry(c, sv, c.firstLocation, c.imageWidth, c.imageHeight, c.image->xOffsetNm,
                             c.image->yOffsetNm, compensationAngle(), padCentres.data());
        ps.built[static_cast<std::size_t>(index)] = 1;
    }
    recordJointNumbers(c);
    clearJoint(c);
    // Message 16 goes out with no current joint. The walk that follows then makes each joint
    // current before sending 17.
    RunSubviewAlgorithms(c, 16);
    clearJoint(c);
    for (;;) {
        c.message = 19;
        if (SetNextJoint(&c) < 0) break;
        RunSubviewAlgorithms(c, 17);
    }
    RunSubviewAlgorithms(c, 18);
    clearJoint(c);
    c.message = 19;
    // Stepping to the first joint gives the post-processors a current joint and, by its result,
    // keeps them from running for a subview without joints.
    if (SetNextJoint(&c) >= 0) PostProcessorDispatcher::getInstance()->runReadyAlgorithms();
    if (c.rotatedImage) {
        // An algorithm may have marked the turned copy to be kept. It then moves to the held list
        // as a scratch image, and the context lets go of it either way.
        if (c.rotatedImage->keepMark == 0)
            FreeFrameBuffer(c.rotatedImage);
        else
            ps.held.push_back({c.rotatedImage, -1});
        c.rotatedImage = nullptr;
    }
    freeGeometry();
}

}  // namespace

JointContext* jointContext(int32_t processor) {
    return processor == 0 || processor == 1 ? &processorState(processor).context : nullptr;
}

// Tells whether the operator's selection covers a subview; -1 in a selector matches anything. Kind
// 1 compares type and subtype, so selectorA 5 with selectorB -1 takes every subtype of type 5.
bool subviewSelected(const Selection& s, const SubviewRecord& sv) {
    switch (s.kind) {
        case 1:
            return s.selectorA == -1 ||
                   (s.selectorA == sv.jointType && (s.selectorB == -1 || s.selectorB == sv.subtype));
        case 2: {
            if (s.selectorA == -1) return true;
            const JointListRecord* first = GetJointPtr(nullptr, &sv, 0);
            // Only the first joint's component is compared, whereas kind 3 looks through all
            // joints of the subview.
            return first && sv.jointRecordCount > 0 && first->componentNumber == s.selectorA;
        }
        case 3: {
            if (s.selectorA == -1) return true;
            const JointListRecord* first = GetJointPtr(nullptr, &sv, 0);
            if (!first || sv.jointCount <= 0) return false;
            const int32_t k = std::max(1, sv.jointRecordCount / sv.jointCount);
            for (int32_t j = 0; j < sv.jointCount; ++j) {
                const JointListRecord& r = first[j * k];
                if (r.componentNumber == s.selectorA && (s.selectorB == -1 || s.selectorB == r.sortedJointNumber))
                    return true;
            }
            return false;
        }
        // Nothing is selected, yet InspectView still waits for each image and releases it.
        case 6:
            return false;
        default:
            return true;
    }
}

// Two switches apply: the context's flags gate the whole call, and the descriptor's own flags gate
// the text banner.
void SendAlgDiagBanner(JointContext* c) {
    if (!c || !(c->diagFlags & t_AlgDescriptor::diagnosticBits)) return;
    const t_AlgDescriptor* d = descriptor(c->family, c->algorithm);
    EngineServices* engine = engineServices();
    if (!d || !engine) return;
    engine->SendUIAlgDiagDetail(c->family, c->algorithm, c->viewNumber,
                                c->cadRecord ? c->cadRecord->sortedJointNumber : -1, 0);
    if (d->flags & t_AlgDescriptor::diagnosticBits) {
        std::string text = std::string("--------------------- ") + GetAlgFamilyName(c->family) + " " +
                           GetAlgorithmName(c->family, c->algorithm) + " ---------------------\n";
        // Keeps the line to 80 characters with its newline: a longer one is cut to 79 and ended
        // again.
        if (text.size() > 80) text = text.substr(0, 79) + "\n";
        AlgWriteText(text.c_str());
    }
}

// Returns 0 when all slices were run or the processor number is invalid, and -1 when the view is
// unknown or an image did not come.
int32_t InspectView(int32_t view) {
    const int32_t p = SYS_ProcId();
    if (p != 0 && p != 1) {
        engineCxObj()->Report(4, 0, "WARNING: Invalid Processor Id = %d\n", static_cast<int>(p));
        return 0;
    }
    EngineServices* engine = engineServices();
    ProcessorState& ps = processorState(p);
    JointContext& c = ps.context;
    c = JointContext{};
    clearJoint(c);
    // Copied once, so the whole view is run under one selection even if the shared one changes
    // meanwhile.
    const Selection sel = selection();
    c.processor = p;
    c.diagFlags = sel.flags;
    c.view = GetViewPtr(view);
    if (!c.view) return -1;
    c.viewNumber = view;
    c.subviewTable = GetSubviewPtr(view, 0);
    c.sliceHeights = GetSliceHeightsPtr(view, 0);
    c.solderSource = GetSolderCalInfo(c.view->solderIndex);
    c.fovWidthMils = GetFovMils(c.view->fovIndex);
    const int32_t subviews = std::max(c.view->subviewCount, 0);
    const int32_t slices = std::max(c.view->sliceCount, 0);
    // Without a field size there is no pixel scale. The slices are still waited for and released,
    // but no subview is run.
    const bool fovKnown = c.fovWidthMils > 0.0f;
    if (!fovKnown) {
        char text[160];
        std::snprintf(text, sizeof text, "Field of view size of view %d is 0; its subviews are not inspected.\n",
                      static_cast<int>(view));
        SYS_CriticalError(text);
    }
    ps.geometry.assign(static_cast<std::size_t>(subviews), {});
    ps.padCentres.assign(static_cast<std::size_t>(subviews), {});
    ps.built.assign(static_cast<std::size_t>(subviews), 0);
    ps.held.clear();
    // While images are being collected every slice is held until WriteImageCollection has run.
    const bool collecting = engine && engine->getPlrImg() && engine->getPlrImg()->numDefJointsCapture > 0;
    bool lost = false;
    for (int32_t s = 0; s < slices; ++s) {
        c.viewRelSlice = s;
        c.z = c.sliceHeights ? c.sliceHeights + s : nullptr;
        t_FBRec* image = WaitForImage(view, s);
        if (!image) {
            lost = true;
            break;
        }
        // All slices take the first one's offsets, because the geometry is built once and must fit
        // each of them.
        if (s == 0) {
            c.firstXOffsetNm = image->xOffsetNm;
            c.firstYOffsetNm = image->yOffsetNm;
        } else {
            image->xOffsetNm = c.firstXOffsetNm;
            image->yOffsetNm = c.firstYOffsetNm;
        }
        c.image = image;
        c.imageWidth = image->width;
        c.imageHeight = image->height;
        const int32_t frameWidth = FBXSize(p);
        // A field 800 mils wide over 1000 pixels gives 0.8.
        c.milsPerPixel = fovKnown && frameWidth > 0 ? c.fovWidthMils / static_cast<float>(frameWidth) : 0.0f;
        // Cleared before the algorithms run, so a mark found afterwards was set during this slice.
        image->keepMark = 0;
        if (c.diagFlags & t_AlgDescriptor::diagnosticBits) {
            ClearGraphics();
            FGDisplayFB(image);
        }
        if (subviews > reportedSubviewLimit) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "Too many subviews (%d) in this view!\nMax allowed is %d.\nPlease contact support.",
                          static_cast<int>(subviews), static_cast<int>(reportedSubviewLimit));
            SYS_CriticalError(text);
        }
        if (fovKnown && c.subviewTable)
            for (int32_t i = 0; i < subviews; ++i)
                if (subviewSelected(sel, c.subviewTable[i])) ProcessSubview(ps, s, slices, i);
        if (image->keepMark || collecting) {
            image->keepMark = 1;
            ps.held.push_back({image, s});
        } else {
            ReleaseImage(view, s);
        }
        // Marks may have been cleared on images held from earlier slices. Those are handed back
        // and the rest close up in order: of slices 0, 1 and 2 with 1 cleared, 2 moves into the
        // second place and the tail is erased.
        auto keep = ps.held.begin();
        for (auto it = ps.held.begin(); it != ps.held.end(); ++it) {
            if (it->image->keepMark == 0)
                handBack(view, *it);
            else
                *keep++ = *it;
        }
        ps.held.erase(keep, ps.held.end());
    }
    // Also reached when an image was lost. The algorithms hear message 14 and the collection is
    // written while the held images still exist; only then are they handed back, whatever their
    // marks.
    ProcessADMsg(14, nullptr);
    if (engine && engine->getPlrImg()) engine->getPlrImg()->WriteImageCollection();
    for (const HeldImage& h : ps.held) handBack(view, h);
    ps.held.clear();
    ps.geometry.clear();
    ps.padCentres.clear();
    ps.built.clear();
    return lost ? -1 : 0;
}

}  // namespace algdisp

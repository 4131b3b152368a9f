// clsProject: the land-pattern analysis over every land pattern of a board. A
// land pattern that a later board holds too (boards that place the same land
// patterns) keeps its result for that board: the later board's land pattern
// takes it when what the analysis reads of it is the same, bit for bit.
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "project/mdlCadImport.h"
#include "project/mdlPackageLandPattern.h"
#include "shell/main/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// What the analysis reads of a pad, with the fields it may leave as they are.
struct PadInput {
    float x, y, xSize, ySize, drill;
    bool smd;
    std::string shape;
    double pitchX, pitchY, sizeX, sizeY, pinPitch;
    std::string closestShape;

    explicit PadInput(const clsPad& p)
        : x(p.sglXLocation), y(p.sglYLocation), xSize(p.sglXSize), ySize(p.sglYSize), drill(p.sglDrillSize),
          smd(p.blnSMD), shape(p.strShape), pitchX(p.dblClosestPadPitchX), pitchY(p.dblClosestPadPitchY),
          sizeX(p.dblClosestPadSizeX), sizeY(p.dblClosestPadSizeY), pinPitch(p.dblDefaultPinPitch),
          closestShape(p.strClosestPadShape) {}
    bool sameAs(const clsPad& p) const {
        return sameBits(x, p.sglXLocation) && sameBits(y, p.sglYLocation) && sameBits(xSize, p.sglXSize) &&
               sameBits(ySize, p.sglYSize) && sameBits(drill, p.sglDrillSize) && smd == p.blnSMD &&
               shape == p.strShape && sameBits(pitchX, p.dblClosestPadPitchX) &&
               sameBits(pitchY, p.dblClosestPadPitchY) && sameBits(sizeX, p.dblClosestPadSizeX) &&
               sameBits(sizeY, p.dblClosestPadSizeY) && sameBits(pinPitch, p.dblDefaultPinPitch) &&
               closestShape == p.strClosestPadShape;
    }
};

// What the analysis writes of a pad.
struct PadResult {
    double xRelative, yRelative;
    std::string defaultPinShape, xGroup, yGroup;
    int32_t orientation;
    double pitchX, pitchY;
    std::string closestShape;
    double sizeX, sizeY, pinPitch;
    std::string family;

    explicit PadResult(const clsPad& p)
        : xRelative(p.dblXRelativeToLandPatternCentroid), yRelative(p.dblYRelativeToLandPatternCentroid),
          defaultPinShape(p.strDefaultPinShape), xGroup(p.strXGroup), yGroup(p.strYGroup),
          orientation(p.intDefaultPinOrientation), pitchX(p.dblClosestPadPitchX), pitchY(p.dblClosestPadPitchY),
          closestShape(p.strClosestPadShape), sizeX(p.dblClosestPadSizeX), sizeY(p.dblClosestPadSizeY),
          pinPitch(p.dblDefaultPinPitch), family(p.strDefaultFamily) {}
    void giveTo(clsPad& p) const {
        p.dblXRelativeToLandPatternCentroid = xRelative;
        p.dblYRelativeToLandPatternCentroid = yRelative;
        p.strDefaultPinShape = defaultPinShape;
        p.strXGroup = xGroup;
        p.strYGroup = yGroup;
        p.intDefaultPinOrientation = orientation;
        p.dblClosestPadPitchX = pitchX;
        p.dblClosestPadPitchY = pitchY;
        p.strClosestPadShape = closestShape;
        p.dblClosestPadSizeX = sizeX;
        p.dblClosestPadSizeY = sizeY;
        p.dblDefaultPinPitch = pinPitch;
        p.strDefaultFamily = family;
    }
};

// One land pattern's analysis as read and as written, under the page units of that time.
struct SharedAnalysis {
    double oneMil = 0, fineLimit = 0;
    bool iz = false;
    bool smdIn = false;  // read only when there is no pad
    std::vector<PadInput> in;
    std::vector<PadResult> out;
    double xCentroid = 0, yCentroid = 0;
    bool smd = false;
    std::string family;
};

bool namedIz(const clsLandPattern& lp) { return lp.strName.rfind("IZ_", 0) == 0; }

// The results kept for later boards of the one board walk, by geometry number.
std::unordered_map<int32_t, SharedAnalysis>& sharedAnalyses() {
    static std::unordered_map<int32_t, SharedAnalysis> analyses;
    return analyses;
}

// The pads of a land pattern in order.
std::vector<clsPad*> padsOf(const clsLandPattern& lp) {
    std::vector<clsPad*> pads;
    for (const auto& pad : mdlModel::objectRef(lp.colPads(), "colPads")) pads.push_back(&mdlModel::objectRef(pad, "clsPad"));
    return pads;
}

bool takeShared(const SharedAnalysis& a, clsLandPattern& lp, double oneMil, double fineLimit) {
    if (!sameBits(a.oneMil, oneMil) || !sameBits(a.fineLimit, fineLimit) || a.iz != namedIz(lp)) return false;
    const std::vector<clsPad*> pads = padsOf(lp);
    if (pads.size() != a.in.size() || (pads.empty() && a.smdIn != lp.blnSMD)) return false;
    for (std::size_t i = 0; i < pads.size(); ++i)
        if (!a.in[i].sameAs(*pads[i])) return false;
    for (std::size_t i = 0; i < pads.size(); ++i) a.out[i].giveTo(*pads[i]);
    lp.dblXCentroid = a.xCentroid;
    lp.dblYCentroid = a.yCentroid;
    lp.blnSMD = a.smd;
    lp.strDefaultFamily = a.family;
    return true;
}

// The analysis of one land pattern; `keep` records it for a later board.
void analyse(clsLandPattern& lp, bool keep, double oneMil, double fineLimit) {
    if (!keep) {
        mdlPackage::analyseLandPattern(lp);
        return;
    }
    SharedAnalysis a;
    a.oneMil = oneMil;
    a.fineLimit = fineLimit;
    a.iz = namedIz(lp);
    a.smdIn = lp.blnSMD;
    const std::vector<clsPad*> pads = padsOf(lp);
    a.in.reserve(pads.size());
    for (const clsPad* pad : pads) a.in.emplace_back(*pad);
    mdlPackage::analyseLandPattern(lp);
    a.out.reserve(pads.size());
    for (const clsPad* pad : pads) a.out.emplace_back(*pad);
    a.xCentroid = lp.dblXCentroid;
    a.yCentroid = lp.dblYCentroid;
    a.smd = lp.blnSMD;
    a.family = lp.strDefaultFamily;
    sharedAnalyses()[lp.intGeometrynumber] = std::move(a);
}

}  // namespace

void clsProject::GetLandPatternsPadDefaultPitchOrientationFamily(clsBoard& objBoard) {
    compat::trap("clsProject:GetLandPatternsPadDefaultPitchOrientationFamily ", 72, [&] {
        const colLandPatterns& landPatterns = mdlModel::objectRef(objBoard.colLandPatterns(), "colLandPatterns");
        frmPlexoraProgressBar& form = mdlCadImport::progress();
        form.ProgressBar.setMin(0);
        form.ProgressBar.setMax(static_cast<float>(landPatterns.Count()) + 1);
        form.lblMessage.setCaption("Calculating default pin pitch and orientation values for Board: " +
                                   objBoard.strName + "...");
        form.ProgressBar.setValue(0);
        form.ProgressBar.setVisible(true);
        ui::pumpEvents();

        // The boards after this one in the project, which may hold the same land patterns.
        std::vector<const colLandPatterns*> later;
        bool first = true, after = false;
        if (colBoards_) {
            for (const auto& board : *colBoards_) {
                if (after && board && board->colLandPatterns()) later.push_back(board->colLandPatterns().get());
                if (board.get() == &objBoard) after = true;
                if (!after) first = false;
            }
        }
        auto& shared = sharedAnalyses();
        if (first || !after) shared.clear();  // the first board starts the walk's results afresh
        const double oneMil = mdlFormatData::milsToPageUnits(1), fineLimit = mdlFormatData::milsToPageUnits(51);

        for (const auto& landPattern : landPatterns) {
            clsLandPattern& lp = mdlModel::objectRef(landPattern, "clsLandPattern");
            try {
                const auto known = shared.find(lp.intGeometrynumber);
                if (known == shared.end() || !takeShared(known->second, lp, oneMil, fineLimit)) {
                    bool keep = false;
                    if (!later.empty()) {
                        const std::string key = std::to_string(lp.intGeometrynumber);
                        for (const colLandPatterns* other : later) keep = keep || other->Exists(key);
                    }
                    analyse(lp, keep, oneMil, fineLimit);
                }
            } catch (const compat::Error& e) {
                throw mdlCadImport::namingItem(e, "board " + mdlCadImport::quoted(objBoard.strName) +
                                                      ", land pattern " + mdlCadImport::quoted(lp.strName));
            }
            form.ProgressBar.setValue(form.ProgressBar.value() + 1);
        }
        if (later.empty()) shared.clear();
    });
}

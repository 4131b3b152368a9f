/*
 * Turns a whole project into indented plain text, one value per line, so that two projects can be
 * compared as strings. The tables pair a field's name with a function that reads it, and the
 * text() overloads turn the value into characters. Dump walks from the project down through its
 * collections, printing a record's own fields before its children and indenting by a shared depth
 * counter. Collections keep their own order, so a changed order shows as a difference. A field
 * that is in no table does not appear, and a difference in it goes unseen.
 */
#include "ProjectDump.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "compat/DateTime.h"
#include "compat/Variant.h"
#include "model/clsAlgSliceAlgName.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsExlusionPin.h"
#include "model/clsFiducial.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPadStack.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtype.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsSubtypePin.h"
#include "model/clsSurfaceMap.h"
#include "model/clsSurfaceMapPoint.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/clsViews.h"
#include "model/clsXRayPoint.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/colViews.h"
#include "model/colXRayPoints.h"

namespace {

// The quotes keep an empty string visible and set the string "5" apart from the number 5.
std::string text(const std::string& v) { return "\"" + v + "\""; }
// 17 significant digits tell any two different finite doubles apart, so equal text means equal
// value: 0.1 prints as 0.10000000000000001. The longest result, with sign, point and a three-digit
// exponent, is 24 characters and fits the buffer.
std::string text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
// Nine digits do the same for a float: 0.1f prints as 0.100000001. Without this overload it would
// go to the double version and print as 0.10000000149011612, digits a float does not hold. The
// cast to double is exact.
std::string text(float v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
// Smaller integers such as int16_t are promoted to int and land here. A 64-bit integer would match
// several overloads equally well and not compile, so a field of that type needs an overload of its
// own.
std::string text(int32_t v) { return std::to_string(v); }
// A plain const char* would choose this overload, since pointer to bool is a built-in conversion
// and beats the one to std::string. Pass a std::string for text.
std::string text(bool v) { return v ? "True" : "False"; }
std::string text(const compat::DateTime& v) { return compat::englishDateTimeText(v); }

// A table for one record type: label and reader in the order they are printed. Changing the order
// of entries changes the dump. The labels are string literals, so the bare pointers stay valid.
template <class T>
using Fields = std::vector<std::pair<const char*, std::function<std::string(const T&)>>>;

// For a data member. F(clsBoard, strName) becomes the label "strName" and a function returning
// text(r.strName), so the label follows the member's spelling, and its declared type, not its
// prefix, picks the text() overload.
#define F(T, f) {#f, [](const T& r) { return text(r.f); }}
// The same for a value behind a getter that can be called on a const record. The label leaves out
// the parentheses, so in the dump such a value looks just like a data member.
#define G(T, f) {#f, [](const T& r) { return text(r.f()); }}

// Holds only the project's direct values; project() prints its collections and dictXout. Like the
// other tables it is built at run time when the program starts, so a dump made by the initializer
// of a global in another source file could find it still empty.
const Fields<clsProject> kProject = {
    F(clsProject, strName), F(clsProject, strMachineSeries), F(clsProject, strModel),
    F(clsProject, strSolderThicknessTable), F(clsProject, dblPanelThickness), F(clsProject, intTrailingEdgeDetection),
    F(clsProject, intMiddleRailOption), F(clsProject, intDefectAnalyzer), F(clsProject, intHeedscanOn),
    F(clsProject, intSurfaceMapAlignmentViews), F(clsProject, intStageSpeed), F(clsProject, strDescription),
    F(clsProject, strProgrammerName), F(clsProject, strCustomer), F(clsProject, strCustomerContact),
    F(clsProject, strCustomerPhone), F(clsProject, strOriginalCADFormat), F(clsProject, dtmLastAccessed),
    F(clsProject, strAccessedBy), F(clsProject, strVXFile), F(clsProject, blnOriginOn),
    F(clsProject, intCurrentPanelGeometryNumber), F(clsProject, intUnitsOfMeasurement), F(clsProject, intDecimalPlaces),
    F(clsProject, strDefaultProjectSaveDirectory), F(clsProject, strCurrentBoard), F(clsProject, intEmptyGeometryNumber),
    F(clsProject, intWidthIndex), F(clsProject, intPinOrientationMarkerGeometryNumber),
    F(clsProject, intPackagePinTopLayerNumber), F(clsProject, intPackagePinBottomLayerNumber),
    F(clsProject, intPackagePinOutlineTopLayerNumber), F(clsProject, intPackagePinOutlineBottomLayerNumber),
    F(clsProject, intPadPitchTopLayerNumber), F(clsProject, intPadPitchBottomLayerNumber),
    F(clsProject, intInspectionZoneTopLayerNumber), F(clsProject, intInspectionZoneBottomLayerNumber),
    F(clsProject, intSurfaceMapGridTopLayerNumber), F(clsProject, intSurfaceMapGridBottomLayerNumber),
    F(clsProject, intSurfaceMapPointTopLayerNumber), F(clsProject, intSurfaceMapPointBottomLayerNumber),
    F(clsProject, intSurfaceMapMeshBottomLayerNumber), F(clsProject, intSurfaceMapMeshTopLayerNumber),
    F(clsProject, intFOVGroupsLayerNumber), F(clsProject, intBoardThicknessFOVLayerNumber),
    F(clsProject, intSurfaceMapPointGeometryNumber), F(clsProject, blnWorkByPinName),
    F(clsProject, strDefaultThresholdFile), F(clsProject, strNDFPanelName), F(clsProject, strNDFSplitPanelName),
    F(clsProject, blnBoardsTreatedAsOne), F(clsProject, strLastPanelExport), F(clsProject, strCurrentState),
    F(clsProject, blnSampling), F(clsProject, intSamplingPercentage), F(clsProject, blnAcceptIllegalIdentifiers),
    F(clsProject, IPD_DirtyOrigModel), F(clsProject, intStateStartNewProject), F(clsProject, intStateSetProjectOptions),
    F(clsProject, intStatePanelization), F(clsProject, intStateExportCompileData),
    F(clsProject, intStatePanelOptionalProcesses), F(clsProject, intStateOptSetFOV),
    F(clsProject, intStateOptAlgsliceEditor), F(clsProject, intStateOptExplodePanel),
    F(clsProject, IPD_DirtyOrigThreshFile), F(clsProject, blnContainsDividedBoard), F(clsProject, IPD_DirtyOrigSeries),
};
// Direct values only: board() adds the collections and the thickness points after them.
const Fields<clsBoard> kBoard = {
    F(clsBoard, intGeometrynumber), F(clsBoard, lngFilePosition), F(clsBoard, strName), F(clsBoard, intFileNumber),
    F(clsBoard, intType), F(clsBoard, dblXExtent), F(clsBoard, dblYExtent), F(clsBoard, intStateAssignPackages),
    F(clsBoard, intStateSubtypeComponents), F(clsBoard, intStateSelectAlignmentPoints),
    F(clsBoard, intStateSelectSurfaceMapPoints), F(clsBoard, intStateBoardOptProcs), F(clsBoard, intStateOptEditComps),
    F(clsBoard, intStateOptEditCameraFile), F(clsBoard, intStateOptCompTestStat), F(clsBoard, intStateBoardThickness),
    F(clsBoard, intStateOptSetInspection), F(clsBoard, intTopContrast), F(clsBoard, intTopIntegrations),
    F(clsBoard, intBottomContrast), F(clsBoard, intBottomIntegrations), F(clsBoard, blnSubtypeBySurface),
    F(clsBoard, blnSurfaceMapBeforeAligning), F(clsBoard, blnCompletedSubtypeBySide),
};
// A component's attributes and subtype pins are not here; board() prints them below these fields.
const Fields<clsComponent> kComponent = {
    F(clsComponent, strReferenceName), F(clsComponent, intGeometrynumber), F(clsComponent, lngDataPosition),
    F(clsComponent, lngAttributeArrayIndex), F(clsComponent, strLandPatternName), F(clsComponent, sglX),
    F(clsComponent, sglY), F(clsComponent, sglRotation), F(clsComponent, strSurface), F(clsComponent, blnSMD),
    F(clsComponent, strFamily), F(clsComponent, blnLocked), F(clsComponent, strPackageName),
    F(clsComponent, lngPackageDataPosition), F(clsComponent, blnUseBoardCamera), F(clsComponent, blnThisCameraForAllPins),
    F(clsComponent, intContrast), F(clsComponent, intIntegrations),
};
// The value is read through strValueAsStored(), so the dump shows what that getter returns.
const Fields<clsAttribute> kAttribute = {F(clsAttribute, strKeyword), G(clsAttribute, strValueAsStored)};
const Fields<clsSubtypePin> kSubtypePin = {
    F(clsSubtypePin, strName), F(clsSubtypePin, lngNumber), F(clsSubtypePin, strFamily), F(clsSubtypePin, strSubtype),
    F(clsSubtypePin, intContrast), F(clsSubtypePin, intIntegrations), F(clsSubtypePin, dblAbsXLoc),
    F(clsSubtypePin, dblAbsYLoc), F(clsSubtypePin, strSurface), F(clsSubtypePin, blnTop), F(clsSubtypePin, blnBottom),
};
const Fields<clsLandPattern> kLandPattern = {
    F(clsLandPattern, intGeometrynumber), F(clsLandPattern, strName), F(clsLandPattern, blnSMD),
    F(clsLandPattern, strDefaultFamily), F(clsLandPattern, dblXCentroid), F(clsLandPattern, dblYCentroid),
};
// A pad's attributes follow separately in board(). The table mixes single and double fields, and
// each is printed with the digits its declared type needs.
const Fields<clsPad> kPad = {
    F(clsPad, strName), F(clsPad, intGeometrynumber), F(clsPad, lngDataPosition), F(clsPad, lngNumber),
    F(clsPad, blnSMD), F(clsPad, sglRotation), F(clsPad, strInsertedSurface), F(clsPad, sglXLocation),
    F(clsPad, sglYLocation), F(clsPad, strShape), F(clsPad, sglXSize), F(clsPad, sglYSize), F(clsPad, sglDrillSize),
    F(clsPad, blnTop), F(clsPad, blnBottom), F(clsPad, intDefaultPinOrientation), F(clsPad, strDefaultPinShape),
    F(clsPad, dblDefaultPinPitch), F(clsPad, dblXRelativeToLandPatternCentroid),
    F(clsPad, dblYRelativeToLandPatternCentroid), F(clsPad, strXGroup), F(clsPad, strYGroup),
    F(clsPad, dblHomePadSizeX), F(clsPad, dblClosestPadSizeX), F(clsPad, dblHomePadSizeY),
    F(clsPad, dblClosestPadSizeY), F(clsPad, strClosestPadShape), F(clsPad, dblClosestPadPitchX),
    F(clsPad, dblClosestPadPitchY), F(clsPad, strDefaultFamily),
};
const Fields<clsPackageLibrary> kPackageLibrary = {
    F(clsPackageLibrary, strPackageName), F(clsPackageLibrary, strLandPatternName), F(clsPackageLibrary, strFamily)};
const Fields<clsFiducial> kFiducial = {
    F(clsFiducial, strReferenceName), F(clsFiducial, intMirror), F(clsFiducial, sglX), F(clsFiducial, sglY),
    F(clsFiducial, intGeometrynumber), F(clsFiducial, lngDataPosition), F(clsFiducial, dblDiameter),
};
const Fields<clsAlignmentGroup> kAlignmentGroup = {
    F(clsAlignmentGroup, dblXLoc), F(clsAlignmentGroup, dblYLoc), F(clsAlignmentGroup, dblFOV),
    F(clsAlignmentGroup, lngRectDataPosition), F(clsAlignmentGroup, intGeometrynumber),
};
const Fields<clsAlignmentPoint> kAlignmentPoint = {
    F(clsAlignmentPoint, strComponent), F(clsAlignmentPoint, strPin), F(clsAlignmentPoint, dblXLoc),
    F(clsAlignmentPoint, dblYLoc), F(clsAlignmentPoint, intGeometrynumber), F(clsAlignmentPoint, dblPitch),
    F(clsAlignmentPoint, dblXMin), F(clsAlignmentPoint, dblYMin), F(clsAlignmentPoint, dblXMax),
    F(clsAlignmentPoint, dblYMax), F(clsAlignmentPoint, intMirror), F(clsAlignmentPoint, lngDataPosition),
    F(clsAlignmentPoint, blnFiducial), F(clsAlignmentPoint, strBoardId), F(clsAlignmentPoint, lngPinNumber),
    F(clsAlignmentPoint, strBoardName), F(clsAlignmentPoint, sglAbsPadRotation),
};
const Fields<clsInspectionFamily> kInspectionFamily = {F(clsInspectionFamily, strName), F(clsInspectionFamily, lngCount)};
// dblLength is read as a member, while width, diameter and pitch come from getters, so for these
// three the dump shows what the getter returns.
const Fields<clsInspectionPackage> kInspectionPackage = {
    F(clsInspectionPackage, strName), F(clsInspectionPackage, intGeometrynumber),
    F(clsInspectionPackage, lngDataPosition), F(clsInspectionPackage, strShape), F(clsInspectionPackage, dblLength),
    G(clsInspectionPackage, dblWidth), G(clsInspectionPackage, dblDiameter), G(clsInspectionPackage, dblPitch),
    F(clsInspectionPackage, dblHoleSize), F(clsInspectionPackage, lngCount),
};
const Fields<clsInspectionZone> kInspectionZone = {
    F(clsInspectionZone, strName), F(clsInspectionZone, lngDataPosition), F(clsInspectionZone, strSurface),
    F(clsInspectionZone, dblXLocation), F(clsInspectionZone, dblYLocation), F(clsInspectionZone, intRotation),
    F(clsInspectionZone, strSubtype), F(clsInspectionZone, intContrast), F(clsInspectionZone, intIntegrations),
};
const Fields<clsSurfaceMap> kSurfaceMap = {
    F(clsSurfaceMap, strName), F(clsSurfaceMap, dblGridSpacing), F(clsSurfaceMap, intMinimumAngle),
    F(clsSurfaceMap, strPlacementAlgorithm),
};
const Fields<clsSurfaceMapPoint> kSurfaceMapPoint = {
    F(clsSurfaceMapPoint, strName), F(clsSurfaceMapPoint, intGeometrynumber), F(clsSurfaceMapPoint, dblXLocation),
    F(clsSurfaceMapPoint, dblYLocation), F(clsSurfaceMapPoint, strZone), F(clsSurfaceMapPoint, strType),
    F(clsSurfaceMapPoint, dblDeltaZ), F(clsSurfaceMapPoint, intPointNumber),
};
const Fields<clsXRayPoint> kXRayPoint = {
    F(clsXRayPoint, strKey), F(clsXRayPoint, intSide), F(clsXRayPoint, intFGI), F(clsXRayPoint, intFOV),
    F(clsXRayPoint, intFBWidth), F(clsXRayPoint, intTechnique), F(clsXRayPoint, intX1), F(clsXRayPoint, intY1),
    F(clsXRayPoint, intX2), F(clsXRayPoint, intY2),
};
const Fields<clsPadStack> kPadStack = {
    F(clsPadStack, intGeometrynumber), F(clsPadStack, strName), F(clsPadStack, strShape), F(clsPadStack, dblXSize),
    F(clsPadStack, dblYSize), F(clsPadStack, dblDrillSize), F(clsPadStack, blnTop), F(clsPadStack, blnBottom),
};
const Fields<clsExclusionZone> kExclusionZone = {
    F(clsExclusionZone, strReferenceName), F(clsExclusionZone, strZone), F(clsExclusionZone, strSurface)};
// One field is enough for a table: the record still goes through fields() and prints in the same
// form as the larger ones.
const Fields<clsExlusionPin> kExclusionPin = {F(clsExlusionPin, strPin)};
// A board has at most one such record, not a collection of them, so board() prints these two
// fields without a key line.
const Fields<clsBoardThicknessPoints> kThickness = {F(clsBoardThicknessPoints, intFOV),
                                                    F(clsBoardThicknessPoints, strTechnique)};
const Fields<clsBoardThicknessPointGroup> kThicknessGroup = {
    F(clsBoardThicknessPointGroup, strComponent), F(clsBoardThicknessPointGroup, strPins),
    F(clsBoardThicknessPointGroup, dblPitch), F(clsBoardThicknessPointGroup, dblDeltaZ),
    F(clsBoardThicknessPointGroup, intCameraSettings),
};
const Fields<clsBoardThicknessPin> kThicknessPin = {
    F(clsBoardThicknessPin, strComponent), F(clsBoardThicknessPin, strPin), F(clsBoardThicknessPin, dblX),
    F(clsBoardThicknessPin, dblY), F(clsBoardThicknessPin, dblXMin), F(clsBoardThicknessPin, dblYMin),
    F(clsBoardThicknessPin, dblXMax), F(clsBoardThicknessPin, dblYMax), F(clsBoardThicknessPin, lngPinNumber),
};
const Fields<clsPanel> kPanel = {
    F(clsPanel, blnNDFDualPanel), F(clsPanel, intGeometrynumber), F(clsPanel, lngFilePosition), F(clsPanel, strName),
    F(clsPanel, intFileNumber), F(clsPanel, intType), F(clsPanel, lngArrayCount), F(clsPanel, dblYSplit),
    F(clsPanel, lngSplitDataPosition), F(clsPanel, IPD_DirtyAlignment), F(clsPanel, blnSurfaceMapBeforeAligning),
    F(clsPanel, dblXExtent), F(clsPanel, dblYExtent), F(clsPanel, IPD_DirtyFlipped), F(clsPanel, intNDFRotation),
};
const Fields<clsBoardInstance> kBoardInstance = {
    F(clsBoardInstance, strReferenceName), F(clsBoardInstance, lngBoardId), F(clsBoardInstance, intGeometrynumber),
    F(clsBoardInstance, sglX), F(clsBoardInstance, sglY), F(clsBoardInstance, sglRotation),
    F(clsBoardInstance, intMirror), F(clsBoardInstance, strPipSensor), F(clsBoardInstance, strRTFHashDirectories),
    F(clsBoardInstance, blnTested),
};
const Fields<clsAlgSliceFamily> kSliceFamily = {F(clsAlgSliceFamily, strKeyword), F(clsAlgSliceFamily, strName),
                                                F(clsAlgSliceFamily, lngMaxSlices)};
const Fields<clsAlgSliceSubtype> kSliceSubtype = {
    F(clsAlgSliceSubtype, strKeyword), F(clsAlgSliceSubtype, strName), F(clsAlgSliceSubtype, lngPadSlice),
    F(clsAlgSliceSubtype, bPinsExcViews), F(clsAlgSliceSubtype, bPinsSingleView),
};
const Fields<clsAlgSliceSlice> kSlice = {F(clsAlgSliceSlice, strKeyword), F(clsAlgSliceSlice, strName)};
const Fields<clsAlgSliceAlgName> kSliceAlgName = {F(clsAlgSliceAlgName, strName), F(clsAlgSliceAlgName, strKeyword),
                                                  F(clsAlgSliceAlgName, strValue)};
const Fields<clsProcess> kProcess = {F(clsProcess, strProcess), F(clsProcess, strHelpHTMLFile)};
// The hex value and the three colour parts are each asked from their own getter, so a disagreement
// among them would show in the dump.
const Fields<clsColor> kColor = {F(clsColor, strProperty), G(clsColor, lngHexColor), G(clsColor, intRed),
                                 G(clsColor, intGreen), G(clsColor, intBlue)};
// intBodyLength and dblBodyLength are separate fields and both are listed, so a change in just one
// of them is seen.
const Fields<clsPackage> kPackage = {
    F(clsPackage, strName), F(clsPackage, intGeometrynumber), F(clsPackage, blnSMD), F(clsPackage, strFamily),
    F(clsPackage, intBodyLength), F(clsPackage, dblBodyLength), F(clsPackage, dblCentroid), F(clsPackage, blnSinglePin),
    F(clsPackage, strSourceLibrary), F(clsPackage, strStatus), F(clsPackage, dblXCentroid), F(clsPackage, dblYCentroid),
    F(clsPackage, dblPitchPadLength), F(clsPackage, dblPitchPadWidth), G(clsPackage, dblSinglePinPitch),
};
// Beside the stored intOrientation, two more orientations are printed as their getters return
// them.
const Fields<clsPin> kPin = {
    F(clsPin, strName), F(clsPin, lngNumber), F(clsPin, strShape), F(clsPin, dblLength), F(clsPin, dblWidth),
    F(clsPin, dblOffset), F(clsPin, dblXLocation), F(clsPin, dblYLocation), F(clsPin, intOrientation),
    G(clsPin, dblOCXOrientation), G(clsPin, dblNDFOrientation), F(clsPin, dblPadRotation), F(clsPin, dblPitch),
    F(clsPin, strFamily), F(clsPin, strSubtype), F(clsPin, blnSMD), F(clsPin, dblPadXLocation),
    F(clsPin, dblPadYLocation), F(clsPin, strPadShape), F(clsPin, dblPadXSize), F(clsPin, dblPadYSize),
    F(clsPin, intFOV), F(clsPin, intResolution), F(clsPin, blnFOVException),
};
// This and the other family tables hold little more than a name; the content sits in the nested
// collections that project() walks.
const Fields<clsSubtypeNameNumber> kSubtypeFamily = {F(clsSubtypeNameNumber, strFamilyName)};
const Fields<clsSubtype> kSubtype = {F(clsSubtype, strSubtypeName), F(clsSubtype, intSubtypeNumber)};
const Fields<clsThreshInitial> kInitialFamily = {F(clsThreshInitial, strFamilyName)};
const Fields<clsThreshInitialAlg> kInitialAlg = {F(clsThreshInitialAlg, strAlgName)};
const Fields<clsThreshold> kThreshold = {F(clsThreshold, strThreshName), F(clsThreshold, strThreshValue),
                                         F(clsThreshold, strThreshComment), F(clsThreshold, strTunedVal)};
const Fields<clsThreshTuned> kTunedFamily = {F(clsThreshTuned, strFamilyName)};
const Fields<clsThreshAlg> kTunedAlg = {F(clsThreshAlg, strAlgName)};
const Fields<clsThreshSubtype> kTunedSubtype = {F(clsThreshSubtype, strSubName), F(clsThreshSubtype, intNumber)};
const Fields<clsViews> kView = {F(clsViews, strName), F(clsViews, blnAttribVisible), F(clsViews, blnLeaveInPreState)};

#undef F
#undef G

// Collects the text of one dump. Nothing clears out or resets depth_, so each dump needs a new
// object.
class Dump {
public:
    // The finished text; it grows only through line(), which keeps indentation and line ends
    // uniform.
    std::string out;

    // Two spaces for each level: at depth 2 a line starts with four spaces. Each line ends in
    // "\n", the last one too.
    void line(const std::string& s) { out.append(static_cast<size_t>(depth_) * 2, ' ').append(s).append("\n"); }

    // Prints a record at the current depth and leaves the depth alone, so collections printed
    // after it line up with its fields. Record and table must have the same T, so a table of
    // another class does not compile.
    template <class T>
    void fields(const T& r, const Fields<T>& table) {
        // The name is made a std::string first, because two char pointers cannot be joined with
        // "+".
        for (const auto& [name, get] : table) line(std::string(name) + "=" + get(r));
    }

    // "name (count)" and each element under its key; "name absent" for a missing collection.
    template <class Col, class Each>
    void each(const std::string& name, const std::shared_ptr<Col>& c, Each&& element) {
        // A missing collection and an empty one give different lines, "absent" and "(0)", so a
        // dump tells them apart.
        if (!c) {
            line(name + " absent");
            return;
        }
        line(name + " (" + std::to_string(c->Count()) + ")");
        ++depth_;
        // Positions run from 1 to Count() inclusive. With one element under key C1 at depth 0, the
        // output is "colComponents (1)", then "[C1]" behind two spaces, then its fields behind
        // four.
        for (int32_t i = 1; i <= c->Count(); ++i) {
            line("[" + c->KeyAt(i) + "]");
            ++depth_;
            // The element is dereferenced without a check, so a collection must not hold a null
            // entry. The callback runs at the depth of the element's fields and must leave depth_
            // as it found it.
            element(*c->Item(i));
            --depth_;
        }
        --depth_;
    }

    // Shorthand for collections whose elements have no children to print. The lambda may capture
    // by reference because each() calls it before returning.
    template <class Col, class T>
    void records(const std::string& name, const std::shared_ptr<Col>& c, const Fields<T>& table) {
        each(name, c, [&](const T& r) { fields(r, table); });
    }

    // Prints a variant of unknown shape by calling itself for each entry of a dictionary or
    // collection. It ends only if no container holds itself, directly or further down.
    void variant(const std::string& name, const compat::Variant& v) {
        using T = compat::Variant::Type;
        if (v.type() == T::Dictionary) {
            line(name + " Dictionary");
            ++depth_;
            // Dictionary keys are printed bare and collection keys in brackets, so the two kinds
            // of entry differ even without their header lines.
            for (const auto& [k, e] : *v.toDictionary()) variant(k, e);
            --depth_;
        } else if (v.type() == T::Collection) {
            const auto c = v.toCollection();
            line(name + " Collection (" + std::to_string(c->Count()) + ")");
            ++depth_;
            // Entries are counted from 1, as in each().
            for (int32_t i = 1; i <= c->Count(); ++i) variant("[" + c->KeyAt(i) + "]", c->Item(i));
            --depth_;
        } else {
            // The value is always printed as quoted text, so the type name is what separates a
            // number 5 from a string "5".
            line(name + " " + v.typeName() + " " + text(v.toString()));
        }
    }

    // The null check comes before the pointer is wrapped in a variant, so a missing collection
    // prints the same "absent" line as in each(). A present one prints "Collection" before its
    // count, which each() does not.
    void variants(const std::string& name, const std::shared_ptr<compat::Collection>& c) {
        if (!c) {
            line(name + " absent");
            return;
        }
        variant(name, compat::Variant(c));
    }

    // Boards and panels hold the same type of collection, and both print it through here, so their
    // groups have the same form.
    void alignmentGroups(const std::shared_ptr<colAlignmentGroups>& c) {
        each("colAlignmentGroups", c, [&](const clsAlignmentGroup& g) {
            fields(g, kAlignmentGroup);
            records("colAlignmentPoints", g.colAlignmentPoints(), kAlignmentPoint);
        });
    }

    // The order of the calls is the order of the text, so moving one changes every board's dump.
    // Missing child collections need no check here, since each() and records() handle null.
    void board(const clsBoard& b) {
        fields(b, kBoard);
        each("colComponents", b.colComponents(), [&](const clsComponent& c) {
            fields(c, kComponent);
            records("colAttributes", c.colAttributes(), kAttribute);
            records("colSubtypePins", c.colSubtypePins(), kSubtypePin);
        });
        // Three levels deep: land pattern, pad, pad attributes. The package libraries belong to
        // the land pattern and so are printed after the pads, outside the inner lambda.
        each("colLandPatterns", b.colLandPatterns(), [&](const clsLandPattern& l) {
            fields(l, kLandPattern);
            each("colPads", l.colPads(), [&](const clsPad& p) {
                fields(p, kPad);
                records("colAttributes", p.colAttributes(), kAttribute);
            });
            records("colPackageLibraries", l.colPackageLibraries(), kPackageLibrary);
        });
        records("colFiducials", b.colFiducials(), kFiducial);
        alignmentGroups(b.colAlignmentGroups());
        // Zones hang under packages and packages under families, so each lambda prints its own
        // fields before going one level further down.
        each("colInspectionFamilies", b.colInspectionFamilies(), [&](const clsInspectionFamily& f) {
            fields(f, kInspectionFamily);
            each("colInspectionPackages", f.colInspectionPackages(), [&](const clsInspectionPackage& p) {
                fields(p, kInspectionPackage);
                records("colInspectionZones", p.colInspectionZones(), kInspectionZone);
            });
        });
        each("colSurfaceMaps", b.colSurfaceMaps(), [&](const clsSurfaceMap& m) {
            fields(m, kSurfaceMap);
            records("colSurfaceMapPoints", m.colSurfaceMapPoints(), kSurfaceMapPoint);
            records("colXRayPoints", m.colXRayPoints(), kXRayPoint);
        });
        records("colPadStacks", b.colPadStacks(), kPadStack);
        each("colExclusionZones", b.colExclusionZones(), [&](const clsExclusionZone& z) {
            fields(z, kExclusionZone);
            records("colExclusionPins", z.colExclusionPins(), kExclusionPin);
        });
        // A single object that may be missing. When it is there, its fields follow at the board's
        // own depth with no header; when it is not, the "absent" line takes their place. The const
        // reference also keeps the pointer alive if the getter returns it by value.
        if (const auto& t = b.clsBoardThicknessPoints()) {
            fields(*t, kThickness);
            // The group is taken by plain reference, unlike the other elements. That works because
            // each() passes on the element as the collection's pointer yields it.
            each("colBoardThicknessGroups", t->colBoardThicknessGroups(), [&](clsBoardThicknessPointGroup& g) {
                fields(g, kThicknessGroup);
                records("colBoardThicknessPins", g.colBoardThicknessPins(), kThicknessPin);
            });
        } else {
            line("clsBoardThicknessPoints absent");
        }
    }

    // Prints the panel's own values, then board instances, fiducials and alignment groups, then
    // the slice families.
    void panel(const clsPanel& p) {
        fields(p, kPanel);
        records("colBoardInstances", p.colBoardInstances(), kBoardInstance);
        records("colFiducials", p.colFiducials(), kFiducial);
        alignmentGroups(p.colAlignmentGroups());
        // Four collections inside one another, each adding two levels: one for the key line and
        // one for the fields. Panel fields are at depth 2, so those of a family are at 4, a
        // subtype at 6, a slice at 8 and an algorithm name at 10, which is 20 spaces.
        each("colAlgSliceFamilies", p.colAlgSliceFamilies(), [&](const clsAlgSliceFamily& f) {
            fields(f, kSliceFamily);
            each("colAlgSliceSubtypes", f.colAlgSliceSubtypes(), [&](const clsAlgSliceSubtype& s) {
                fields(s, kSliceSubtype);
                each("colAlgSliceSlices", s.colAlgSliceSlices(), [&](const clsAlgSliceSlice& slice) {
                    fields(slice, kSlice);
                    records("colAlgSliceAlgNames", slice.colAlgSliceAlgNames(), kSliceAlgName);
                });
            });
        });
    }

    // For dictionaries of plain values, one line per entry, such as "a" -> "b". Keys and values
    // both go through text(), so strings are quoted and V must be a type with an overload. Entries
    // come in the dictionary's own order.
    template <class V>
    void dictionary(const std::string& name, const std::shared_ptr<compat::OrderedDictionary<V>>& d) {
        if (!d) {
            line(name + " absent");
            return;
        }
        line(name + " (" + std::to_string(d->Count()) + ")");
        ++depth_;
        for (const auto& [k, v] : *d) line(text(k) + " -> " + text(v));
        --depth_;
    }

    // The root of the walk. The project's fields are printed at depth 0, followed by its top-level
    // collections, whose headers are at depth 0 as well.
    void project(const clsProject& p) {
        fields(p, kProject);
        // The lambda is needed because board() is a member function and has to be called on this
        // Dump. Its fields come out at depth 2.
        each("colBoards", p.colBoards(), [&](const clsBoard& b) { board(b); });
        each("colPanels", p.colPanels(), [&](const clsPanel& q) { panel(q); });
        each("colProcesses", p.colProcesses(), [&](const clsProcess& q) {
            fields(q, kProcess);
            records("colColors", q.colColors(), kColor);
        });
        // Packages belong to the project, not to a board, so they are printed here with their
        // pins.
        each("colPackages", p.colPackages(), [&](const clsPackage& k) {
            fields(k, kPackage);
            records("colPins", k.colPins(), kPin);
        });
        each("colSubtypeNameNumbers", p.colSubtypeNameNumbers(), [&](const clsSubtypeNameNumber& f) {
            fields(f, kSubtypeFamily);
            records("colSubtypes", f.colSubtypes(), kSubtype);
        });
        // Initial thresholds sit directly under an algorithm: family, algorithm, threshold.
        each("colThresholdsInitial", p.colThresholdsInitial(), [&](const clsThreshInitial& f) {
            fields(f, kInitialFamily);
            each("colThreshInitialAlgs", f.colThreshInitialAlgs(), [&](const clsThreshInitialAlg& a) {
                fields(a, kInitialAlg);
                records("colThresholds", a.colThresholds(), kThreshold);
            });
        });
        // Tuned thresholds have one level more, the subtype between algorithm and threshold. The
        // family's two dictionaries are printed before its algorithms, at the depth of the
        // family's fields.
        each("colThresholdsTuned", p.colThresholdsTuned(), [&](const clsThreshTuned& f) {
            fields(f, kTunedFamily);
            dictionary("dictSubtypeMap", f.dictSubtypeMap());
            dictionary("dictSubtypeList", f.dictSubtypeList());
            each("colThreshAlgs", f.colThreshAlgs(), [&](const clsThreshAlg& a) {
                fields(a, kTunedAlg);
                each("colThreshSubtypes", a.colThreshSubtypes(), [&](const clsThreshSubtype& s) {
                    fields(s, kTunedSubtype);
                    records("colThresholds", s.colThresholds(), kThreshold);
                });
            });
        });
        // These two are general collections of variants with no record class behind them, so no
        // table can describe them and each value is printed with its type.
        variants("colSolderThicknessTables", p.colSolderThicknessTables());
        variants("colFOVRules", p.colFOVRules());
        records("colViews", p.colViews(), kView);
        dictionary("dictXout", p.dictXout());
    }

private:
    // The current level. It is raised and lowered in pairs within each(), variant() and
    // dictionary(); a missing step down would shift every later line of the dump.
    int depth_ = 0;
};

}  // namespace

// Uses a new Dump, so the text starts empty and at depth 0 on every call, and two calls on an
// unchanged project can be compared directly.
std::string dumpProject(const clsProject& p) {
    Dump d;
    d.project(p);
    return d.out;
}

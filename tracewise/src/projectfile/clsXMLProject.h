#pragma once
// The SAX content handler that rebuilds the open project from its project file,
// over the model the CAD import has just built: Board, Component, LandPattern,
// Pad, Panel and BoardInstance elements find their objects by key and set the
// saved fields; Color elements change the colours the project holds; every
// other element creates what the CAD data lacks. Only startElement acts: it
// dispatches on the exact local name, and each numbered step of an element runs
// on its own, so a failing step is recorded and the next one runs.
//
//   auto handler = std::make_shared<clsXMLProject>();
//   saxxml::SaxReader reader;
//   reader.setContentHandler(handler);
//   reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
//   reader.parseFile(path);          // a damaged file raises, naming file and line
//   handler->failures();             // what was skipped, for the log and one message
//
// Each parent element clears its key and every key below it before it reads,
// and the children of a parent that was not found or not created are dropped as
// failures, so nothing attaches to an earlier, unrelated parent; the later steps
// of an element act only on the object that element added.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compat/Error.h"
#include "compat/Variant.h"
#include "projectfile/ProjectFileReadFailure.h"
#include "saxxml/ContentHandler.h"

class clsProject;
class clsBoard;
class clsComponent;
class clsLandPattern;
class clsExclusionZone;
class clsBoardThicknessPointGroup;
class clsAlignmentGroup;
class clsSurfaceMap;
class clsInspectionFamily;
class clsInspectionPackage;
class clsPanel;
class clsAlgSliceFamily;
class clsAlgSliceSubtype;
class clsAlgSliceSlice;
class clsProcess;
class clsPackage;

class clsXMLProject : public saxxml::ContentHandler {
public:
    // Reads into `project`, the open project unless another is given.
    explicit clsXMLProject(std::shared_ptr<clsProject> project = nullptr);

    void startElement(const std::string& namespaceUri, const std::string& localName, const std::string& qName,
                      const saxxml::Attributes& attributes) override;
    void documentLocator(const saxxml::Locator& locator) override;
    void endDocument() override;

    const std::vector<ProjectFileReadFailure>& failures() const { return failures_; }
    // Name of the first element with a failed step; empty when none failed.
    const std::string& firstFailedElement() const { return firstFailedElement_; }
    // "Error reading XML. The XML tag: " and that name and " does not contain
    // all attibutes." - the one message of a file, whatever the failures were;
    // empty when nothing failed.
    std::string readErrorMessage() const;

    // Reader state that names the parents of the elements still to come.
    bool blnReadErrorShown = false;
    bool blnInBoard = false;
    std::string strCurrentBoardKey;
    std::string strCurrentComponentKey;
    std::string strCurrentLandPatternKey;
    std::string strCurrentPanelKey;
    std::string strCurrentSurfaceMapName;
    std::string strCurrentInspFamilyName;
    std::string strCurrentInspPackageName;
    std::string strCurrentInspZoneName;
    int32_t intCurrentThicknessGroup = 0;
    std::string strCurrentSliceFamilyKey;
    std::string strCurrentSliceSubtypeKey;
    std::string strCurrentSliceKey;
    std::string strCurrentProcessName;
    std::string strCurrentPackageName;
    std::shared_ptr<compat::Dictionary> dictCurrentFOV;
    std::shared_ptr<compat::Dictionary> dictFOVRuleSet;
    std::shared_ptr<compat::Collection> colCurrentFOVGroups;
    std::string strCurrentSubtypeFamily;
    std::string strCurrentThreshFamily;
    std::string strCurrentThreshAlg;
    std::string strCurrentSubtypeMapKey;
    std::string strCurrentSubtypeMapValue;
    std::string strCurrentTunedSubtype;
    std::string strCurrentThreshName;
    std::string strCurrentThreshValue;
    std::string strCurrentThreshComment;
    std::string strCurrentTunedValue;

private:
    using Attributes = saxxml::Attributes;
    using Branch = void (clsXMLProject::*)(const Attributes&);

    // Runs one step; a failure is recorded and false returned.
    template <class F>
    bool step(std::string_view item, F&& fn);
    void fail(std::string_view item, std::string_view description);
    // Records that the element was dropped because `parent` is missing; false.
    bool needParent(const void* parent, std::string_view parentName);
    std::string_view getAttributeOrEmpty(const Attributes& a, std::string_view name) const;

    // One step per attribute, converted by its kind into `field`.
    void stepText(const Attributes& a, std::string_view name, std::string& field);
    void stepInteger16(const Attributes& a, std::string_view name, int32_t& field);
    void stepInteger32(const Attributes& a, std::string_view name, int32_t& field);
    void stepDecimal(const Attributes& a, std::string_view name, double& field);
    void stepFlag(const Attributes& a, std::string_view name, bool& field);
    // A `decimal` length (page units) from 0 to the largest the panel program's
    // readers take; one outside is a failure naming the value.
    void stepLength(const Attributes& a, std::string_view name, double& field);
    double readLength(std::string_view text, bool signedLength = false);
    // The same, either way from a centre (as far as a length in each direction).
    void stepOffset(const Attributes& a, std::string_view name, double& field);
    // The same of a strict attribute, for the steps that read several values at once.
    double strictLength(const Attributes& a, std::string_view name);
    double strictOffset(const Attributes& a, std::string_view name);
    // A `decimal` angle in degrees within the range of the CAD data's angles (a
    // Single, as the file writes it).
    static double strictAngle(const Attributes& a, std::string_view name);
    // A pin's NDF orientation in degrees, of those the NDF import reads back
    // (projectFileBounds::kLargestNdfOrientation either way).
    static double readNdfOrientation(std::string_view text);
    // A field of view of a rule line, of those fov_data.ndf takes.
    static int32_t readFov(std::string_view text);
    // True when the element carries the attribute, empty or not.
    static bool hasAttribute(const Attributes& a, std::string_view name);
    // A family the program names: one of the inspection families, "NO PACKAGE",
    // "NO TEST" or "NO LOAD" (any letter case), or none (empty); another is a
    // failure naming it.
    static const std::string& checkedFamily(const std::string& text);
    // An `integer` count, 0 or more, of a 32-bit field or a 16-bit one.
    static int32_t readCount(std::string_view text, bool sixteenBits = false);
    // A pin shape the export names ("Rectangle", "Round", "Square", "Circle",
    // "Oblong", in any letter case, as a package library may store it); another
    // is a failure naming it.
    static const std::string& checkedPinShape(const std::string& text);

    // Clearing of the keys below a parent element.
    void clearBoardState();
    void clearComponentState();
    void clearPanelState();
    void clearInspectionState();
    void clearSliceState();

    static const std::unordered_map<std::string_view, Branch>& dispatchTable();

    void readProjectElement(const Attributes& a);
    void readBoard(const Attributes& a);
    void readComponent(const Attributes& a);
    void readSubtypePin(const Attributes& a);
    void readLandPattern(const Attributes& a);
    void readPad(const Attributes& a);
    void readExclusionZone(const Attributes& a);
    void readExclusionPin(const Attributes& a);
    void readBoardThicknessPoint(const Attributes& a);
    void readBoardThicknessPointGroup(const Attributes& a);
    void readBoardThicknessPin(const Attributes& a);
    void readAlignmentGroup(const Attributes& a);
    void readAlignmentPoint(const Attributes& a);
    void readSurfaceMap(const Attributes& a);
    void readSurfaceMapPoint(const Attributes& a);
    void readInspectionFamily(const Attributes& a);
    void readInspectionPackage(const Attributes& a);
    void readInspectionZone(const Attributes& a);
    void readPanel(const Attributes& a);
    void readBoardInstance(const Attributes& a);
    void readAlgSliceFamily(const Attributes& a);
    void readAlgSliceSubtype(const Attributes& a);
    void readAlgSliceSlice(const Attributes& a);
    void readAlgSliceAlgName(const Attributes& a);
    void readProcess(const Attributes& a);
    void readColor(const Attributes& a);
    void readPackage(const Attributes& a);
    void readPin(const Attributes& a);
    void readSolderThicknessTable(const Attributes& a);
    void readFOVRules(const Attributes& a);
    void readFOVAttrib(const Attributes& a);
    void readFOVGroups(const Attributes& a);
    void readFOVLineItem(const Attributes& a);
    void readSubtypesDefined(const Attributes& a);
    void readSubtypeFamily(const Attributes& a);
    void readSubtype(const Attributes& a);
    void readThresholdInitial(const Attributes& a);
    void readInitialFamily(const Attributes& a);
    void readInitialAlgorithm(const Attributes& a);
    void readThreshAttribs(const Attributes& a);
    void readThresholdTuned(const Attributes& a);
    void readTunedFamily(const Attributes& a);
    void readTunedSubtypeMap(const Attributes& a);
    void readTunedAlgorithm(const Attributes& a);
    void readTunedSubtype(const Attributes& a);
    void readTunedThreshAttribs(const Attributes& a);

    std::shared_ptr<clsProject> project_;
    std::string_view lastName_;  // the table's name of the branch taken last
    Branch lastBranch_ = nullptr;
    const saxxml::Locator* locator_ = nullptr;
    std::string element_;
    std::vector<ProjectFileReadFailure> failures_;
    std::string firstFailedElement_;
    double largestLength_ = -1;  // in page units, asked of the viewer at the first length

    // The parents the keys name, found or created when their element was read.
    std::shared_ptr<clsBoard> board_;
    int32_t nextComponent_ = 0;    // position of the board's component found last, 0 before the first
    int32_t nextLandPattern_ = 0;  // the same for its land patterns
    std::shared_ptr<clsComponent> component_;
    std::shared_ptr<clsLandPattern> landPattern_;
    int32_t nextPad_ = 0;  // position of the land pattern's pad read last, 0 before its first
    std::shared_ptr<clsExclusionZone> exclusionZone_;
    std::shared_ptr<clsBoardThicknessPointGroup> thicknessGroup_;
    std::shared_ptr<clsAlignmentGroup> alignmentGroup_;
    std::shared_ptr<clsSurfaceMap> surfaceMap_;
    std::shared_ptr<clsInspectionFamily> inspFamily_;
    std::shared_ptr<clsInspectionPackage> inspPackage_;
    std::shared_ptr<clsPanel> panel_;
    std::shared_ptr<clsAlgSliceFamily> sliceFamily_;
    std::shared_ptr<clsAlgSliceSubtype> sliceSubtype_;
    std::shared_ptr<clsAlgSliceSlice> slice_;
    std::shared_ptr<clsProcess> process_;
    std::shared_ptr<clsPackage> package_;
};

template <class F>
bool clsXMLProject::step(std::string_view item, F&& fn) {
    try {
        fn();
        return true;
    } catch (const compat::Error& e) {
        fail(item, e.description);
    } catch (const std::exception& e) {
        fail(item, e.what());
    }
    return false;
}

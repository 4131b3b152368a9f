/*
 * Builds board.ndf for one side of the export board: heading lines, alignment pads, thickness
 * pads, component locations, inspection zones and, where due, a placeholder record. Components and
 * pads go through the side index, which yields the portions a component is split into, and only
 * what belongs to the side being written is printed. For components, side B mirrors x and reverses
 * the rotation. Pads that no portion holds do not stop the export; they are noted in the export
 * state, which the runs for both sides share.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/clsSplitPackageInfo.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;
using NdfText::appendField;

// Holds the board, the side's name and the side index by reference, so all three must outlive it;
// writeBoardNdf creates it and uses it up within one call.
class BoardFile {
public:
    BoardFile(const clsBoard& board, const std::string& sideName, bool sideA)
        : board_(board), sideName_(sideName), sideA_(sideA), index_(sideIndex()) {}

    // Prints the sections in the order they take in the file; the methods below get the print
    // function and do not see the file itself.
    void write(NdfOutputFile& file) {
        const auto print = [&](std::string_view line) { mdlCheckSum::printLine(file, line); };
        print(".BOARD_ID: " + sideName_);
        print(".UNIT: mils");
        print("#   X   Y   Board Thickness");
        print(dimensionsLine());
        print("#");
        alignmentLines(print);
        print("");
        thicknessLines(print);
        print("#");
        print("#COMPONENT LOCATION DATA LINES (Default referenced to package center)");
        print("#Reference Designator   XLoc   YLoc   rotation   Footprint ID");
        for (const auto& c : objectRef(board_.colComponents(), "colComponents")) {
            const clsComponent& component = objectRef(c, "clsComponent");
            forComponent(component, [&] { componentRecords(component, print); });
        }
        zoneRecords(print);
        // The placeholder comes last, after the real components and zones, and only when
        // sidePlaceholderDue asks for it on this side.
        if (sidePlaceholderDue(sideA_)) {
            print("");
            print("@" + std::string(placeholderReference(sideA_)) + " 20 20 0 CORVANE_FAKE_FIDUCIAL_LP");
        }
    }

private:
    using Print = std::function<void(std::string_view)>;

    // The extents are looked up by board name in the export's tables, while the thickness is the
    // project's and so the same for all its boards.
    std::string dimensionsLine() const {
        const NdfExportState& s = exportState();
        const auto extent = [&](const compat::OrderedDictionary<double>& table, const char* axis) {
            // Asking first turns a missing entry into an error that names the board and the axis.
            if (!table.Exists(board_.strName))
                throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeBoardNdf",
                                    "The board " + board_.strName + " has no " + axis + " extent in the export.");
            return table.Item(board_.strName);
        };
        std::string line = ".DIMENSIONS: ";
        appendField(line, toMils(extent(s.g_dictBoardXExtents, "X")));
        appendField(line, toMils(extent(s.g_dictBoardYExtents, "Y")));
        appendField(line, toMils(objectRef(gProject, "gProject").dblPanelThickness));
        return line;
    }

    // " " NDF name " " pin text for every portion of the named component on this
    // side that holds the pin and the component. False when no portion of the
    // component holds the pin on either side, so that no board.ndf can name it.
    bool appendPads(std::string& line, bool& any, const std::string& componentName, const std::string& pinName,
                    const std::string& pinText) const {
        // The result and "any" answer different questions. For a pin held only by a portion on
        // side B, the run for side A returns true but adds nothing and leaves "any" alone. "any"
        // is set but not cleared here, so a caller can collect several pads into one line.
        const colComponents& components = objectRef(board_.colComponents(), "colComponents");
        if (!components.Exists(componentName))
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeBoardNdf",
                                "The board " + board_.strName + " has no component " + componentName + ".");
        const clsComponent& component = objectRef(components.Item(componentName), "clsComponent");
        const clsSplitPackage* package = index_.splitPackage(component);
        // Without split records no portion can hold the pin, so the caller lists the point as left
        // out.
        if (!package) return false;
        bool held = false;
        for (const PortionMatch& m : index_.matches(*package, componentName)) {
            // The portion is tested for the pin before the side is, so "held" also counts portions
            // of the other side.
            if (!portionHoldsPin(m, pinName)) continue;
            held = true;
            const clsSubtypePin& pin = objectRef(
                objectRef(component.colSubtypePins(), "colSubtypePins").Item(pinName), "clsSubtypePin");
            // The side is decided by the pin's own letter, not by the component as a whole.
            if (!letterOnSide(sideLetter(pin, component), sideA_)) continue;
            line.append(" ").append(portionName(m)).append(" ").append(pinText);
            any = true;
        }
        return held;
    }

    // A point no board.ndf can name, told once for both sides.
    void leftOut(const std::string& group, const std::string& component, const std::string& pin) const {
        std::vector<std::string>& list = exportState().groupPointsLeftOut;
        // The text does not mention the side, so the run for the second side builds the same text
        // and finds it already in the list.
        const std::string text = "board " + board_.strName + ", " + group + ": " + component + " " + pin;
        if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
    }

    // Writes one line per alignment group that has a pad on this side.
    void alignmentLines(const Print& print) const {
        int32_t g = 0;
        for (const auto& group : objectRef(board_.colAlignmentGroups(), "colAlignmentGroups")) {
            // Groups are counted whether or not they are written, so a group keeps its number on
            // both sides. If group 2 has pads on side B only, side A writes 1 and 3.
            ++g;
            std::string line = ".Alignment_Pads: " + std::to_string(g) + " ";
            bool any = false;
            for (const auto& p : objectRef(objectRef(group, "clsAlignmentGroup").colAlignmentPoints(),
                                           "colAlignmentPoints")) {
                const clsAlignmentPoint& point = objectRef(p, "clsAlignmentPoint");
                NdfText::inRecord(
                    [&] { return "alignment group " + std::to_string(g) + ", point " + point.strComponent + " " +
                                 point.strPin; },
                    [&] {
                        if (!appendPads(line, any, point.strComponent, point.strPin, ndfPinName(point.strPin)))
                            leftOut("alignment group " + std::to_string(g), point.strComponent, point.strPin);
                    });
            }
            // A group without a pad on this side would leave only the keyword and number, so its
            // line is dropped.
            if (any) print(line);
        }
    }

    // The pitch of the group's package pin, in mils.
    double groupPitch(clsBoardThicknessPointGroup& group) const {
        // The group's component leads to its package, and the first measured pin's name to a pin
        // there, whose pitch stands for the whole group. Each lookup is checked first, so the
        // error names what is absent.
        const colComponents& components = objectRef(board_.colComponents(), "colComponents");
        if (!components.Exists(group.strComponent))
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeBoardNdf",
                                "The board " + board_.strName + " has no component " + group.strComponent + ".");
        const clsComponent& component = objectRef(components.Item(group.strComponent), "clsComponent");
        const colPackages& packages = objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages");
        if (!packages.Exists(component.strPackageName))
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeBoardNdf",
                                "The project has no package " + component.strPackageName + " of the component " +
                                    component.strReferenceName + ".");
        const colPins& pins = objectRef(packages.Item(component.strPackageName)->colPins(), "colPins");
        const colBoardThicknessPins& measured = objectRef(group.colBoardThicknessPins(), "colBoardThicknessPins");
        // The pins count from 1. thicknessLines asks for the pitch only after a pad was added, so
        // the group has at least one pin by then.
        const std::string pinName = measured.Count() > 0 ? measured.Item(1)->strPin : std::string();
        if (!pins.Exists(pinName))
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeBoardNdf",
                                "The package " + component.strPackageName + " has no pin " + pinName + ".");
        return toMils(pins.Item(pinName)->dblPitch);
    }

    // A board without thickness points gets no lines at all, which is not an error.
    void thicknessLines(const Print& print) const {
        const auto& points = board_.clsBoardThicknessPoints();
        if (!points) return;
        // Fields are separated by blanks, so a blank inside the technique would split it in two;
        // "A B" is written as "A_B". The change is made on a copy.
        std::string technique = points->strTechnique;
        for (char& ch : technique)
            if (ch == ' ') ch = '_';
        for (const auto& g : objectRef(points->colBoardThicknessGroups(), "colBoardThicknessGroups")) {
            clsBoardThicknessPointGroup& group = objectRef(g, "clsBoardThicknessPointGroup");
            NdfText::inRecord([&] { return "thickness group " + group.strComponent; }, [&] {
                // The pads end the line but are collected first, because they decide whether the
                // line is written at all.
                std::string pads;
                bool any = false;
                for (const auto& p : objectRef(group.colBoardThicknessPins(), "colBoardThicknessPins"))
                    if (!appendPads(pads, any, p->strComponent, p->strPin, std::to_string(p->lngPinNumber)))
                        leftOut("thickness group " + group.strComponent, p->strComponent, p->strPin);
                // Leaving before groupPitch also means that a group with no pad on this side
                // raises no error over its package or pitch.
                if (!any) return;
                std::string line = ".THICKNESS_PADS:";
                appendField(line, NdfText::round3(group.dblDeltaZ));
                line.append(" ").append(std::to_string(group.intCameraSettings));
                appendField(line, groupPitch(group));
                line.append(" ").append(std::to_string(points->intFOV));
                // The collected pads begin with a blank of their own, so two blanks stand between
                // the technique and the first pad.
                line.append(" ").append(technique).append(" ").append(pads);
                print(line);
            });
        }
    }

    // Writes a line for each portion of the component on this side. The portions share the
    // component's location; name, rotation and footprint are worked out per portion.
    void componentRecords(const clsComponent& component, const Print& print) const {
        for (const PortionMatch& m : index_.matches(component)) {
            if (!portionOnSide(index_, component, m, sideA_)) continue;
            std::string line = "@" + portionName(m);
            // Side B is seen from below, so x is measured from the opposite edge: with an extent
            // of 10 and x at 3, side B gets 7. y is the same on both sides.
            NdfText::appendLengthField(line, toMils(sideA_ ? component.sglX : board_.dblXExtent - component.sglX),
                                       "x location");
            NdfText::appendLengthField(line, toMils(component.sglY), "y location");
            line.append(" ").append(std::to_string(wholeDegrees(m, component)));
            line.append(" ").append(footprintId(m.portion, *m.landPattern));
            print(line);
        }
    }

    // The rotation written: the component's, turned by the portion's turn as
    // the pad lies on the board (the other way where the component lies
    // mirrored: its portion inspected from side B, unless its footprint is
    // mirrored); on side B seen from below; brought into 0 to 359 whole
    // degrees. A component's fraction of a degree is in its portion's turn, so
    // the sum is whole: its footprint carries the fraction.
    int32_t wholeDegrees(const PortionMatch& m, const clsComponent& component) const {
        // True when exactly one of the two holds: side B, or a mirrored footprint. A mirrored
        // footprint on side B cancels out and turns like a plain one on side A.
        const bool mirrored = !sideA_ != footprintMirrored(*m.ref);
        const auto turn = static_cast<float>(portionTurn(m.portion.info, *m.ref));
        const float remainder = mirrored ? -turn : turn;
        // With a rotation of 30 and a turn of 90, a footprint that is not mirrored gives 120 on
        // side A. On side B the turn counts as -90, so r is -60, then 360 + 60 = 420, which the
        // loop below brings to 60.
        float r = component.sglRotation + remainder;
        if (!sideA_) r = 360.0f - r;
        // This must come before the loops: taking 360 from an infinite value leaves it infinite,
        // and the first loop would not end.
        if (!std::isfinite(r))
            throw compat::Error(compat::err::Overflow, "mdlNDFWrite:writeBoardNdf",
                                "The rotation of the component is not a number.");
        // The loops test the rounded value, not r itself. 359.7 rounds to 360, so r becomes -0.3,
        // which rounds to 0; a test of r alone would let 360 through.
        const auto whole = [](float v) { return NdfText::nearestWhole(static_cast<double>(v)); };
        while (whole(r) >= 360) r -= 360.0f;
        while (whole(r) < 0) r += 360.0f;
        return static_cast<int32_t>(whole(r));
    }

    // Walks families, packages and zones, and writes the zones of this side in the same form as
    // components, with the package's name in the footprint's place.
    void zoneRecords(const Print& print) const {
        for (const auto& f : objectRef(board_.colInspectionFamilies(), "colInspectionFamilies"))
            for (const auto& p :
                 objectRef(objectRef(f, "clsInspectionFamily").colInspectionPackages(), "colInspectionPackages"))
                for (const auto& z :
                     objectRef(objectRef(p, "clsInspectionPackage").colInspectionZones(), "colInspectionZones")) {
                    clsInspectionZone& zone = objectRef(z, "clsInspectionZone");
                    if (!zoneOnSide(zone.strSurface, sideA_, ZoneCase::Exact)) continue;
                    // The reduced rotation is stored back in the zone, so the model changes here.
                    // The remainder keeps the sign in C++, hence the second step: -90 stays -90
                    // and then becomes 270, which side B writes as 90.
                    zone.intRotation %= 360;
                    if (zone.intRotation < 0) zone.intRotation += 360;
                    std::string line = "@" + zone.strName;
                    appendField(line, toMils(zone.dblXLocation));
                    appendField(line, toMils(zone.dblYLocation));
                    line.append(" ").append(std::to_string(sideA_ ? zone.intRotation : 360 - zone.intRotation));
                    line.append(" ").append(p->strName);
                    print(line);
                }
    }

    const clsBoard& board_;
    const std::string& sideName_;
    bool sideA_;
    const BoardSideIndex& index_;
};

}  // namespace

// The board and the side index are fetched before writeSideNdf is called; the lambda may hold
// boardFile by reference because it is used within that call.
void writeBoardNdf(const std::filesystem::path& folder, const std::string& sideName, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    BoardFile boardFile(board, sideName, sideA);
    writeSideNdf(folder, {"board.ndf", "boardNdf.header"}, [&](NdfOutputFile& file) { boardFile.write(file); });
}

}  // namespace mdlNDFWrite

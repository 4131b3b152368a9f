/*
 * Parses the changes file into a list through a SAX handler and replays that list against the
 * inserts in the viewer control. ChangeApplier runs in two steps: resolve() finds the block of
 * every Board entry without altering anything, then apply() walks the same list in file order. A
 * Board entry sets the geometry, side, right edge and insert list that the offsets and placements
 * after it work on, so the order of the entries carries meaning. Entries refused for their range
 * are gathered and shown in one box at the end, and pin locations are generated once, after the
 * last move.
 */
#include "lifecycle/mdlSaveLoadComponentChanges.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/clsXMLErrorHandler.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "app/mdlFormatDataLists.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Text.h"
#include "ndfcheck/NdfText.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "lifecycle/mdlSaveLoadViewerItems.h"
#include "projectfile/clsXMLComponentChanges.h"
#include "saxxml/SaxReader.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

using Kind = ComponentChange::Kind;

constexpr const char* kTitle = "Error in ComponentChanges.xml";

void interpretError(const std::string& cause) {
    ui::services().messageBox(std::string("Tracewise") +
                                  " could not correctly interpret changes made in Lookproof.\r\n"
                                  "Lookproof changes will be lost.\r\n\r\n"
                                  "To successfully incorporate these changes:\r\n"
                                  "\tComplete project development and export NDFs\r\n"
                                  "\tSave the project and make the changes in Lookproof\r\n"
                                  "\tRerun " +
                                  "Tracewise" + " and load the project again\r\n\r\n" + cause,
                              ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
    ui::pumpEvents();
}

void singleBoardRefusal() {
    ui::services().messageBox(std::string("Tracewise") +
                                  " has detected that this 'Test As Single Board' panel has been changed using "
                                  "Lookproof.\r\nLookproof changes will be lost.\r\n\r\n"
                                  "To apply Lookproof changes to a 'Test As Single Board' panel in " +
                                  "Tracewise" +
                                  ":\r\n"
                                  "\tRe-export NDFs using the 'Test as Single Board' option\r\n"
                                  "\tStart a new " +
                                  "Tracewise" +
                                  " project using the resulting NDFs\r\n"
                                  "\tExport NDFs from the new project\r\n"
                                  "\tSave the project and make the changes in Lookproof\r\n"
                                  "\tRe-run " +
                                  "Tracewise" + " and load the project again",
                              ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
    ui::pumpEvents();
}

// A position a board can hold: a length in page units whose mils an NDF file takes.
bool inModelRange(double v) {
    // The limit is held in mils while positions are in page units, so the value is converted back
    // before the comparison; infinities and NaN fail as well.
    const double mils = mdlFormatData::pageUnitsToMils(v);
    return std::isfinite(mils) && std::fabs(mils) <= NdfText::kLargestNumber;
}

// Fifteen significant digits without trailing zeros, so 12.5 is shown as 12.5 and not as
// 12.500000; the longest such text, with sign and exponent, fits the 32 bytes.
std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// A board's CAD block as the changes find it.
struct Block {
    // The file number is what showing and shifting take, the geometry number what measuring and
    // the insert calls take, so both are kept from the one lookup.
    int32_t file = 0;
    int16_t geometry = 0;
};

class ChangeApplier {
public:
    ChangeApplier(vxeditor::VxControl& vx, std::string file) : vx_(vx), file_(std::move(file)) {}

    // The blocks of every Board element; false (the user told) when one is not in the CAD data.
    bool resolve(const std::vector<ComponentChange>& changes) {
        // blocks_ receives one entry per Board change, in list order, and a board named twice gets
        // two entries; apply() depends on that pairing. Nothing in the viewer is altered here, so
        // a false result leaves the CAD data as it was.
        std::vector<int32_t> files;
        vx_.listFiles(files);  // 89
        for (const ComponentChange& c : changes) {
            if (c.kind != Kind::Board) continue;
            bool found = false;
            for (int32_t f : files) {
                ViewerFile file;
                if (!readViewerFile(vx_, f, file) || !compat::equalsIgnoreCase(file.strName, c.strBoardKey)) continue;
                std::vector<int32_t> inserts;
                // Only a negative result rules this file out, and the search then goes on to the
                // next file of the same name. The list itself is not kept, because selectBoard()
                // reads it again after a possible shift.
                if (vx_.listInsertsOfType(file.intGeometry, 3, inserts) < 0) continue;  // 56
                blocks_.push_back({f, file.intGeometry});
                found = true;
                break;
            }
            if (!found) {
                interpretError(file_ + ", line " + std::to_string(c.lngLine) + ", element Board: the board " +
                               c.strBoardKey + " of \"" + c.strBoardName + "\" is not in the CAD data");
                return false;
            }
        }
        return true;
    }

    // Applies the changes; an entry that would put a component where the model
    // cannot hold it is left out and listed in refused().
    void apply(const std::vector<ComponentChange>& changes) {
        // Advances only at Board entries: for Board, Offset, Board the two boards take blocks 0
        // and 1. The list must be the one resolve() accepted, otherwise the index runs past
        // blocks_ or picks another board's block.
        std::size_t nextBlock = 0;
        for (const ComponentChange& c : changes) {
            switch (c.kind) {
                case Kind::Board:
                    selectBoard(blocks_[nextBlock++], c);
                    break;
                case Kind::Offset:
                    offset(c);
                    break;
                case Kind::Component:
                    // Only remembers the name; the RevisedPlacement that follows carries
                    // coordinates but takes its component from here.
                    component_ = c.strRefDes;
                    break;
                case Kind::RevisedPlacement:
                    place(c);
                    break;
                case Kind::TestStatus:
                    // An entry without a status is passed over and does not count as a change. The
                    // others are stored under the current board's key and the reference
                    // designator, such as "B1|U5", and leave the viewer untouched.
                    if (!c.strStatus.empty()) {
                        g_dictTestStatusChanges.Add(boardKey_ + "|" + c.strRefDes, c.strStatus);
                        applied_ = true;
                    }
                    break;
                case Kind::OriginalPlacement:
                    break;
            }
        }
    }

    // Whether anything was changed.
    bool applied() const { return applied_; }
    // One line per entry left out: file, line, element, attribute and value.
    const std::vector<std::string>& refused() const { return refused_; }

private:
    void refuse(const ComponentChange& c, const char* element, const char* attribute, double value) {
        refused_.push_back(file_ + ", line " + std::to_string(c.lngLine) + ", element " + element + ", attribute " +
                           attribute + ": " + numberText(value));
    }

    void selectBoard(const Block& block, const ComponentChange& c) {
        boardKey_ = c.strBoardKey;
        // An entry without a side leaves the side set by an earlier board in force.
        if (!c.strSide.empty()) side_ = c.strSide;
        geometry_ = block.geometry;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        // Positions in the changes are taken relative to the block's lower left corner, so a block
        // lying more than 0.001 page units off the origin is shifted there first. With an extent
        // from 2 to 12 in x, the contents move by -2.
        if (mdlCalculateExtents::getGeometryExtents(geometry_, 16, minX, minY, maxX, maxY) &&
            (std::fabs(minX) > 0.001 || std::fabs(minY) > 0.001)) {
            vx_.setFileShown(block.file, true);                  // 119
            vx_.shiftFileContents(block.file, -minX, -minY);     // 163
            vx_.refreshBoxes();                                  // 169
            vx_.regenerate();                                    // 157
            // Measured again because the shift moved the right edge: in the example above maxX
            // falls from 12 to 10. With the old value every mirrored bottom-side placement would
            // land 2 too far right.
            mdlCalculateExtents::getGeometryExtents(geometry_, 16, minX, minY, maxX, maxY);
            vx_.setFileShown(block.file, false);                 // 119
            // The shift alone counts as a change, so the pin locations are generated even when no
            // later entry moves anything.
            applied_ = true;
        }
        rightEdge_ = maxX;
        inserts_.clear();
        vx_.listInsertsOfType(geometry_, 3, inserts_);  // 56
    }

    // The insert's place and name, and its side as "T" or "B".
    bool readInsert(int32_t position, ViewerInsert& out, std::string& side) {
        if (!readViewerInsert(vx_, geometry_, position, out)) return false;
        side = mdlFormatData::sideIndexToLetter(out.intSide);
        return true;
    }

    // Every insert of the side moves against the offset, or none when one would leave the model's range.
    void offset(const ComponentChange& c) {
        // The offset is subtracted: with a dx of 2 page units, an insert at x 10 goes to 8. A zero
        // offset returns early and does not count as a change.
        const double dx = mdlFormatData::milsToPageUnits(c.dblX), dy = mdlFormatData::milsToPageUnits(c.dblY);
        if (dx == 0 && dy == 0) return;
        struct Move {
            int32_t position;
            double x, y;
        };
        // The targets are collected first and all checked before the first insert moves, so a
        // refusal can't leave a side half shifted.
        std::vector<Move> moves;
        for (int32_t position : inserts_) {
            ViewerInsert i;
            std::string side;
            if (!readInsert(position, i, side) || side != side_) continue;
            moves.push_back({position, i.sglX - dx, i.sglY - dy});
        }
        for (const Move& m : moves) {
            // The offset is tested as well as the target, and the first failure ends the method,
            // so one Offset entry adds at most one line to refused().
            if (!inModelRange(dx) || !inModelRange(m.x)) return refuse(c, "Offset", "xOffset", c.dblX);
            if (!inModelRange(dy) || !inModelRange(m.y)) return refuse(c, "Offset", "yOffset", c.dblY);
        }
        for (const Move& m : moves) {
            vx_.moveInsert(geometry_, m.position, static_cast<float>(m.x), static_cast<float>(m.y));  // 139
            applied_ = true;
        }
    }

    // Moves the first insert whose name matches component_ exactly, case included, and stops
    // there. The insert's own side decides on mirroring, not side_: with a right edge of 10, an x
    // of 3 stays 3 on top and becomes 7 on the bottom. A name that is not found changes nothing
    // and adds no refusal.
    void place(const ComponentChange& c) {
        double x = mdlFormatData::milsToPageUnits(c.dblX);
        const double y = mdlFormatData::milsToPageUnits(c.dblY);
        for (int32_t position : inserts_) {
            ViewerInsert i;
            std::string side;
            if (!readInsert(position, i, side) || i.strName != component_) continue;
            // The bottom side is mirrored.
            if (side == "B") x = rightEdge_ - x;
            // The range test follows the mirroring, since the mirrored x is the one stored; the
            // message still shows the value as the file gives it.
            if (!inModelRange(x)) return refuse(c, "RevisedPlacement", "xLoc", c.dblX);
            if (!inModelRange(y)) return refuse(c, "RevisedPlacement", "yLoc", c.dblY);
            vx_.moveInsert(geometry_, position, x, y);  // 139
            applied_ = true;
            return;
        }
    }

    vxeditor::VxControl& vx_;
    std::string file_;
    std::vector<Block> blocks_;
    int16_t geometry_ = 0;
    double rightEdge_ = 0;
    std::vector<int32_t> inserts_;
    std::string boardKey_, side_, component_;
    bool applied_ = false;
    std::vector<std::string> refused_;
};

}  // namespace

bool readComponentChanges(const std::string& strPath) {
    // Held here as well as in the reader, because both the error branch and the applier ask the
    // handler for its findings after the parse.
    auto handler = std::make_shared<clsXMLComponentChanges>(strPath);
    try {
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseFile(strPath);
    } catch (const compat::Error& e) {
        // The single-board refusal is tested first so that it gets its own instructions whatever
        // source the error carries. Errors whose source begins with "clsXMLComponentChanges"
        // concern the content; the rest, such as those of the parser, are shown with number and
        // text.
        if (handler->refusedSingleBoard())
            singleBoardRefusal();
        else if (e.source.rfind("clsXMLComponentChanges", 0) == 0)
            interpretError(e.description);
        else
            ui::services().messageBox(" * * * Error * * * " + std::to_string(e.number) + " : " + e.description);
        return false;
    }
    vxeditor::VxControl& vx = vxeditor::instance();
    ChangeApplier applier(vx, strPath);
    if (!applier.resolve(handler->changes())) return false;
    applier.apply(handler->changes());
    // Shown even when other entries were applied, since the refused ones are lost individually.
    if (!applier.refused().empty()) {
        std::string lines;
        for (const std::string& line : applier.refused()) lines += "\r\n" + line;
        ui::services().messageBox("These changes made in Lookproof would put components out of range and were left "
                                  "out:\r\n" + lines,
                                  ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        ui::pumpEvents();
    }
    // Also false for a file that parsed well but held nothing to do, such as zero offsets and
    // empty statuses.
    if (!applier.applied()) return false;
    vx.generatePinLocations();  // 214
    return true;
}

}  // namespace mdlSaveLoad

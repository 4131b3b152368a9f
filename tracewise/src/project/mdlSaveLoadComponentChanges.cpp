/*
 * Reads the recorded component changes into a list, then carries them out on the viewer's CAD
 * data. The SAX handler collects the changes, ChangeApplier::resolve matches each Board element to
 * a block, and only then does apply move anything, so a parse error or an unknown board leaves the
 * data as it was. The list is order-dependent: a Board or Component element sets the state that
 * the elements after it work with.
 */
#include "project/mdlSaveLoadComponentChanges.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/clsXMLErrorHandler.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "app/mdlFormatDataLists.h"
#include "app/mdlFormatDataUnits.h"
#include "compat/Text.h"
#include "project/mdlSaveLoadProjectData.h"
#include "projectfile/clsXMLComponentChanges.h"
#include "saxxml/SaxReader.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

using Kind = ComponentChange::Kind;

constexpr const char* kTitle = "Error in ComponentChanges.xml";

// Used both for errors the XML handler raised and for a board missing from the CAD data. `cause`
// is added below the general advice.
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

// A board's CAD block as the changes find it.
struct Block {
    int32_t file = 0;
    int16_t geometry = 0;
};

// An insert as readInsert fetches it from the viewer. It is read afresh for each change, so a
// later change sees the positions an earlier one left behind.
struct Insert {
    int32_t position = 0;
    float x = 0, y = 0;
    std::string side;
    std::string name;
};

// Holds the current board, side and component while the list is worked through. Call resolve first
// and apply only when it returned true, because apply takes its blocks from blocks_ without a
// check.
class ChangeApplier {
public:
    ChangeApplier(vxeditor::VxControl& vx, std::string file) : vx_(vx), file_(std::move(file)) {}

    // The blocks of every Board element; false (the user told) when one is not in the CAD data.
    bool resolve(const std::vector<ComponentChange>& changes) {
        std::vector<int32_t> files;
        vx_.listFiles(files);  // 89
        for (const ComponentChange& c : changes) {
            if (c.kind != Kind::Board) continue;
            bool found = false;
            for (int32_t f : files) {
                std::string name;
                int16_t fileNumber = 0, mirrored = 0, reserved = 0, shown = 0, blockType = 0, geom = 0;
                float x = 0, y = 0, scale = 0, rotation = 0;
                if (vx_.getFile(f, name, fileNumber, mirrored, reserved, shown, x, y, scale, rotation, blockType,
                                geom) != 0)  // 88
                    continue;
                if (!compat::equalsIgnoreCase(name, c.strBoardKey)) continue;
                std::vector<int32_t> inserts;
                // A block with a matching name is passed over when its inserts cannot be listed,
                // and the search goes on with the next file. An empty list is accepted.
                if (vx_.listInsertsOfType(geom, 3, inserts) < 0) continue;  // 56
                // One block is added per Board element, in list order; apply relies on this when
                // it counts nextBlock up.
                blocks_.push_back({f, geom});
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

    // Expects the same list that resolve was given, since the n-th Board element takes the n-th
    // stored block.
    void apply(const std::vector<ComponentChange>& changes) {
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
                    component_ = c.strRefDes;
                    break;
                case Kind::RevisedPlacement:
                    place(c);
                    break;
                case Kind::TestStatus:
                    // The key joins the current board key and the component name with "|", so
                    // equal names on two boards stay apart.
                    if (!c.strStatus.empty()) g_dictTestStatusChanges.Add(boardKey_ + "|" + c.strRefDes, c.strStatus);
                    break;
                case Kind::OriginalPlacement:
                    break;
            }
        }
    }

private:
    void selectBoard(const Block& block, const ComponentChange& c) {
        boardKey_ = c.strBoardKey;
        // An element without a side leaves the side of the previous board in force.
        if (!c.strSide.empty()) side_ = c.strSide;
        geometry_ = block.geometry;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        // Brings the lower left corner of the board's extents to the origin unless it already lies
        // within 0.001 of it on both axes. With minX 0.5 and maxX 6.5 the contents move by -0.5
        // and the right edge is then 6.0. Mirrored placements are measured from that edge.
        if (mdlCalculateExtents::getGeometryExtents(geometry_, 16, minX, minY, maxX, maxY) &&
            (std::fabs(minX) > 0.001 || std::fabs(minY) > 0.001)) {
            vx_.setFileShown(block.file, true);                  // 119
            vx_.shiftFileContents(block.file, -minX, -minY);     // 163
            vx_.refreshBoxes();                                  // 169
            vx_.regenerate();                                    // 157
            // The extents from before the shift are stale, and rightEdge_ below needs the new
            // maxX.
            mdlCalculateExtents::getGeometryExtents(geometry_, 16, minX, minY, maxX, maxY);
            vx_.setFileShown(block.file, false);                 // 119
        }
        rightEdge_ = maxX;
        inserts_.clear();
        vx_.listInsertsOfType(geometry_, 3, inserts_);  // 56
    }

    bool readInsert(int32_t position, Insert& out) {
        int16_t inserted = 0, mirror = 0, insertType = 0;
        float scale = 0, rotation = 0;
        out.position = position;
        if (vx_.getInsert(geometry_, position, inserted, out.x, out.y, scale, rotation, mirror, insertType,
                          out.name) != 0)  // 59
            return false;
        out.side = mdlFormatData::sideIndexToLetter(mirror);
        return true;
    }

    // Shifts the inserts on the current side only. The recorded offset is subtracted: with dx 0.1
    // an insert at x 2.0 goes to 1.9.
    void offset(const ComponentChange& c) {
        const double dx = mdlFormatData::milsToPageUnits(c.dblX), dy = mdlFormatData::milsToPageUnits(c.dblY);
        if (dx == 0 && dy == 0) return;
        for (int32_t position : inserts_) {
            Insert i;
            if (!readInsert(position, i) || i.side != side_) continue;
            const float x = static_cast<float>(i.x - dx), y = static_cast<float>(i.y - dy);
            vx_.moveInsert(geometry_, position, x, y);  // 139
        }
    }

    // Moves the first insert named like the current component, so a Component element has to come
    // before its placement. The comparison is case-sensitive, and without a match nothing happens.
    void place(const ComponentChange& c) {
        double x = mdlFormatData::milsToPageUnits(c.dblX);
        const double y = mdlFormatData::milsToPageUnits(c.dblY);
        for (int32_t position : inserts_) {
            Insert i;
            if (!readInsert(position, i) || i.name != component_) continue;
            // The bottom side is mirrored.
            if (i.side == "B") x = rightEdge_ - x;
            vx_.moveInsert(geometry_, position, x, y);  // 139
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
};

}  // namespace

bool readComponentChanges(const std::string& strPath) {
    // Created outside the try block because the catch branch asks it about a refusal and the code
    // after it reads the collected changes.
    auto handler = std::make_shared<clsXMLComponentChanges>(strPath);
    try {
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseFile(strPath);
    } catch (const compat::Error& e) {
        // The refusal is tested first, as it has its own message. Otherwise the error source tells
        // a problem found by the XML handler, whose name the source starts with, from other
        // errors, which are shown with their number.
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
    // resolve has already told the user, and at this point the CAD data is still untouched.
    if (!applier.resolve(handler->changes())) return false;
    applier.apply(handler->changes());
    // Runs once after the last move instead of after each one.
    vx.generatePinLocations();  // 214
    return true;
}

}  // namespace mdlSaveLoad

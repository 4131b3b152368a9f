// clsProject: loading a .VX file into the viewer control and the walk of its
// file blocks into boards and panels (their readers are in the neighbouring
// clsProject.Cad*.cpp files).
#include <cmath>
#include <string>
#include <vector>

#include "app/mdlCalculateExtentsInserts.h"
#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

using mdlCadImport::progress;
using mdlCadImport::quoted;
using mdlModel::objectRef;

namespace {

constexpr double kOriginTolerance = 0.001;

std::string noBoardsMessage(const std::string& format) {
    if (format == mdlCadImport::kFormatNdf)
        return "The panel program you selected either does not have any boards defined or contains illegal "
               "characters.\r\n"
               "Please fix the problem and try again.\r\n"
               "\r\n"
               "Project load is cancelled and no project will be loaded.";
    return "The project selected does not contain enough data to complete the loading process.\r\n"
           "It is likely that that no board definitions were found.  Please fix the problem and\r\n"
           "try again.\r\n"
           "\r\n"
           "Project load is cancelled and no project will be loaded.";
}

std::string noOutlineMessage(const std::string& path) {
    return "The VIRDEX file " + path +
           "\r\n"
           "was expected to contain a primary board outline. Please fix this \r\n"
           "error by adding a primary board outline to the file using the VIRDEX software.";
}

struct Extents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The outline of that class; false when the block has none with a vertex.
bool outlineExtents(int16_t geometry, int16_t graphicClass, Extents& e) {
    if (!mdlCalculateExtents::getGeometryExtents(geometry, graphicClass, e.minX, e.minY, e.maxX, e.maxY)) return false;
    return e.minX <= e.maxX && e.minY <= e.maxY;
}

// Moves the block so that its outline starts at 0,0 when it is more than the
// tolerance away, and measures it again.
void moveToOrigin(int32_t filePosition, int16_t geometry, int16_t graphicClass, Extents& e) {
    if (std::fabs(e.minX) <= kOriginTolerance && std::fabs(e.minY) <= kOriginTolerance) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setFileShown(filePosition, true);           // 119
    vx.shiftFileContents(filePosition, -e.minX, -e.minY);  // 163
    vx.refreshBoxes();                             // 169
    vx.regenerate();                               // 157
    outlineExtents(geometry, graphicClass, e);
    vx.setFileShown(filePosition, false);
}

void showStep(const std::string& text) {
    frmPlexoraProgressBar& form = progress();
    form.lblMessage.setCaption(text);
    form.ProgressBar.setVisible(false);
    ui::pumpEvents();
}

void requireNewBlock(bool exists, const char* kind, const mdlCADViewer::CadBlock& block, const std::string& holder) {
    if (!exists) return;
    throw compat::Error(compat::err::DuplicateKey, "clsProject",
                        std::string("The ") + kind + " block " + quoted(block.strName) + " shows geometry " +
                            std::to_string(block.intGeometrynumber) + ", which the block " + quoted(holder) +
                            " has given already");
}

}  // namespace

bool clsProject::LoadVXFile(const std::string& strVXFilePath, std::string* loadError) {
    return compat::trap("clsProject:LoadVXFile ", 67, [&] {
        frmPlexoraProgressBar& form = progress();
        form.ProgressBar.setMin(0);
        form.ProgressBar.setMax(100);
        form.ProgressBar.setValue(0);
        form.ProgressBar.setVisible(true);
        form.lblMessage.setCaption("Loading graphic data.");
        ui::pumpEvents();
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.setDrawing(false);  // 31
        if (vx.loadFile(strVXFilePath, false) != 0) {  // 221
            if (loadError) *loadError = vx.lastFileError();
            return false;
        }
        strLoadedVXFile_ = strVXFilePath;
        return true;
    });
}

bool clsProject::GetFiles() {
    intFiducialNameCounter_ = 0;
    try {
        vxeditor::VxControl& vx = vxeditor::instance();
        ::colBoards& boards = objectRef(colBoards_, "colBoards");
        ::colPanels& panels = objectRef(colPanels_, "colPanels");

        std::vector<int32_t> blocks;
        // A block list the viewer refuses holds no board either.
        if (vx.listFiles(blocks) < 0) return mdlCadImport::cancelLoad("GetFiles", noBoardsMessage(strOriginalCADFormat));
        const int16_t count = mdlCadImport::loopCount(blocks.size(), "the block list");

        bool anyBoard = false;
        for (int16_t i = 0; i < count; ++i) {
            vx.setFileShown(blocks[i], false);  // 119
            mdlCADViewer::CadBlock block;
            mdlCADViewer::describeBlock(blocks[i], block);  // 88
            if (block.intType == mdlCADViewer::kTypeBoard) anyBoard = true;
        }
        if (!anyBoard) return mdlCadImport::cancelLoad("GetFiles", noBoardsMessage(strOriginalCADFormat));

        for (int16_t i = 0; i < count; ++i) {
            const int32_t position = blocks[i];
            mdlCADViewer::CadBlock block;
            if (mdlCADViewer::describeBlock(position, block) != 0) continue;
            const std::string key = std::to_string(block.intGeometrynumber);
            Extents e;
            if (block.intType == mdlCADViewer::kTypeBoard) {
                showStep("Get board.");
                if (!outlineExtents(block.intGeometrynumber, mdlCADViewer::kClassBoardOutline, e))
                    return mdlCadImport::cancelLoad("GetFiles", noOutlineMessage(strLoadedVXFile_));
                moveToOrigin(position, block.intGeometrynumber, mdlCADViewer::kClassBoardOutline, e);
                requireNewBlock(boards.Exists(key), "board", block, boards.Exists(key) ? boards.Item(key)->strName : "");
                const auto board = boards.Add(block.intGeometrynumber, position, block.strName, block.intFileNumber,
                                              block.intType, e.maxX, e.maxY, key);
                if (!GetComponentsAndLandPatterns(*board)) {
                    progress().unload();
                    return false;
                }
                GetBoardFiducials(*board);
            } else if (block.intType == mdlCADViewer::kTypePanel) {
                std::vector<int32_t> outline;
                if (vx.listEntitiesOfClass(block.intGeometrynumber, mdlCADViewer::kClassPanelOutline, outline) < 0)
                    continue;  // 55: no primary panel outline, no panel
                showStep("Get panel.");
                if (!outlineExtents(block.intGeometrynumber, mdlCADViewer::kClassPanelOutline, e)) continue;
                moveToOrigin(position, block.intGeometrynumber, mdlCADViewer::kClassPanelOutline, e);
                std::string name = block.strName;
                if (name == "k7r panel") {
                    name = strName;
                    vx.renameFile(position, name);  // 189
                }
                requireNewBlock(panels.Exists(key), "panel", block, panels.Exists(key) ? panels.Item(key)->strName : "");
                const auto panel =
                    panels.Add(block.intGeometrynumber, position, name, block.intFileNumber, block.intType, e.maxX,
                               e.maxY, key);
                if (vx.setCurrentGeometry(block.intGeometrynumber) == 0) {  // 69
                    colAttributes attributes;
                    bool smd = false;
                    try {
                        GetAttributes(attributes, smd);
                    } catch (const compat::Error& e) {
                        throw mdlCadImport::namingItem(e, "panel " + quoted(name));
                    }
                    const auto option = [&](const char* keyword, int32_t& field) {
                        if (attributes.Exists(keyword))
                            field = mdlRegional::getBooleanFromString(attributes.Item(keyword)->strValue()) ? 1 : 0;
                    };
                    option("K7R_HEEDSCAN_ON", intHeedscanOn);
                    option("K7R_PANEL_LOAD_TRAILING_EDGE_DETECT", intTrailingEdgeDetection);
                    option("K7R_STAGE_SPEED", intStageSpeed);
                }
                GetBoardInstances(*panel);
                GetPanelFiducials(*panel);
                if (intCurrentPanelGeometryNumber == 0) intCurrentPanelGeometryNumber = block.intGeometrynumber;
            } else {
                continue;
            }
            progress().ProgressBar.setVisible(false);
        }
        vx.setDrawing(false);                                          // 31
        vx.setClassShown(mdlCADViewer::kClassEtch, false);             // 17
        vx.setInsertTypeShown(mdlCADViewer::kInsertVia, false);        // 16
        vx.setDrawing(true);
        return true;
    } catch (const compat::Error& e) {
        return mdlCadImport::cancelLoad("GetFiles", e.description, &e);
    }
}

void clsProject::GetBoardInstances(clsPanel& objPanel) {
    compat::trap("clsProject:GetBoardInstances ", 68, [&] {
        vxeditor::VxControl& vx = vxeditor::instance();
        const int16_t geometry = mdlCadImport::geometryNumber(objPanel.intGeometrynumber, "panel " + quoted(objPanel.strName));
        std::vector<int32_t> inserts;
        if (vx.listInsertsOfType(geometry, mdlCADViewer::kInsertBoard, inserts) < 0) return;  // 56
        const int16_t count = mdlCadImport::loopCount(inserts.size(), "the board inserts of panel " + quoted(objPanel.strName));
        frmPlexoraProgressBar& form = progress();
        form.ProgressBar.setMin(0);
        form.ProgressBar.setMax(count);
        form.ProgressBar.setValue(0);
        form.ProgressBar.setVisible(true);
        form.lblMessage.setCaption("Collecting board instances for panel: " + objPanel.strName + "...");
        ui::pumpEvents();
        colBoardInstances& instances = objectRef(objPanel.colBoardInstances(), "colBoardInstances");
        if (count > 0) instances.reserve(static_cast<size_t>(instances.Count()) + static_cast<size_t>(count));
        for (int16_t i = 0; i < count; ++i) {
            mdlCADViewer::CadInsert insert;
            if (mdlCADViewer::describeInsert(geometry, inserts[i], insert) == 0) {  // 59
                try {
                    if (insert.strName.empty())
                        throw compat::Error(compat::err::InvalidArgument, "clsProject",
                                            "The board insert at data position " + std::to_string(inserts[i]) +
                                                " has no name");
                    mdlCadImport::requireFinite(insert.sglX, "X");
                    mdlCadImport::requireFinite(insert.sglY, "Y");
                    mdlCadImport::requireFinite(insert.sglRotation, "rotation");
                    if (instances.Exists(insert.strName))
                        throw compat::Error(compat::err::DuplicateKey, "clsProject",
                                            "The board instance has the name of the board instance " +
                                                quoted(instances.Item(insert.strName)->strReferenceName));
                    instances.Add(insert.strName, inserts[i], insert.intPlacedGeometry, insert.sglX, insert.sglY,
                                  insert.sglRotation, insert.intMirror, insert.strName);
                } catch (const compat::Error& e) {
                    throw mdlCadImport::namingItem(e, "panel " + quoted(objPanel.strName) + ", board instance " +
                                                          quoted(insert.strName));
                }
            }
            form.ProgressBar.setValue(form.ProgressBar.value() + 1);
        }
    });
}

void clsProject::GetAttributes(::colAttributes& objAttributes, bool& blnSMD) {
    compat::trap("clsProject:GetAttributes ", 70, [&] {
        blnSMD = false;
        vxeditor::VxControl& vx = vxeditor::instance();
        // The walk asks for every component and pad: the lists and texts keep their room between calls.
        static std::vector<int16_t> indices;
        static std::string text, keyword, value;
        if (vx.listAttributes(indices) < 0) return;  // 63
        // Room for the keywords the walk may add after ("SMD", "PINNR", the test status).
        objAttributes.reserve(static_cast<size_t>(objAttributes.Count()) + indices.size() + 2);
        for (const int16_t index : indices) {
            int16_t valueType = 0, itsIndex = 0;
            vx.describeAttribute(index, text, keyword, value, valueType, itsIndex);  // 242
            if (vx.getAttributeValue(index, value) != 0) continue;                   // 64
            try {
                objAttributes.Add(keyword, value, keyword);
            } catch (const compat::Error& e) {
                if (e.number != compat::err::DuplicateKey) throw;
                throw compat::Error(compat::err::DuplicateKey, "clsProject",
                                    "The attribute keyword " + quoted(keyword) + " occurs twice, also as " +
                                        quoted(objAttributes.Item(keyword)->strKeyword));
            }
            if (keyword == "SMD") blnSMD = true;
        }
    });
}

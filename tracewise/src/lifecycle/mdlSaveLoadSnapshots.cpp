#include "lifecycle/mdlSaveLoadSnapshots.h"

#include <filesystem>
#include <vector>

#include "app/DirectoryUtilk7rState.h"
#include "app/clsXMLErrorHandler.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/clsXMLCancelComponents.h"
#include "projectfile/colCancelComponentAttributes.h"
#include "saxxml/SaxReader.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

clsBoard& currentBoard() {
    const clsProject& project = objectRef(gProject, "gProject");
    return objectRef(objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard), "clsBoard");
}

void logAssign(const std::string& text) { writeStepLog("LogAssignPackages.log", text); }

void removeEvenReadOnly(const fs::path& file) {
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(file, ec);
    if (ec)
        throw compat::Error(compat::err::FileAccess, "mdlSaveLoad:ComponentBackup",
                            "cannot delete \"" + file.string() + "\": " + ec.message());
}

}  // namespace

void backupInspectionFamilies(std::shared_ptr<colInspectionFamilies>& snapshot) {
    const auto& families = currentBoard().colInspectionFamilies();
    snapshot = families ? families->CopySelf() : std::make_shared<colInspectionFamilies>();
}

void restoreInspectionFamilies(std::shared_ptr<colInspectionFamilies>& snapshot) {
    clsBoard& board = currentBoard();
    const bool snapshotEmpty = !snapshot || snapshot->Count() == 0;
    const bool boardEmpty = !board.colInspectionFamilies() || board.colInspectionFamilies()->Count() == 0;
    if (snapshotEmpty && boardEmpty) return;
    board.colInspectionFamilies(snapshot ? snapshot->CopySelf() : std::make_shared<colInspectionFamilies>());
}

std::string componentBackupPath() { return DirectoryUtilk7r::getProcessStateDirectory() + "/ComponentBackup.xml"; }

void writeComponentBackup() {
    logAssign("Start Write Components.xml");
    const fs::path file = componentBackupPath();
    const clsProject& project = objectRef(gProject, "gProject");
    const clsBoard& current = currentBoard();
    // The current board's components as they always were, then every other
    // board's, each naming its board by geometry number: the step's package edits reach them all.
    std::vector<const clsBoard*> boards{&current};
    for (const auto& b : objectRef(project.colBoards(), "colBoards"))
        if (b.get() != &current) boards.push_back(b.get());
    // A leftover file, read-only or not, is replaced by the rename.
    compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& out) {
        XmlLineWriter w(out);
        w.line("   <Components>");
        for (const clsBoard* board : boards)
            for (const auto& c : objectRef(board->colComponents(), "colComponents")) {
                w.open("    <Component");
                if (board != &current) w.integer16(" board_geometry_number=", board->intGeometrynumber);
                w.text(" reference_name=", c->strReferenceName)
                    .text(" family=", c->strFamily)
                    .flag(" locked=", c->blnLocked)
                    .text(" package_name=", c->strPackageName)
                    .end(" >");
                w.line("     <SubtypePins>");
                if (const auto& pins = c->colSubtypePins())
                    for (const auto& p : *pins)
                        w.open("      <SubtypePin")
                            .text(" name=", p->strName)
                            .integer32(" number=", p->lngNumber)
                            .text(" family=", p->strFamily)
                            .text(" subtype=", p->strSubtype)
                            .integer16(" camera_contrast=", p->intContrast)
                            .integer16(" camera_integrations=", p->intIntegrations)
                            .decimal(" abs_x_loc=", p->dblAbsXLoc)
                            .decimal(" abs_y_loc=", p->dblAbsYLoc)
                            .text(" surface=", p->strSurface)
                            .flag(" top=", p->blnTop)
                            .flag(" bottom=", p->blnBottom)
                            .end("/>");
                w.line("     </SubtypePins>");
                w.line("    </Component>");
            }
        w.line("   </Components>");
    });
    // Read-only while it exists (a hidden mark has no meaning here).
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    logAssign("End Write Components.xml\r\n");
}

bool restoreComponentBackup() {
    const fs::path file = componentBackupPath();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        ui::services().messageBox(
            "The hidden and read only ComponentBackup.xml file has been deleted. Assign packages will not be cancelled "
            "properly.");
        return false;
    }
    try {
        logAssign("Start Restore Components.xml");
        auto handler = std::make_shared<clsXMLCancelComponents>();
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseFile(file);
        // The file goes before the board changes: a failed delete changes nothing.
        removeEvenReadOnly(file);
        handler->apply();
        logAssign("End Restore Components.xml\r\n");
        return true;
    } catch (const compat::Error& e) {
        ui::services().messageBox(" * * * Error * * * " + std::to_string(e.number) + " : " + e.description);
        return false;
    }
}

void backupPackages(std::shared_ptr<colPackages>& snapshot) {
    logAssign("Start Copy Packages Backup");
    snapshot = objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages").CopySelf();
    logAssign("End Copy Packages Backup\r\n");
}

void restorePackages(std::shared_ptr<colPackages>& snapshot) {
    objectRef(gProject, "gProject").colPackages(objectRef(snapshot, "colPackages").CopySelf());
}

void backupComponentAttributes(std::shared_ptr<colCancelComponentAttributes>& snapshot) {
    snapshot = std::make_shared<colCancelComponentAttributes>();
    for (const auto& c : objectRef(currentBoard().colComponents(), "colComponents")) {
        auto entry = snapshot->Add(c->strReferenceName, c->strReferenceName);
        entry->colAttributes(objectRef(c->colAttributes(), "colAttributes").CopySelf());
    }
}

void restoreComponentAttributes(const colCancelComponentAttributes& snapshot) {
    for (const auto& c : objectRef(currentBoard().colComponents(), "colComponents"))
        c->colAttributes(objectRef(snapshot.Item(c->strReferenceName)->colAttributes(), "colAttributes").CopySelf());
}

}  // namespace mdlSaveLoad

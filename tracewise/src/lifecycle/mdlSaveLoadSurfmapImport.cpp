/*
 * Brings in the surface maps of another project in stages, each of which can end the import: an
 * interrupted save is completed, the project file is found, its version is checked, and a SAX pass
 * then fills a handler with boards. Early exits go through endImport, which restores the mouse
 * pointer and supplies the False result. The caller's collection stays new and empty until the
 * pass has yielded at least one map.
 */
#include "lifecycle/mdlSaveLoadSurfmapImport.h"

#include <filesystem>

#include "app/FileUtilk7r.h"
#include "app/clsXMLErrorHandler.h"
#include "model/colBoards.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadSaveFiles.h"
#include "lifecycle/mdlSaveLoadVersion.h"
#include "projectfile/clsXMLSurfMapLoad.h"
#include "saxxml/SaxReader.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

void logStep(const std::string& text, bool newFile = false) { writeStepLog("SurfmapFromProjectLoad.log", text, newFile); }

// The False lets a failing path clean up and leave in one statement; the successful path ignores
// it and returns True itself.
bool endImport(bool progressShown) {
    if (progressShown) ShellForms::unload(frmPlexoraProgressBar::kName);
    ui::services().setMousePointer(ui::MousePointer::Default);
    return false;
}

// Passes False to endImport because it is called only before the progress form is shown; called
// later, it would leave that form up.
bool incomplete() {
    ui::services().messageBox("The referenced project does not contain a complete set of data files.\r\n\r\nIt cannot "
                              "be loaded.",
                              ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
    return endImport(false);
}

}  // namespace

bool importSurfmapFromProject(const std::string& strFolder, std::shared_ptr<colBoards>& boards) {
    bool progressShown = false;
    try {
        logStep("\r\nStart load of surface map from project", true);
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        boards = std::make_shared<colBoards>();
        const fs::path folder(strFolder);
        const std::string name = folder.lexically_normal().filename().string();
        // Comes before the search, so that findProjectFile sees the folder as the completed save
        // leaves it.
        if (!completeInterruptedSave(folder)) return endImport(false);
        bool hasVx = false;
        const fs::path projectFile = findProjectFile(folder, name, hasVx);
        // A True from tellSaveRanIn ends the import without the box of incomplete.
        if (projectFile.empty() || !hasVx) return tellSaveRanIn(folder, name) ? endImport(false) : incomplete();
        std::string version;
        switch (checkProjectFileVersion(projectFile, version)) {
            case ProjectFileVersion::Readable:
                break;
            case ProjectFileVersion::Newer:
                ui::services().messageBox(kNewerVersionText, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                          "K7R Tracewise");
                return endImport(false);
            case ProjectFileVersion::Unreadable:
                return incomplete();
        }
        frmPlexoraProgressBar& bar = frmPlexoraProgressBar::instance();
        bar.setCaption("K7R Tracewise Project Surface Map Load");
        bar.show(ui::Modeless, &mdiPlexora::instance());
        // From here on the catch block must unload the form as well.
        progressShown = true;
        bar.lblMessage.setCaption("Surface Map Load");
        bar.ProgressBar.setVisible(false);
        ui::pumpEvents();

        auto handler = std::make_shared<clsXMLSurfMapLoad>();
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseFile(projectFile);
        // Tested before boards is assigned, so a file without maps leaves the empty collection
        // made at the start.
        if (handler->intSurfMapsLoaded() < 1) {
            ui::services().messageBox("The selected project either has no surface map data, or is invalid or "
                                      "corrupt.\r\n\r\nProject surface map data cannot be loaded.",
                                      ui::MsgButtons::Ok, ui::MsgIcon::Critical, "No Surface Map Data Loaded");
            return endImport(true);
        }
        boards = handler->colBoardsWithSufMapData();
        logStep("\r\nEnd load of surface map from project");
        bar.lblMessage.setCaption("Surface Map Load Completed");
        ui::pumpEvents();
        endImport(true);
        logStep("\r\nEnd Project Load");
        return true;
    } catch (const compat::Error& e) {
        // An error can also come after boards took over the handler's maps, so it is emptied again
        // to match the False result.
        boards = std::make_shared<colBoards>();
        std::string log, message = "An error occured within mdlSaveLoad:importSurfmapFromProject";
        FileUtilk7r::logError(log, message, false, e.description, std::to_string(e.number), e.source, true, false);
        return endImport(progressShown);
    }
}

}  // namespace mdlSaveLoad

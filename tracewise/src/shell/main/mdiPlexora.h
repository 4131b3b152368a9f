#pragma once
// The program's one main window: the toolbar and menu control (toolBar), the
// splitter (splitter) with its four panes - 0 the control panel or the open
// step, 1 the graphic panel, 2 the side panel, 3 instant help - and the file
// dialog. Its Load refuses a small screen and an old viewer control, restores
// the layouts and the settings and docks the four panes; its Unload is the one
// orderly way out of the program. The tool dispatcher, the surface-map layers
// of the side tools and the file commands are its procedures too.

#include <string>

#include "ui/CommonDialog.h"
#include "ui/Form.h"
#include "ui/Splitter.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"

class mdiPlexora : public ui::Form {
public:
    static constexpr const char* kName = "mdiPlexora";
    static constexpr const char* kTitle = "K7R Tracewise";
    static mdiPlexora& instance();

    mdiPlexora();
    ~mdiPlexora() override;

    ui::Toolbar toolBar{*this, "toolBar"};
    ui::Splitter splitter{*this, "splitter"};
    ui::CommonDialog CommonDialog{*this, "CommonDialog"};

    // File dialogs the other forms borrow; true when a file other than the default was chosen.
    bool requestThresholdFile(std::string& strRetFilePathAndName, std::string& strRetFile,
                              const std::string& strExtension, std::string strDefFile, const std::string& strDialogText);
    bool requestFile(std::string& strRetFilePathAndName, std::string& strRetFile, const std::string& strExtension,
                     std::string strDefaultFilename, const std::string& strDialogText);
    // The file chosen in the file dialog, without folder and extension.
    std::string GetFileName();
    bool CheckIfToolExistInFileMenu(const std::string& strToolID);

    // The tool click, as the toolbar raises it.
    void toolBar_ToolClick(ui::Tool& tool);
    // The toolbar's request to customise it: always refused.
    static void toolBar_CustomizeRequest(bool& refuse) { refuse = true; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

private:
    bool screenTooSmall(int& width, int& height);
    void designPanes();
    void loadLayoutAndSettings();
    void saveLayoutAndSettings();
    std::string viewLevel();
    bool dispatchProgramTool(const std::string& id);
    bool dispatchViewerTool(ui::Tool& tool);
    bool dispatchStepTool(const std::string& id);
    bool dispatchMarkingTool(ui::Tool& tool);
    void updateSurfaceMapLayers();
    void openProjectCommand();
    void saveProjectAsCommand();
    void openRecentProjectTool(const std::string& strToolID, bool clickedInFileMenu);
    // The Open command's question for a changed project; false when the command stops.
    bool askToSaveChanges();
    bool requestDialog(std::string& strRetFilePathAndName, std::string& strRetFile, const std::string& strExtension,
                       std::string strDefault, std::string initialFolder, std::string& rememberedFolder);

    bool blnFirstResize_ = false;
    bool unloading_ = false;
};

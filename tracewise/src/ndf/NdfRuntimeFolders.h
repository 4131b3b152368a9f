#pragma once
// The runtime folders of the board instances while panel.ndf is written. Each
// instance's compiled runtime files live below the runtime root in the panel
// folder's name and an 8-character name made from its placement. renew gives an
// instance its new name, carries its learned files (lrn_jnt.rtf, view_dz.rtf)
// from its previous folder (the project folder's copy first) and, once per
// export, the panel's map files; cleanUp then removes the project folder's copy
// of the previous runtime panel folder.
//
// A stored previous name is trusted only as two plain folder names (the panel
// folder, a backslash, the instance folder); anything else (empty, "..",
// absolute, more parts) carries nothing over and, when not empty, is logged.
// Every path acted on lies inside the runtime root or the project's folder,
// and a folder is never copied onto itself. A link in the place of a panel or
// instance folder, on either side, or of a file carried stops the export
// naming it before anything is read or written through it.

#include <filesystem>
#include <optional>
#include <string>

class clsBoardInstance;

class NdfRuntimeFolders {
public:
    explicit NdfRuntimeFolders(std::string panelFolderName);

    // The board-table record's values: side names, side word (rewritten to
    // "TOP" or "BTM"), locations and the panel width in mils, rotation texts.
    void renew(clsBoardInstance& instance, const std::string& sideAName, std::string& sideWord, double x1, double y1,
               const std::string& rotation1, const std::string& sideBName, double x2, double y2,
               const std::string& rotation2, double panelWidthMils);
    // After the last instance.
    void cleanUp();

private:
    struct PreviousName {
        std::string panel, instance;
    };
    // The two parts of a stored name, or none (logged when the name is not empty).
    static std::optional<PreviousName> plainPreviousName(const std::string& stored, const std::string& instanceName);
    void carryLearnedFiles(const std::filesystem::path& from, const std::filesystem::path& to);
    void carryMapFiles(const std::filesystem::path& fromPanel, const std::filesystem::path& toPanel);

    std::string panelFolderName_;
    bool mapFilesCopied_ = false;
    // The previous name of the instance renewed last.
    std::optional<PreviousName> lastPrevious_;
};

#pragma once
// The sandbox of the lifecycle tests: the shell's sandbox (release tree,
// environment, scripted user interface, fresh viewer) started, with the
// lifecycle's commands installed and the NDF import replaced by a double. It
// builds projects from the sample board through the real routes, saves them,
// and writes panel-program folders whose trailers hold.

#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "lifecycle/LifecycleCommands.h"

// The NDF import, recorded: the conversion names a copy of the sample board
// in the main window's file dialog as the converter's temporary file.
class NdfImportDouble : public LifecycleCommands {
public:
    bool importOk = true;
    bool readOk = true;
    std::vector<std::string> calls;
    std::filesystem::path converted;  // the temporary file the conversion names

    bool ImportNDFThroughVIRDEX(const std::string& strNDFDirectory) override;
    bool readNdfDirectories(const std::string& strPanelName, const std::string& strFolder) override;
};

class LifecycleSandbox : public ShellSandbox {
public:
    LifecycleSandbox();
    ~LifecycleSandbox();

    static std::filesystem::path sampleVx();
    std::filesystem::path panels() const { return root() / "PANELS"; }
    std::filesystem::path ndfRoot() const { return root() / "NDF"; }
    std::filesystem::path rtfRoot() const { return root() / "RTF"; }
    std::filesystem::path projectFolder(const std::string& name) const { return panels() / name; }
    // The panel-program folder of a project: the NDF root and the short name.
    std::filesystem::path ndfFolder(const std::string& name) const;

    // The VX route without the dialog: the file named in the main window's file
    // dialog, then frmStepStartNewProject.loadNewProjectFromVxFile.
    bool newProject(const std::string& name, const std::filesystem::path& vx = sampleVx());
    // Saves from the control panel.
    bool save();
    // A project of that name saved in its folder and closed again.
    void savedProject(const std::string& name);
    // A copy of the sample board with another page unit (0 inches, 1 mils, 2 millimetres).
    std::filesystem::path sampleInUnit(int unit);

    // The step log of the open, and its texts without the times (an empty line stays "").
    std::string openLog() const;
    std::vector<std::string> openLogTexts() const;
    // The texts of every box shown so far.
    std::vector<std::string> boxTexts() const;

    NdfImportDouble commands;
};

// Writes a panel-program file: the lines, an empty line and a trailer that holds.
void writeNdfFile(const std::filesystem::path& file, const std::vector<std::string>& lines);
// The same file with its trailer left as it was and one line changed.
void tamperNdfFile(const std::filesystem::path& file);

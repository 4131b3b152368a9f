#pragma once
// The desktop half of the demo: the program's roots below a work folder and
// the desktop program driven through its forms over a scripted user
// interface, stage by stage. demorun runs the stages in order; the tests run
// them on variants of the sample.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DemoSteps.h"

namespace ui {
class ScriptedUi;
}

namespace demo {

inline constexpr const char* kDemoProject = "DemoBoard";

// A stage that did not do what it should; the text names the stage and holds
// the message boxes it showed.
struct StageFailed {
    std::string text;
};

// The roots below the work folder.
struct Roots {
    std::filesystem::path work, rel, ndf, rtf, panels, help, home, inspect;
    // The panel program's folder: the NDF root and the hash of the project name.
    std::filesystem::path panelProgram() const;
};

// What the roots get from the build and the sample.
struct RootFiles {
    std::filesystem::path plugin;      // ORB2.so
    std::filesystem::path compiler;    // boardcomp
    std::filesystem::path images;      // the program's images folder
    std::filesystem::path thresholds;  // the sample's threshold file
    std::filesystem::path libraryMaker;  // tw_mkpkglib; empty: an empty library file
    std::filesystem::path libraryRows;   // the rows of the sample's package library
    std::filesystem::path sliceDefaults;  // the release's algorithmSlice.defaults
    std::filesystem::path triangulator;   // meshTriangulator; empty: none
};

// Empties the work folder (new, empty or made by an earlier run) and makes the
// release root (bin/ORB2.so, master/boardcomp, config with the images, CALIB,
// voz) and the other roots with the files the program's start-up checks for.
// The sample's threshold file goes where the program keeps threshold files,
// the folder "thresholds" beside the release root.
Roots makeRoots(const std::filesystem::path& work, const RootFiles& files);
// The roots of a work folder that an earlier run made and saved the project
// in, kept as they are; nothing for a new, empty or unfinished folder.
std::optional<Roots> madeRoots(const std::filesystem::path& work);
// The environment that names the roots.
void setEnvironment(const Roots& r);
// The engine's description files (FAMALGNM.DAT, which the slice editor reads)
// written into rel/voz by a vexarhost run that only initialises the engine.
void describeEngine(const std::filesystem::path& vexarhost, const Roots& r);

// The files of a panel program folder (paths relative to it) with their bytes,
// dates and times masked: a date ("2024-03-05", "3/5/2024") or time
// ("14:07:09", "2:07 PM") becomes "#", and a file that held one gets its
// checksum line masked too.
std::map<std::string, std::string> panelProgramFiles(const std::filesystem::path& folder);
// The same files with the lines of project.tracewise that record the export
// before (the program name it was made for, the panel last exported and the
// step's state, which an export itself changes) and its checksum line masked,
// and algslice.ndf with its slice-order blocks sorted and its checksum masked
// (each opening of the slice editor reverses the stored order).
std::map<std::string, std::string> withoutExportRecord(std::map<std::string, std::string> files);
// The differences of two such sets, one line each ("" when they are the same).
std::string differences(const std::map<std::string, std::string>& first,
                        const std::map<std::string, std::string>& second);

// The desktop program over a scripted user interface, with the stand-ins of
// the steps whose forms are not built yet. The destructor puts the program's
// globals back. Each stage throws StageFailed.
class DesktopRun {
public:
    DesktopRun();
    ~DesktopRun();
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    // The forms the stand-ins took the place of.
    const std::vector<std::string>& standIns() const { return standIns_; }
    ui::ScriptedUi& ui();

    void startUp();
    // Start New Project through its dialog from a copy of the CAD file.
    void startNewProject(const std::filesystem::path& vx);
    // Set Project Options through its form: Tarn M830, the first solder-thickness
    // table, a 62-mil panel and the threshold file chosen with Browse; Finish.
    void setProjectOptions(const std::filesystem::path& thresholds);
    // Define Panel through its form: the panel 4 x 3 inches, Board_1 at the
    // origin (made by the opening), Board_2 at (2, 1.5) inches turned 180,
    // which Apply places at (4, 3); Finish.
    void definePanel();
    // Assign Packages through its form: Import Packages with the library
    // chosen in the file dialog, then Finish.
    void assignPackages(const std::filesystem::path& library);
    // Auto Step from the control panel over every step; where it stops at
    // Select Alignment Points, that step through its form, then Auto Step again.
    void autoStep();
    // Export and Compile: Run Export, then Exit.
    void exportAndCompile();
    // Every stage from the start-up to Export and Compile on the CAD file `vx`,
    // with the demo's threshold file and package library below `r.work`.
    void toPanelProgram(const Roots& r, const std::filesystem::path& vx);
    // Save from the toolbar; the saved project file.
    std::filesystem::path save(const Roots& r);
    // The saved project opened again through Open Project.
    void reopen(const Roots& r);

private:
    void beginStage();
    std::string stageBoxes() const;
    [[noreturn]] void failStage(const std::string& text) const;
    void checkUi(const std::string& stage) const;
    void clickAutoStep();
    void selectAlignmentPoints();
    // Center of Grid, Place Map Points, Create New Mesh and Finish on the open step.
    void setupSurfaceMapPoints();

    std::unique_ptr<ui::ScriptedUi> ui_;
    std::vector<std::string> standIns_;
    std::vector<std::string> uiFailures_;
    std::size_t boxesBefore_ = 0;
};

}  // namespace demo

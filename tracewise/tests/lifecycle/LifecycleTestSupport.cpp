/*
 * Runs the lifecycle routes of the started shell inside a sandbox folder and turns what they leave
 * behind, such as step logs and message boxes, into plain texts for comparison. A VX file is
 * handed over through the file name of the main window's dialog, by newProject and by the import
 * double alike, so that name must be set before the route that reads it. The sandbox and the
 * double share the application's globals, which the constructor resets and the destructor partly
 * clears again. Panel-program files get a trailer computed from their own lines, and a later edit
 * makes that trailer wrong.
 */
#include "LifecycleTestSupport.h"

#include <fstream>

#include "TestSupport.h"
#include "app/DirectoryUtilk7rState.h"
#include "app/clsPlexora.h"
#include "app/mdlMainHashName.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "ndfcheck/mdlCheckSum.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "shell/main/mdiPlexora.h"
#include "lifecycle/frmStepStartNewProject.h"

namespace fs = std::filesystem;

// The call is recorded before importOk is looked at, so a refused import appears in calls too. On
// refusal nothing is copied and the dialog keeps its former file name.
bool NdfImportDouble::ImportNDFThroughVIRDEX(const std::string& strNDFDirectory) {
    calls.push_back("import " + strNDFDirectory);
    if (!importOk) return false;
    // Overwriting is allowed because a second import in the same sandbox meets the copy of the
    // first, and copy_file would throw on it.
    fs::copy_file(LifecycleSandbox::sampleVx(), converted, fs::copy_options::overwrite_existing);
    mdiPlexora::instance().CommonDialog.fileName = converted.string();
    return true;
}

bool NdfImportDouble::readNdfDirectories(const std::string& strPanelName, const std::string&) {
    calls.push_back("read " + strPanelName);
    return readOk;
}

LifecycleSandbox::LifecycleSandbox() {
    commands.converted = settingsDir() / "TempNDF.VX";
    // The application's default thresholds, which an open reads for a project without initial thresholds.
    fs::create_directories(root() / "thresholds");
    // The folder and the threshold file are written before start(), so the shell finds them in
    // place from its first moment.
    twtest::writeFileBytes(root() / "thresholds/BRISK.thresholds",
                           "# default thresholds\r\n@GULLWING_HEEL 0 MIN_LEN 12.5 \"\" \"\" \"INITIAL\"\r\n");
    EXPECT_EQ(start(), 0);
    // Installed only once the shell has started; from here on the lifecycle's commands go to the
    // recording double.
    ProjectCommands::install(&commands);
    mdlSaveLoad::g_dictTestStatusChanges = {};
    mdlSaveLoad::g_strAppliedComponentChanges.clear();
}

LifecycleSandbox::~LifecycleSandbox() {
    // The double is a member of this object and is destroyed right after this body, so the
    // installed pointer has to be withdrawn first.
    ProjectCommands::install(nullptr);
    mdlSaveLoad::g_strAppliedComponentChanges.clear();
}

fs::path LifecycleSandbox::sampleVx() { return twtest::sourceDir() / "examples/boards/sample.VX"; }

fs::path LifecycleSandbox::ndfFolder(const std::string& name) const {
    return ndfRoot() / mdlMain::getHashName(name, 8);
}

bool LifecycleSandbox::newProject(const std::string& name, const fs::path& vx) {
    mdiPlexora::instance().CommonDialog.fileName = vx.string();
    return frmStepStartNewProject::instance().loadNewProjectFromVxFile(name);
}

bool LifecycleSandbox::save() {
    // saveProject takes no argument for the form it is called from; that is told through
    // strActiveForm, which therefore has to be set first.
    g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    return mdlSaveLoad::saveProject();
}

// A failed ASSERT leaves only this helper. The calling test carries on unless it checks for a
// fatal failure itself.
void LifecycleSandbox::savedProject(const std::string& name) {
    ASSERT_TRUE(newProject(name));
    ASSERT_TRUE(save());
}

fs::path LifecycleSandbox::sampleInUnit(int unit) {
    std::string text = twtest::readFileBytes(sampleVx());
    // Changes the first "UNIT 1", six characters long, so unit 2 gives "UNIT 2" in
    // sample-unit2.VX. The sample must hold that text: without a match, replace would throw
    // out_of_range.
    const std::size_t at = text.find("UNIT 1");
    text.replace(at, 6, "UNIT " + std::to_string(unit));
    const fs::path out = root() / ("sample-unit" + std::to_string(unit) + ".VX");
    twtest::writeFileBytes(out, text);
    return out;
}

// A log that was not written reads as an empty text, the same as an empty log.
std::string LifecycleSandbox::openLog() const {
    const fs::path log = DirectoryUtilk7r::getStepLogPath("ExistingProjectLoad.log");
    return fs::exists(log) ? twtest::readFileBytes(log) : std::string();
}

std::vector<std::string> LifecycleSandbox::openLogTexts() const {
    std::vector<std::string> out;
    for (const std::string& line : compat::splitLines(openLog())) {
        // Cuts up to and including the first tab, which ends the time; a line without a tab is
        // kept whole.
        const std::size_t tab = line.find('\t');
        out.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return out;
}

std::vector<std::string> LifecycleSandbox::boxTexts() const {
    std::vector<std::string> out;
    for (const auto& m : const_cast<LifecycleSandbox*>(this)->ui().messages()) out.push_back(m.text);
    return out;
}

void writeNdfFile(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    // The checksum is running global state. It is reset, fed the lines in file order and read at
    // the end, so no other checksum work may come in between. The lines are added before their
    // conversion to Windows-1252, and the empty line ahead of the trailer is not part of the sum.
    mdlCheckSum::resetChecksum();
    std::string text;
    for (const std::string& line : lines) {
        mdlCheckSum::addLineToChecksum(line);
        text += compat::encodeWindows1252(line) + "\r\n";
    }
    text += "\r\n.CHECKSUM: " + mdlCheckSum::computeChecksum() + "\r\n";
    twtest::writeFileBytes(file, text);
}

// Puts an extra line at the top and leaves the trailer untouched, so the stored checksum no longer
// fits the content.
void tamperNdfFile(const fs::path& file) {
    std::string text = twtest::readFileBytes(file);
    text.insert(0, "#edited outside\r\n");
    twtest::writeFileBytes(file, text);
}

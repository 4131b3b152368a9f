/*
 * Builds the project that the package library tests work on and offers the few actions they share.
 * The constructor adds packages, assigns them to the components of boards A and B, sets up tuned
 * thresholds and then refreshes the control panel, from which openStep() opens the step by its
 * button. File dialogs are answered in advance through chooseFile(), and makeL1() writes the
 * library file that the SO8 package already names as its source.
 */
#include "PackageLibraryWorld.h"

#include <gtest/gtest.h>

#include "PackageLibraryBuilder.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"
#include "ui/ScriptedUi.h"

namespace steps_test {

PackageLibraryWorld::PackageLibraryWorld() {
    // Registration outlives a single world, so a later world in the same run finds the step
    // registered and skips this.
    if (!ShellForms::isRegistered(frmStepUpdatePackageLibrary::kName)) frmStepUpdatePackageLibrary::registerStep();
    clsProject& p = project();
    // Adds a package and, given a land pattern name, copies pins from board A's pattern of that
    // name: one pin per pad, with the pad's name and number, all in subtype S1. An empty name
    // leaves the package without pins.
    auto add = [&](const std::string& name, const std::string& landPattern, const std::string& status,
                   const std::string& source) {
        auto pkg = p.colPackages()->Add(name, 0, true, "GULLWING", 0, 100, 0, source, status, 0, 0, name);
        if (landPattern.empty()) return;
        for (const auto& lp : *board("A").colLandPatterns()) {
            if (lp->strName != landPattern) continue;
            for (const auto& pad : *lp->colPads())
                pkg->colPins()->Add(pad->strName, pad->lngNumber, "Rectangle", 10, 10, 0, 0, 0, 0, 0, 50, "GULLWING",
                                    "S1", true, 0, 0, "Rectangle", 10, 10, 0, 0, pad->strName);
        }
    };
    // Only the path is stored here; the file itself exists once makeL1() has been called.
    add("SO8", "SO8", "Modified", lib("L1.mdb"));
    add("CHIP", "0603", "No Changes", "");
    add("PINLESS", "", "New Package", "");
    // No component is given this package below, so it stays in the project without a use.
    add("UNUSED", "", "No Changes", "");
    for (const char* b : {"A", "B"}) {
        for (const auto& c : *board(b).colComponents()) {
            const std::string& lp = c->strLandPatternName;
            // The land pattern decides first and the reference name only after it: TP1 gets
            // PINLESS if its pattern is neither SO8 nor 0603, and the remaining components get no
            // package name.
            c->strPackageName = lp == "SO8" ? "SO8" : lp == "0603" ? "CHIP" : c->strReferenceName == "TP1" ? "PINLESS" : "";
            // Subtypes S1, S2 and S3 of GULLWING are in use on the SO8 parts.
            if (lp == "SO8" && c->colSubtypePins())
                for (const char* st : {"S1", "S2", "S3"})
                    c->colSubtypePins()->Add(std::string("P") + st, 1, "GULLWING", st, 1, 1, 0, 0, "Top",
                                             std::string("P") + st);
        }
    }
    // A collection the project already has is kept; a new one is made only where there is none, as
    // the Add below needs it.
    if (!p.colThresholdsTuned()) p.colThresholdsTuned(std::make_shared<colThreshTuned>());
    auto g = p.colThresholdsTuned()->Add("GULLWING", "GULLWING");
    auto t1 = g->colThreshAlgs()->Add("ALG1", "ALG1")->colThreshSubtypes()->Add("T1", 0, "T1");
    t1->colThresholds()->Add("TH1", "5", "", "tuned", "TH1");
    // S1 and S2 share the tuned subtype T1, so one set of thresholds serves two subtypes.
    g->dictSubtypeMap()->Add("S1", "T1");
    g->dictSubtypeMap()->Add("S2", "T1");
    g->dictSubtypeMap()->Add("S3", "T3");  // T3 is in no subtype list
    g->dictSubtypeList()->Add("T1", 1);
    // Comes last, so that the control panel reflects the packages and assignments made above.
    mdlProcessControlPanel::refreshControlPanel();
}

// Opens the step through the control panel's button, as a user would, and expects the form to be
// loaded by the time the click returns.
frmStepUpdatePackageLibrary& PackageLibraryWorld::openStep() {
    frmPlexoraControlPanel::instance().cmdUpdatePackageLibrary.user().click();
    frmStepUpdatePackageLibrary* s = loadedStep();
    EXPECT_NE(s, nullptr);
    return *s;
}

// Gives null when the step is not loaded, so tests can also use it to check that the step has
// closed.
frmStepUpdatePackageLibrary* PackageLibraryWorld::loadedStep() {
    return dynamic_cast<frmStepUpdatePackageLibrary*>(ShellForms::loaded(frmStepUpdatePackageLibrary::kName));
}

// Queues the answer for the next file dialog, so call it before the action that opens one. An
// empty path stands for a cancelled dialog, and save selects which of the two queues gets the
// answer.
void PackageLibraryWorld::chooseFile(const std::string& path, bool save) {
    ui::FileDialogResult r;
    r.cancelled = path.empty();
    r.path = path;
    if (save) ui().answerFileSave(r);
    else ui().answerFileOpen(r);
}

// Writes a library with one land pattern and one package, both SO8 and both taken from board A,
// and returns its path for use with chooseFile().
std::string PackageLibraryWorld::makeL1() {
    PackageLibraryBuilder l1(lib("L1.mdb"));
    l1.landPatternFrom(board("A"), "SO8", "SO8", "XLocation", 1);
    l1.packageFor(board("A"), "SO8", "SO8", "SO8", "GULLWING");
    l1.done();
    return lib("L1.mdb");
}

}  // namespace steps_test

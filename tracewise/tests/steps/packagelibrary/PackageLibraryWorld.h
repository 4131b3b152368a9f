#pragma once
// The Update Package Library tests over the Assign Packages world: board A's
// and B's components get packages (SO8 on U2 and U7, CHIP on the 0603 parts,
// PINLESS on TP1; UNUSED on none), SO8 "Modified" from the library L1, and a
// tuned family GULLWING with project subtypes S1 and S2 mapped to tuned T1
// and S3 to T3 (no such tuned subtype), all three in use on the SO8 parts.

#include <string>

#include "AssignPackagesFixture.h"
#include "TestSupport.h"

class frmStepUpdatePackageLibrary;

namespace steps_test {

class PackageLibraryWorld : public AssignPackagesWorld {
public:
    PackageLibraryWorld();
    // Opens the step through the control panel's button.
    frmStepUpdatePackageLibrary& openStep();
    static frmStepUpdatePackageLibrary* loadedStep();
    // Answers the next file dialog with `path` (empty: Cancel).
    void chooseFile(const std::string& path, bool save = false);
    std::string lib(const std::string& name) const { return (dir.path() / name).string(); }
    // L1: the SO8 land pattern of board A with pad 1 one mil further right and its package.
    std::string makeL1();

    twtest::TempDir dir;
};

}  // namespace steps_test

#pragma once
// The roots a test of the demo's desktop stages runs below: the programs and
// files that demo_stage_programs (CMakeLists.txt) gives the test.
#include <filesystem>

#include "DemoDesktop.h"
#include "TestSupport.h"

inline demo::Roots demoStageRoots(const std::filesystem::path& work) {
    const std::filesystem::path examples = twtest::sourceDir() / "examples/demo";
    return demo::makeRoots(work, {ORB2_LIBRARY, BOARDCOMP_PROGRAM, IMAGES_FOLDER, examples / "DemoBoard.thresholds",
                                  MKPKGLIB_PROGRAM, examples / "DemoBoard.library",
                                  twtest::sourceDir() / "tracewise/config/defaults/algorithmSlice.defaults",
                                  TRIANGULATOR_PROGRAM});
}

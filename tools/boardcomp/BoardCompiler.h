#pragma once
// The board compiler: turns a verified panel program into the runtime panel
// the engine loads (one runtime board per board instance) and writes it below
// the RTF root through the runtime-file writers.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "NdfProgram.h"
#include "runtimefiles/RuntimePanel.h"

namespace boardcomp {

struct CompileSettings {
    int32_t frameWidth = 512;
    int32_t frameHeight = 512;
};

// RELROOT/config/boardcomp.cfg: "FrameWidth" and "FrameHeight" lines ("name=value" or "name value").
CompileSettings readCompileSettings(const std::string& releaseRoot);

// The export's placeholder components (a fiducial stand-in of an empty side), which no board holds.
bool isPlaceholderComponent(const std::string& name);

// The runtime panel of the program; components without a slice order are
// reported on `out`. CompileFailure (exit 3) on a record it cannot compile.
RuntimePanel compileProgram(const NdfProgram& program, const CompileSettings& settings, std::ostream& out);

// Writes the panel files and every instance folder; CompileFailure (exit 4) when a file cannot be written.
void writeRuntimePanel(const RuntimePanel& panel, const std::string& rtfRoot);

// The whole program run: arguments "<program> -n<NDF root> -r<RTF root>" (or "-n <root>"); returns the exit code.
int32_t runBoardComp(const std::vector<std::string>& arguments, const std::string& releaseRoot, std::ostream& out,
                     std::ostream& err);

}  // namespace boardcomp

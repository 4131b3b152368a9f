#pragma once
// The first half of an NDF import: the panel program's folder checked (no
// calibration program, the files it needs, their checksum trailers), the NDF
// cleaner run when needed, and the converter driven to save the program's CAD
// data as the settings folder's "TempNDF.VX".

#include <cstdint>
#include <string>

#include "compat/WorkHold.h"

class NdfFeedback;

namespace mdlNDFLoad {

// `folder` gets a trailing separator when it lacks one. True when TempNDF.VX
// was written (also when the converter's Exit failed afterwards); False after
// the user was told why (a cleaner failure ends it silently unless asked).
// Every delete and rename of package.ndf and surfmap.ndf is checked before the
// first is made; a failure undoes those made.
bool ImportNDFThroughVIRDEX(std::string& folder, NdfFeedback& feedback);

// While one lives, the hold ImportNDFThroughVIRDEX takes on the panel folder
// is kept in it, past the conversion, until the whole import has read the
// program (readNdfDirectories): another program's export cannot replace the
// program between the two reads. One at a time.
class NdfImportHold {
public:
    NdfImportHold();
    ~NdfImportHold();
    NdfImportHold(const NdfImportHold&) = delete;
    NdfImportHold& operator=(const NdfImportHold&) = delete;
    // Moves `hold` into the live NdfImportHold, if there is one.
    static void keep(compat::WorkHold& hold);

private:
    compat::WorkHold hold_;
    NdfImportHold* outer_;
};

// Runs the NDF cleaner for the program named by the folder's DIR_ID.DAT. True
// when it succeeded or, in a debug mode, the user chose to go on.
bool runNdfCleaner(std::string& folder, NdfFeedback& feedback);

}  // namespace mdlNDFLoad

namespace mdlNDFcleanerCall {

// Starts serverRelay with {"writeCleanNdfsForTracewise", programName} (no
// shell), pumping and draining its output while it runs, and reads the first
// 4000 bytes of its reply: 0 success, -2 not started (also for a name holding a
// double quote, "%" or a control character), -4 an "ERROR:" reply, -5 neither
// or a non-zero exit. Every negative code has shown its box.
int16_t runCommandWithPipe(const std::string& programName, NdfFeedback& feedback);

}  // namespace mdlNDFcleanerCall

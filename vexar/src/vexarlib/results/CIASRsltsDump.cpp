// The description dump of the characteristic writer: the result format files,
// the converter runs, the family, version and threshold descriptions, and
// last the marker CURIAS.DAT, whose presence means a complete dump.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "compat/Process.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"

namespace {

// IASROOT (at most 255 characters) and "\CURIAS.DAT"; the VOZ root when IASROOT is not set.
std::string markerPath() {
    const char* root = std::getenv("IASROOT");
    if (!root) return getVozRoot() + "CURIAS.DAT";
    std::string r(root);
    if (r.size() > 255) r.resize(255);
    return r + "\\CURIAS.DAT";
}

// The converter on one format file, when its selector file is in the VOZ root: not
// waited for, a failed start ignored.
void convert(const char* selector, int32_t formatFlag) {
    if (enginepaths::resolveExisting(getVozRoot() + selector).empty()) return;
    const std::filesystem::path program = enginepaths::openPath(getRelRoot() + "bin\\resshaper");
    const std::string format = enginepaths::openPath(descfiles::resultFormatFileName(formatFlag)).string();
    compat::startProcess(std::filesystem::absolute(program), {"resshaper", "-r" + format, "-aCUSTDEF"});
}

}  // namespace

int32_t CIASRslts::DumpVOZFiles(int32_t force) {
    const std::string marker = markerPath();
    std::error_code ec;
    if (force == 0 && std::filesystem::is_regular_file(enginepaths::resolveExisting(marker), ec)) return 0;
    const t_AlgFamTbl* table = engine_ ? engine_->getAlgFamTbl() : nullptr;
    const int32_t failuresBefore = descfiles::writeFailures();
    WriteFormatFile(table, 1);
    WriteFormatFile(table, 0);
    convert("CUSTDEF.NOR", 0);
    convert("CUSTDEF.DIA", 1);
    descfiles::writeFamilyAlgorithmNames(table);
    descfiles::writeAlgorithmVersions(table);
    descfiles::writeDefaultThresholds(table);
    descfiles::writeMachineThresholds(table);
    descriptionsWritten_ = descfiles::writeFailures() == failuresBefore;
    // Without the marker the next start writes every file again.
    if (!descriptionsWritten_) return 1;
    // The results files take their version block from the marker: one left unwritten fails Init as the others do.
    descfiles::writeTextFile(marker, std::string("VEXAR, VOZ_BUILD_ID: ") + (engine_ ? engine_->getReleaseId() : ""));
    descriptionsWritten_ = descfiles::writeFailures() == failuresBefore;
    return 1;
}

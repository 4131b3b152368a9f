/*
 * Sets the FOV rules and pin FOVs of the open project from an optional data file. readFOVNDF puts
 * the machine defaults in place first, lets the file's groups replace them in the project's own
 * rule dictionary, and then passes the package records to setPinFovs. If anything raises along the
 * way, the defaults are set once more and the pins are filled from the records gathered so far.
 */
#include "project/mdlNDFLoadFov.h"

#include <cmath>
#include <filesystem>

#include "app/FileUtilk7r.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlMainPitchGaps.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfFeedback.h"
#include "ndf/mdlNDFLoadFovData.h"
#include "project/mdlPackageFov.h"

namespace mdlNDFLoad {
namespace {

using Records = compat::OrderedDictionary<std::pair<std::string, std::string>>;

// The limits lie half a unit outside the 16-bit range, so a fraction such as 32767.4 still passes,
// while 40000, infinity or plain text raises TypeMismatch naming the package.
int32_t recordValue(const std::string& text, const std::string& package) {
    double v = 0.0;
    if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v) || v < -32768.5 || v > 32767.5)
        throw compat::Error(compat::err::TypeMismatch, "mdlNDFLoad:readFOVNDF",
                            "fov_data.ndf, package " + package + ": \"" + text + "\" is no 16-bit number");
    return compat::toInt16(v);
}

// A pin with a package record takes that record's values and is marked as an exception; one
// without gets its values from its pitch. It must therefore run after the project's rules are
// settled.
void setPinFovs(const Records& records) {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    if (!project.colPackages()) return;
    for (const auto& package : *project.colPackages()) {
        const std::pair<std::string, std::string>* record = records.Find(package->strName);
        const size_t suffix = package->strName.find("_K7RPKG");
        // The full name wins; failing that, the part before the suffix is tried, so "QFP_K7RPKG2"
        // finds a record for "QFP".
        if (!record && suffix != std::string::npos) record = records.Find(package->strName.substr(0, suffix));
        if (!package->colPins()) continue;
        for (const auto& pin : *package->colPins()) {
            if (record) {
                pin->intFOV = recordValue(record->first, package->strName);
                pin->intResolution = recordValue(record->second, package->strName);
                pin->blnFOVException = true;
            } else {
                int32_t fov = 0, resolution = 0;
                mdlPackage::getProjectFOVForPitch(pin->dblPitch, fov, resolution);
                pin->intFOV = fov;
                pin->intResolution = resolution;
            }
        }
    }
}

// Returns the project's own dictionary, not a copy, so what rebuildFovGroups writes takes effect
// at once.
compat::Dictionary& projectRuleSet() {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    const compat::Collection& rules = mdlModel::objectRef(project.colFOVRules(), "colFOVRules");
    return mdlModel::objectRef(rules.Item(mdlMain::kFovRulesKey).toDictionary(), "FOVRULES");
}

}  // namespace

void readFOVNDF(const std::string& folder, NdfFeedback& feedback, const std::function<void()>& setDefaultFovRules) {
    const std::string warning = fovDataWarning(folder);
    // Declared outside the try so that the handler can still use the package records read before a
    // failure.
    FovDataFile data;
    setDefaultFovRules();
    try {
        const std::filesystem::path file = compat::findCaseInsensitive(folder, "fov_data.ndf");
        std::error_code ec;
        if (!file.empty() && !std::filesystem::is_symlink(file, ec) && std::filesystem::is_regular_file(file, ec)) {
            readFovDataFile(file, mdlFormatData::unitsToPageUnits, data);
            if (!rebuildFovGroups(data, projectRuleSet()))
                feedback.messageBox(warning, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, "");
            else if (data.rules.size() > 1)
                mdlMain::closeFovPitchGaps();
        }
        setPinFovs(data.packages);
    } catch (const std::exception& e) {
        const compat::Error* error = dynamic_cast<const compat::Error*>(&e);
        const std::string number = std::to_string(error ? error->number : compat::err::Internal);
        std::string message =
            "Error in mdlNDFLoad:readFOVNDF\r\n\r\nThere was an error reading the FOV_DAT.NDF file.\r\n"
            "Read ignored and application defaults will be used.\r\n\r\nErr.Description: " +
            (error ? error->description : std::string(e.what())) + "\r\nErr.Number: " + number;
        // Copied before logError gets the message, so the dialog shows the text exactly as built
        // here.
        std::string shown = message;
        std::string logName;
        FileUtilk7r::logError(logName, message, false, e.what(), number, "mdlNDFLoad:readFOVNDF", false, false);
        feedback.messageBox(shown, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
        setDefaultFovRules();
        setPinFovs(data.packages);
    }
}

}  // namespace mdlNDFLoad

// The threshold source of the Set Project Options step: how the label shows it,
// Browse, the reading of a threshold file and the threshold stage of Finish.

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFLoadThresholds.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "shell/main/mdiPlexora.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }

// Position after the last "/" or "\" (0 when there is none).
std::size_t afterLastSeparator(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? 0 : sep + 1;
}

// The first four fields of a line split at blanks; false when it has fewer.
bool firstFourFields(std::string_view line, std::array<std::string_view, 4>& fields) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // `at` passes the end once the last field has been taken: "a b c" has size 5, and after
        // "c" `at` is 6, so the fourth field is missing. Two blanks in a row give an empty field,
        // and a trailing blank gives an empty last one.
        if (at > line.size()) return false;
        const std::size_t end = std::min(line.find(' ', at), line.size());
        fields[i] = line.substr(at, end - at);
        at = end + 1;
    }
    return true;
}

// The element keyed `name`, added when absent; the last one added is tried
// first, as a file lists the records of one algorithm together.
template <class Col, class Add>
auto namedElement(Col& collection, const std::string& name, const std::string& (*nameOf)(const typename Col::Ptr&),
                  Add&& add) {
    // Items count from 1, so Item(n) with n equal to Count() is the last one.
    if (const int32_t n = collection.Count(); n > 0) {
        auto last = collection.Item(n);
        if (nameOf(last) == name) return last;
    }
    return collection.Exists(name) ? collection.Item(name) : add();
}

// The project's NDF folder: the NDF root and the hashed project name.
fs::path ndfFolder() {
    return compat::resolveOrSelf(fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName(project().strName, 8));
}

}  // namespace

// ---- the label and store rules

bool frmStepSetProjectOptions::isSpecialThresholdSource(const std::string& caption) {
    // The comparison ignores case, and it takes the caption without folder or extension.
    const std::string upper = compat::upperCase(caption);
    return upper == "FROM NDF" || upper == "FROM PROJECT";
}

// The caption is the file name without its extension and the tooltip is the full path. With
// specialToolTip set, "C:\T\From NDF.thresholds" gives the caption "From NDF" and the tooltip
// "C:\T\*.thresholds".
frmStepSetProjectOptions::ThresholdLabel frmStepSetProjectOptions::thresholdLabel(const std::string& path,
                                                                                 bool specialToolTip) {
    ThresholdLabel label;
    label.caption = path.substr(afterLastSeparator(path));
    // Only the part from the last dot goes, so "a.b.thresholds" shows as "a.b".
    if (const std::size_t dot = label.caption.find_last_of('.'); dot != std::string::npos)
        label.caption.resize(dot);
    label.toolTip = path;
    if (specialToolTip && isSpecialThresholdSource(label.caption))
        label.toolTip = path.substr(0, afterLastSeparator(path)) + "*.thresholds";
    return label;
}

// Turns the label back into the path the project stores. For a special source the folder comes
// from the tooltip and the name from the caption: "C:\T\*.thresholds" and "From NDF" give
// "C:\T\From NDF", without an extension, which thresholdLabel shows again under the same caption.
std::string frmStepSetProjectOptions::storedThresholdFile(const std::string& caption, const std::string& toolTip) {
    if (!isSpecialThresholdSource(caption)) return toolTip;
    return toolTip.substr(0, afterLastSeparator(toolTip)) + caption;
}

void frmStepSetProjectOptions::showThresholdSource(const std::string& path, bool specialToolTip) {
    const ThresholdLabel label = thresholdLabel(path, specialToolTip);
    lblThreshold.setCaption(label.caption);
    lblThreshold.setToolTipText(label.toolTip);
}

// ---- Browse

void frmStepSetProjectOptions::cmdUpdate_Click() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // With nothing shown yet, the dialog starts from the application's default threshold file,
    // otherwise from the path in the tooltip.
    const std::string initial = lblThreshold.caption().empty()
                                    ? objectRef(g_clsPlexora, "g_clsPlexora").getDefaultThresholdFile()
                                    : lblThreshold.toolTipText();
    std::string chosen, name;
    // Passing false keeps the chosen path in full as the tooltip, where prepareThresholds later
    // reads it. The file itself is not opened before Finish.
    if (mdiPlexora::instance().requestThresholdFile(chosen, name, "thresholds", initial, "Default Threshold File"))
        showThresholdSource(chosen, false);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// ---- reading

void frmStepSetProjectOptions::fileLines(const std::string& path, const std::function<bool(std::string_view)>& line) {
    std::error_code ec;
    // The error-code overload does not throw; a path that cannot be queried counts as no folder
    // and goes on to the reader.
    if (fs::is_directory(path, ec))
        throw compat::Error(75, "frmStepSetProjectOptions:fileLines", "The path " + path + " is a folder.");
    compat::forEachTextLine(path, line);
}

// Files one record under family, algorithm and threshold name, creating the levels as they are
// first met. Lines that do not have the expected form are skipped without an error, so one odd
// line does not reject the whole file.
void frmStepSetProjectOptions::addDefaultThresholdRecord(const std::string& line,
                                                         std::shared_ptr<colThreshInitial>& into, bool& newCollection) {
    std::array<std::string_view, 4> fields;
    if (!firstFourFields(line, fields)) return;
    const std::string_view first = fields[0];
    // The first field must start with "@" and hold an underscore after it, since the names are cut
    // at the underscores.
    if (first.size() < 2 || first[0] != '@' || first.find('_', 1) == std::string::npos) return;
    const std::size_t quote = line.find('"');
    std::vector<std::string> quoted;
    mdlNDFLoad::splitQuotedFields(quote == std::string::npos ? std::string() : line.substr(quote), quoted);
    const std::size_t u1 = first.find('_', 1);
    const std::string family(first.substr(1, u1 - 1));
    // "@FAM_ALG_X" gives u1 = 4 and u2 = 8, hence family "FAM" and algorithm "ALG". Without a
    // second underscore the algorithm runs to the end of the field.
    const std::size_t u2 = first.find('_', u1 + 1);
    const std::string algorithm(first.substr(u1 + 1, u2 == std::string::npos ? std::string::npos : u2 - u1 - 1));
    // A record without a family or algorithm name could not be keyed.
    if (family.empty() || algorithm.empty()) return;
    const std::string name(fields[2]);
    const std::string value(fields[3]);
    if (quoted[2] != "INITIAL") return;
    // The first record kept starts a fresh collection and clears the flag, so that the records
    // after it are gathered in the same one.
    if (newCollection || !into) {
        into = std::make_shared<colThreshInitial>();
        newCollection = false;
    }
    const auto fam = namedElement(
        *into, family, [](const std::shared_ptr<clsThreshInitial>& f) -> const std::string& { return f->strFamilyName; },
        [&] { return into->Add(family, family); });
    colThreshInitialAlgs& algs = objectRef(fam->colThreshInitialAlgs(), "colThreshInitialAlgs");
    const auto alg = namedElement(
        algs, algorithm, [](const std::shared_ptr<clsThreshInitialAlg>& a) -> const std::string& { return a->strAlgName; },
        [&] { return algs.Add(algorithm, algorithm); });
    colThresholds& thresholds = objectRef(alg->colThresholds(), "colThresholds");
    // When a name is repeated within one algorithm, the first value stands.
    if (thresholds.Exists(name)) return;
    thresholds.Add(name, value, "", quoted[2], name);
}

// Returns true only when the source was read without an exception and at least one family was
// stored. An exception is turned into `failure`, whose number stays at its default when the lines
// were merely unusable; `into` may then be empty or, after an exception, partly filled.
bool frmStepSetProjectOptions::readThresholdLines(const LineSource& source, const std::string& path,
                                                  std::shared_ptr<colThreshInitial>& into, ReadFailure& failure) {
    failure = ReadFailure{};
    into = std::make_shared<colThreshInitial>();
    bool newCollection = true;
    int32_t read = 0;
    try {
        source(path, [&](std::string_view text) {
            std::string line(text);
            mdlNDFLoad::normalizeWhitespace(line, true);
            if (!line.empty() && line[0] == '@') {
                addDefaultThresholdRecord(line, into, newCollection);
                // Counts the "@" lines, including those that addDefaultThresholdRecord skipped, so
                // the collection's own count is tested as well at the end.
                ++read;
            }
            return true;
        });
    } catch (const compat::Error& e) {
        failure = ReadFailure{e.number, e.source, e.description};
        return false;
    } catch (const std::exception& e) {
        failure = ReadFailure{5, "frmStepSetProjectOptions:readThresholdLines", e.what()};
        return false;
    }
    return into->Count() > 0 && read > 0;
}

// Leaves the result in colThreshFromFile, from where commitThresholds hands it to the project. The
// project itself is not touched here, so a failed read costs nothing but that working collection.
bool frmStepSetProjectOptions::readDefaultThresholdFile(const std::string& path) {
    ReadFailure failure;
    blnNewThreshCollection = true;
    const bool ok = readThresholdLines(lineSource_, path, colThreshFromFile, failure);
    blnNewThreshCollection = false;
    // A number of 0 means no exception was caught; a file that was readable but held no usable
    // record gets the message box without a log entry.
    if (failure.number != 0) {
        std::string logName, message = "Error in frmStepSetProjectOptions.readDefaultThresholdFile: " + path;
        FileUtilk7r::logError(logName, message, false, failure.description, std::to_string(failure.number),
                              failure.source, false, false);
    }
    if (ok) return true;
    std::string text = "The file specified for default threshold settings was invalid.";
    if (failure.number == compat::err::FileNotFound)
        text += std::string(kCrLf) + kCrLf + "No file was found at " + path + ".";
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Invalid Threshold File.");
    return false;
}

// ---- the threshold stage of Finish

bool frmStepSetProjectOptions::prepareThresholds(ThresholdPlan& plan) {
    clsProject& p = project();
    // A special source shown on load has a wildcard as its tooltip, which is no file to read, so
    // the original path is used and the source counts as unchanged.
    const std::string path =
        isSpecialThresholdSource(lblThreshold.caption()) ? strOrigThresholdFile : lblThreshold.toolTipText();
    const bool changed = path != strOrigThresholdFile;
    const bool tuned = p.colThresholdsTuned() && p.colThresholdsTuned()->Count() > 0;
    const bool written = mdlMain::hashedFolderFileExists(p.strName, "THRSHLDS.NDF");
    plan = ThresholdPlan{};
    plan.path = path;
    // The question is asked only when there is something to lose: tuned thresholds in memory or a
    // THRSHLDS.NDF already written for the project.
    if (changed && (tuned || written)) {
        const ui::MsgResult answer = mdlMain::showMessageBox(
            std::string("You have changed your default threshold file.") + kCrLf +
                "If you choose to continue, all previous default" + kCrLf + "and tuned information will be lost." +
                kCrLf + kCrLf + "Do you want to update and lose all current information?",
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Update thresholds and lose previous data?");
        // The file is read only after a Yes, because the right side of || is skipped otherwise.
        if (answer != ui::MsgResult::Yes || !readDefaultThresholdFile(path)) {
            showThresholdSource(strOrigThresholdFile, true);
            return false;
        }
        plan.commit = true;
        plan.discardTuned = true;
        return true;
    }
    const bool emptyInitial = !p.colThresholdsInitial() || p.colThresholdsInitial()->Count() == 0;
    // An unchanged source is still read when the project has no initial thresholds.
    if (!changed && !emptyInitial) return true;
    if (!readDefaultThresholdFile(path)) {
        showThresholdSource(strOrigThresholdFile, false);
        return false;
    }
    // discardTuned stays at its default: a changed source gets here only without tuned thresholds
    // and written file, and an unchanged source has no reason to drop its tuned values.
    plan.commit = true;
    return true;
}

// Has to run after storeProjectOptions, which also sets strDefaultThresholdFile, from the label;
// the path that was really read replaces it here.
void frmStepSetProjectOptions::commitThresholds(const ThresholdPlan& plan) {
    if (!plan.commit) return;
    clsProject& p = project();
    p.colThresholdsInitial(colThreshFromFile);
    p.strDefaultThresholdFile = plan.path;
    if (!plan.discardTuned) return;
    p.colThresholdsTuned(std::make_shared<colThreshTuned>());
    std::error_code ec;
    const fs::path folder = ndfFolder();
    // The writer receives only the folder, so both collections are replaced in the project before
    // the call. Without an existing folder nothing is written.
    if (fs::is_directory(folder, ec)) mdlNDFWrite::writeThresholdsNdf(folder);
}

/*
 * Applies the pin numbers and names in pins.ndf of one board side to the loaded model. parseFile
 * sends each "@" line to parseDataLine, which checks the fields and passes them on through members
 * to populateClassesWithData; that updates the component, its package and its land pattern. A
 * failed check skips the line and is counted for one message at the end, while a compat::Error
 * ends the reading. Objects and search positions found for a component are kept while following
 * lines name the same one.
 */
#include "project/PinsNdfReader.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/Assert.h"
#include "app/FileUtilk7r.h"
#include "model/OcxUtil.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsSubtypePin.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfFeedback.h"
#include "ndf/NdfLoadContext.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace {

// A failed check of the file's contents: the record or line is skipped.
struct FailedCheck {
    std::string where;
};

// While a file is read, a failed check skips its record instead of reaching the program's handler.
class SkipOnFailedCheck {
public:
    SkipOnFailedCheck()
        : previous_(Assert::setFailureHandler([](std::string_view where) { throw FailedCheck{std::string(where)}; })) {}
    // Runs on every way out of the scope, so the program's own handler is back even when an error
    // ends the reading.
    ~SkipOnFailedCheck() { Assert::setFailureHandler(previous_); }
    SkipOnFailedCheck(const SkipOnFailedCheck&) = delete;
    SkipOnFailedCheck& operator=(const SkipOnFailedCheck&) = delete;

private:
    Assert::FailureHandler previous_;
};

bool positiveWholeNumber(std::string_view text, int32_t& value) {
    // Five digits at most keep the sum within int32_t, and the range test at the end makes the
    // value fit the int16_t pin number. "00012" is accepted as 12. `value` is also set for numbers
    // out of range, so use it only when the result is true.
    if (text.empty() || text.size() > 5) return false;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return v > 0 && v <= 32767;
}

// The two reference designators the export writes for its own fiducials, in any case.
bool isFakeFiducial(const std::string& reference) {
    constexpr std::string_view kStem = "CORVANE_FAKE_FIDUCIAL_";
    // Exactly one character may follow the stem, so a designator ending in 12 is not taken for a
    // fake fiducial.
    if (reference.size() != kStem.size() + 1) return false;
    const std::string upper = compat::upperCase(reference);
    return upper.starts_with(kStem) && (upper.back() == '1' || upper.back() == '2');
}

// The smallest number from 1 upward that no entry has.
template <class Entries>
int32_t smallestFreeNumber(const Entries& entries) {
    // The loop ends because n entries cannot occupy all the numbers from 1 to n+1. Entries
    // numbered 1, 2 and 4 give 3.
    for (int32_t n = 1;; ++n) {
        bool used = false;
        for (const auto& e : entries) used = used || e->lngNumber == n;
        if (!used) return n;
    }
}

// The rule the three apply steps share. `rename` takes the entry numbered k
// out, renames it and adds it again; false when neither name nor number is found.
template <class Entries, class Entry, class Rename>
bool applyRecord(const Entries& entries, const std::shared_ptr<Entry>& named, const std::string& name, int32_t k,
                 const Rename& rename) {
    // When the name is known, the record sets its number; when only the number is known, the
    // record renames that entry.
    if (named) {
        if (named->lngNumber == k) return true;
        for (const auto& e : entries) {
            if (e != named && e->lngNumber == k) {
                // The entry now holding k must give it up so that numbers stay distinct. With A=1
                // and B=2, the record B 1 moves A to 3, since B still holds 2 at this moment, and
                // then sets B to 1.
                e->lngNumber = smallestFreeNumber(entries);
                break;
            }
        }
        named->lngNumber = k;
        return true;
    }
    for (const auto& e : entries) {
        if (e->lngNumber != k) continue;
        // The copy keeps the entry alive while `rename` removes it from the collection being
        // walked. The return right after the rename matters too, as the loop must not go on over a
        // changed collection.
        const std::shared_ptr<Entry> entry = e;
        rename(entry, name);
        return true;
    }
    return false;
}

}  // namespace

void PinsNdfReader::parseFile(const std::string& panelName, const std::string& sideName,
                              const std::string& sideFolder) {
    // Comes before SkipOnFailedCheck is in place, so a failure here goes to the program's usual
    // handler.
    Assert::check(!panelName.empty() && !sideName.empty(), "PinsNdfReader.parseFile");
    strPanelName_ = panelName;
    strSideName_ = sideName;
    const std::filesystem::path file = mdlNDFLoad::findProgramFile(sideFolder, "pins.ndf");
    if (file.empty())
        throw compat::Error(compat::err::FileNotFound, "PinsNdfReader.parseFile()",
                            "There is no pins.ndf in " + sideFolder + ".");
    strPath_ = file.string();
    board_ = mdlNDFLoad::getBoard(sideName);
    // Drops what an earlier call cached, since it may belong to another board.
    landPatterns_.clear();
    currentReference_.clear();
    component_.reset();
    // Keyed by capitals to match the lookup in populateClassesWithData; of names that differ only
    // in case, the first is kept.
    if (board_ && board_->colLandPatterns())
        for (const auto& lp : *board_->colLandPatterns()) landPatterns_.emplace(compat::upperCase(lp->strName), lp);
    const std::vector<std::string> lines = mdlNDFLoad::readProgramLines(file);
    int32_t failures = 0;
    std::string first;
    // From here to the end of the function a failed check throws FailedCheck, which the loop below
    // catches line by line.
    const SkipOnFailedCheck skipping;
    std::string line;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& raw = lines[i];
        // Only blanks are trimmed; a line holding a tab is not empty.
        const size_t a = raw.find_first_not_of(' ');
        if (a == std::string::npos)
            line.clear();
        else
            line.assign(raw, a, raw.find_last_not_of(' ') - a + 1);
        try {
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '@') {
                parseDataLine(line);
            } else if (line[0] == '.') {
                // Of the lines starting with a dot only the checksum line passes, in any case; any
                // other counts as a failed line.
                Assert::check(compat::upperCase(line.substr(0, 9)) == ".CHECKSUM", "PinsNdfReader.parseAttributeLine");
            } else {
                Assert::check(false, "PinsNdfReader.parseFile()");
            }
        } catch (const FailedCheck& f) {
            std::string message = "Assert failure in " + f.where + " (" + strPath_ + ", line " +
                                  std::to_string(i + 1) + ")";
            // Only the first message is kept for the box at the end, but each one is logged.
            if (failures++ == 0) first = message;
            std::string log;
            FileUtilk7r::logError(log, message, false, "", "0", "PinsNdfReader.parseFile()", false, false);
        }
    }
    if (failures > 0)
        feedback_.messageBox("pins.ndf of the board side " + sideName + ": " + std::to_string(failures) +
                                 " record(s) or line(s) failed a check and were skipped.\r\n\r\nThe first: " + first,
                             NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, "");
}

void PinsNdfReader::parseDataLine(const std::string& line) {
    // For @R1 3 "A 1" the first blank ends R1, the second ends 3, and the name between the quotes
    // is A 1.
    const std::string_view rest = std::string_view(line).substr(1);
    // Tokens between single blanks: two blanks give an empty token.
    const size_t refEnd = rest.find(' ');
    strReferenceDesignator_.assign(rest.substr(0, refEnd));
    Assert::check(!strReferenceDesignator_.empty(), "PinsNdfReader.parseReferenceDesignator()");
    // Returns before the other fields are looked at, so such a record never counts as a failure.
    if (isFakeFiducial(strReferenceDesignator_)) return;
    Assert::check(refEnd != std::string::npos, "PinsNdfReader.parsePinNumber()");
    const size_t numberEnd = rest.find(' ', refEnd + 1);
    const std::string_view number = rest.substr(refEnd + 1, numberEnd == std::string::npos ? std::string::npos
                                                                                           : numberEnd - refEnd - 1);
    int32_t value = 0;
    Assert::check(positiveWholeNumber(number, value), "PinsNdfReader.parsePinNumber");
    intPinNumber_ = static_cast<int16_t>(value);
    // The name runs from the quote after the number to the line's last quote, blanks included.
    Assert::check(numberEnd != std::string::npos, "PinsNdfReader.parsePinName()");
    const size_t open = numberEnd + 1;
    const size_t close = rest.rfind('"');
    // The opening quote must follow the number's blank directly. With a single quote on the line,
    // `close` equals `open` and the check fails.
    Assert::check(open < rest.size() && rest[open] == '"' && close != std::string::npos && close > open,
                  "PinsNdfReader.parsePinName()");
    strPinName_.assign(rest.substr(open + 1, close - open - 1));
    // An empty name passes the checks but changes nothing in the model.
    if (!strPinName_.empty()) populateClassesWithData();
}

void PinsNdfReader::populateClassesWithData() {
    // The lookups are repeated only when the designator changes. The component is reset before the
    // check, so that a failed lookup is not mistaken for a cached one on the next line.
    if (!component_ || currentReference_ != strReferenceDesignator_) {
        component_.reset();
        Assert::check(board_ && board_->hasComponent(strReferenceDesignator_), "PinsNdfReader.populateClassesWithData");
        component_ = board_->getComponent(strReferenceDesignator_);
        package_ = component_->getPackage();
        const auto lp = landPatterns_.find(compat::upperCase(component_->strLandPatternName));
        landPattern_ = lp == landPatterns_.end() ? nullptr : lp->second;
        currentReference_ = strReferenceDesignator_;
        // The positions refer to the collections of the previous component, so they start again at
        // 0.
        subtypePinsPosition_ = pinsPosition_ = padsPosition_ = 0;
    }
    const std::shared_ptr<clsComponent>& component = component_;
    const std::string& name = strPinName_;
    const int32_t k = intPinNumber_;

    const colSubtypePins& subtypePins = mdlModel::objectRef(component->colSubtypePins(), "colSubtypePins");
    // Component, package and land pattern are updated in this order, and a failure ends the record
    // at that step with the earlier steps already applied.
    Assert::check(applyRecord(subtypePins, subtypePins.findAfter(name, subtypePinsPosition_),
                              name, k,
                              [&](const std::shared_ptr<clsSubtypePin>& pin, const std::string& n) {
                                  // Reported before the pin changes, because the old name is read
                                  // from the pin itself. `renames_` is optional.
                                  if (renames_) renames_->add(*board_, component->strReferenceName, pin->strName, n);
                                  component->removePin(pin);
                                  pin->strName = n;
                                  component->addPin(pin);
                              }),
                  "PinsNdfReader.populateComponentWithData");

    const std::shared_ptr<clsPackage>& package = package_;
    // Unlike a failed check, this error is not caught by the loop in parseFile and ends the
    // reading of the file.
    if (!package)
        throw compat::Error(compat::err::ObjectNotSet, "PinsNdfReader.populateClassesWithData",
                            strPath_ + ": the component " + strReferenceDesignator_ + " has no package.");
    const colPins& pins = mdlModel::objectRef(package->colPins(), "colPins");
    // When components share a package, the later ones find the name already at its number and
    // applyRecord changes nothing.
    Assert::check(applyRecord(pins, pins.findAfter(name, pinsPosition_), name, k,
                              [&](const std::shared_ptr<clsPin>& pin, const std::string& n) {
                                  package->removePin(pin);
                                  pin->strName = n;
                                  package->addPin(pin);
                              }),
                  "PinsNdfReader.populatePackageWithData");

    // A component without a land pattern name loses just this record, while a name the board does
    // not know raises the error below.
    Assert::check(!component->strLandPatternName.empty(), "clsBoard.getLandPatternName()");
    const std::shared_ptr<clsLandPattern>& landPattern = landPattern_;
    if (!landPattern)
        throw compat::Error(compat::err::ObjectNotSet, "PinsNdfReader.populateClassesWithData",
                            strPath_ + ": the board has no land pattern " + component->strLandPatternName + ".");
    const colPads& pads = mdlModel::objectRef(landPattern->colPads(), "colPads");
    Assert::check(applyRecord(pads, pads.findAfter(name, padsPosition_), name,
                              k,
                              [&](const std::shared_ptr<clsPad>& pad, const std::string& n) {
                                  landPattern->removePad(pad);
                                  pad->strName = n;
                                  landPattern->addPad(pad);
                                  // Comes last, when the pad already has its new name and is back
                                  // in the land pattern.
                                  OcxUtil::setPadName(*landPattern, *pad);
                              }),
                  "PinsNdfReader.populateLandPattternWithData");
}

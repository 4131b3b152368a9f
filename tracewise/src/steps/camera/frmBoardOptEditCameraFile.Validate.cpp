// The rules of a valid exception, checked on the pending row; the pin check and list normalisation.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <cstdlib>

#include "app/mdlFormatDataLists.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/colSubtypePins.h"
#include "ui/TextOrder.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Accepts an optional sign followed by digits; a sign alone fails. The limit of ten characters,
// sign included, keeps the later conversion within range.
bool isWholeNumber(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return s.size() < 11;
}

// A pin can take camera settings only if it has a subtype and its family, compared without regard
// to case, is neither of these two.
bool validPinRecord(const clsSubtypePin& p) {
    const std::string family = compat::upperCase(p.strFamily);
    return family != "NO TEST" && family != "NO LOAD" && !p.strSubtype.empty();
}

}  // namespace

// Brings a typed or stored list into one form: tabs and blanks become delimiters, runs shrink to
// one, and the ends are freed. With a comma, " 1, 2\t,3," becomes ",1,,2,,3,", then ",1,2,3,",
// then "1,2,3".
std::string frmBoardOptEditCameraFile::normalizeList(std::string text, const std::string& delimiter) {
    // An empty delimiter would be found at position 0 forever, and the loop below would not end.
    if (delimiter.empty()) return text;
    std::string out;
    for (char c : text) {
        if (c == '\t' || c == ' ')
            out += delimiter;
        else
            out += c;
    }
    const std::string doubled = delimiter + delimiter;
    // Each pass removes one delimiter and searches again from the start, so three in a row shrink
    // to two and then to one.
    for (std::size_t at = out.find(doubled); at != std::string::npos; at = out.find(doubled))
        out.erase(at, delimiter.size());
    if (out.compare(0, delimiter.size(), delimiter) == 0) out.erase(0, delimiter.size());
    if (out.size() >= delimiter.size() && out.compare(out.size() - delimiter.size(), delimiter.size(), delimiter) == 0)
        out.erase(out.size() - delimiter.size());
    return out;
}

// Finds the first pin record with this number and hands back its name. The name is empty whenever
// the result is false, including when the text is no number or the lookup throws.
bool frmBoardOptEditCameraFile::pinNameFromNumber(const std::string& device, const std::string& number,
                                                  std::string& name) const {
    name.clear();
    try {
        if (!isWholeNumber(number)) return false;
        const long long n = std::atoll(number.c_str());
        const clsComponent* c = component(device);
        if (!c || !c->colSubtypePins()) return false;
        for (const auto& p : *c->colSubtypePins())
            if (p->lngNumber == n) {
                name = p->strName;
                return true;
            }
    } catch (const std::exception&) {
        name.clear();
    }
    return false;
}

// Code is 0 for a usable pin, -1 if the device has no such pin, and -2 if the pin exists but its
// subtype rules it out. Callers choose their message by it, so they set it to 0 beforehand for the
// case where it is left unchanged.
bool frmBoardOptEditCameraFile::validatePin(const std::string& device, const std::string& pin, int& code) const {
    try {
        // A pin that cannot live in a comma list is no pin of the device.
        if (pin.empty() || pin.find_first_of(", \t") != std::string::npos) {
            code = -1;
            return false;
        }
        const clsComponent* c = component(device);
        const auto* pins = c ? c->colSubtypePins().get() : nullptr;
        std::shared_ptr<clsSubtypePin> found;
        // The pin text is either a name, looked up directly, or a number, which first has to be
        // turned into a name because the records are looked up by name.
        if (blnPinsByName) {
            if (pins && pins->Exists(pin)) found = pins->Item(pin);
        } else {
            std::string name;
            if (pinNameFromNumber(device, pin, name) && pins) found = pins->Item(name);
        }
        if (!found) {
            code = -1;
            return false;
        }
        code = validPinRecord(*found) ? 0 : -2;
        return code == 0;
    } catch (const std::exception&) {
        // The check itself failed: not valid, the code left as it was.
        return false;
    }
}

// Sorts the row's pins into valid and invalid ones and takes over those that other exceptions of
// the device hold. Other rows change only after every pin has passed and the user has agreed, so a
// false result leaves them untouched. The codes are -1 for unknown pins, -2 for unusable subtypes,
// -3 for both and -4 for a declined move.
bool frmBoardOptEditCameraFile::movePinsIntoException(int row, std::string& validPins, std::string& invalidPins,
                                                      int& code, PinMap& pinMap) {
    const std::string device = cell(row, colRefDes);
    const std::vector<std::string> items = splitList(normalizeList(cell(row, colPins), ","));
    const std::string key = cell(row, colKey);
    clearSortList();
    pinMap.clear();
    invalidPins.clear();
    bool notAPin = false, badSubtype = false;
    std::map<std::string, std::string> others;
    componentGetAllDefinedExceptionPins(device, key, others);
    // A working copy of the other exceptions' pins by key. Pins are struck out here first, and the
    // grid follows only after consent.
    std::map<std::string, std::vector<std::string>> remaining;
    for (const auto& [k, pins] : others) remaining[k] = splitList(normalizeList(pins, ","));
    std::map<std::string, std::string> movedByKey;
    std::string allMoved;
    const clsComponent* c = component(device);
    const auto* pins = c ? c->colSubtypePins().get() : nullptr;
    std::vector<std::string> valid;
    for (const std::string& p : items) {
        std::shared_ptr<clsSubtypePin> found;
        if (p.find_first_of(", \t") == std::string::npos && pins) {
            if (blnPinsByName) {
                if (pins->Exists(p)) found = pins->Item(p);
            } else {
                std::string name;
                if (pinNameFromNumber(device, p, name)) found = pins->Item(name);
            }
        }
        const bool ok = found && validPinRecord(*found);
        if (!found) notAPin = true;
        else if (!ok) badSubtype = true;
        if (ok) {
            // Number to name for the valid pins. The caller attaches this map to the row, where
            // storeCameraSettings uses it to find the pin records.
            pinMap.emplace(std::to_string(found->lngNumber), found->strName);
            valid.push_back(p);
        } else {
            mdlFormatData::appendDelimited(invalidPins, p, ",");
        }
        for (auto& [k, list] : remaining)
            for (auto it = list.begin(); it != list.end();) {
                if (*it == p) {
                    // Moved pins are noted by exception, to know which rows to rewrite, and in one
                    // joint list for the question.
                    mdlFormatData::appendDelimited(movedByKey[k], p, ",");
                    mdlFormatData::appendDelimited(allMoved, p, ",");
                    it = list.erase(it);
                } else {
                    ++it;
                }
            }
    }
    // The sorting buffer's order: caseless, "10" before "2"; an item equal to the next one is left out.
    const std::vector<std::string> sorted = ui::sortedCaseless(valid);
    validPins.clear();
    // For example, "2,10,2" is sorted to 10, 2, 2 and comes out as "10,2".
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (i + 1 >= sorted.size() || sorted[i] != sorted[i + 1]) mdlFormatData::appendDelimited(validPins, sorted[i], ",");
    // Tested first, since either of the single tests below would also be true here and report only
    // half of the problem.
    if (notAPin && badSubtype) {
        code = -3;
        return false;
    }
    if (badSubtype) {
        code = -2;
        return false;
    }
    if (notAPin) {
        code = -1;
        return false;
    }
    if (!allMoved.empty()) {
        if (!ask("Pin(s) " + allMoved + " belong to one or more different exceptions for this device.\nWould you "
                 "like to move them to this exception?",
                 ui::MsgIcon::Exclamation)) {
            code = -4;
            return false;
        }
        for (const auto& [k, moved] : movedByKey) {
            (void)moved;
            int r = -1;
            // The row is searched anew for each key, because a removal in an earlier pass may have
            // shifted the rows.
            if (!findExceptionRowByKey(k, 0, r)) continue;
            std::string rest;
            for (const std::string& p : remaining[k]) mdlFormatData::appendDelimited(rest, p, ",");
            // An exception that still has pins keeps its row with the shorter list; one that lost
            // them all is removed, and the form flag then records the change in place of the row.
            if (!rest.empty()) {
                setCell(r, colPins, rest);
                setCell(r, colChanged, "1");
            } else {
                blnSuppressRowChange = true;
                removeRow(r);
                blnSuppressRowChange = false;
                blnExceptionsChanged = true;
            }
        }
    }
    code = 0;
    return true;
}

// The common exit for a refused exception: it selects the row, opens its pin cell for editing and
// ends the validation run. It returns false so that callers can pass the result straight on.
bool frmBoardOptEditCameraFile::failValidation(int row, const std::string& text) {
    ui::Grid& g = fgCurrentExceptions;
    if (row > 0 && row < g.rows()) {
        g.setRowCol(row, colPins);
        markRow(row);
        g.editCell();
        const std::string refDes = cell(row, colRefDes);
        // The device box may show another device by now; it is set to the one whose exception
        // needs correcting.
        if (cboDevice.text() != refDes) {
            cboDevice.setText(refDes);
            cmdAddException.setEnabled(cboDevice.text() != kNoDevice);
        }
    }
    // An empty text means the user has just declined a question and needs no further message.
    if (!text.empty()) message(text, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    blnValidating = false;
    return false;
}

// Checks the pending exception and completes it: its values must differ from the board defaults,
// exceptions with equal values are merged, and its pins are checked and moved or set to "ALL".
// True also when nothing is pending. Rows can shift at several steps, so r is found again by key
// after them.
bool frmBoardOptEditCameraFile::validatePendingException() {
    int r = pendingRow();
    if (r < 0) {
        blnValidating = false;
        return true;
    }
    // A call made while a validation is already running lets its caller go on; the outer run gives
    // the actual verdict.
    if (blnValidating) {
        if (mdlMain::g_blnDebug) message("Nested exception validation", ui::MsgButtons::Ok, ui::MsgIcon::None);
        return true;
    }
    blnValidating = true;
    setCell(r, colNeedsValidation, "0");
    setCell(r, colChanged, "1");
    // The pin list on screen belongs to the current row. Storing it in a pending row that is not
    // current would overwrite that row's pins with those of another exception.
    if (fgCurrentExceptions.row() == r) storePinListInRow(r);

    const int32_t b = std::atoi(cell(r, colBrightness).c_str());
    const int32_t i = std::atoi(cell(r, colIntegration).c_str());
    const bool top = cell(r, colSurface) == "T";
    // The defaults of the row's own surface count. With top defaults 40 and 8, a "T" exception of
    // 40 and 8 is refused, while 40 and 6 passes because one value differs.
    if (b == (top ? intBrdTopBrightness : intBrdBotBrightness) && i == (top ? intBrdTopIntegration : intBrdBotIntegration))
        return failValidation(r, std::string("Invalid camera settings for exception.") + kCrLf +
                                     "This device exception cannot have the same brightness and integration" + kCrLf +
                                     "values as the " + (top ? "top" : "bottom") + " level defaults." + kCrLf + kCrLf +
                                     "Please change your camera settings for this exception.");
    const std::string refDes = cell(r, colRefDes);
    // The key is built from device, brightness and integration, so two exceptions of one device
    // with equal values share a key and have to be merged.
    const std::string key = makeExceptionKey(refDes, b, i);
    int other = -1;
    // Passing r keeps the row from being found as its own duplicate. Declining the merge fails the
    // validation without a message, before the new key is written.
    if (findExceptionRowByKey(key, r, other) &&
        !ask(std::string("There are other exceptions with this brightness/integration combination.") + kCrLf +
                 "Would you like to merge them into one exception?",
             ui::MsgIcon::Information))
        return failValidation(r, "");
    // Must be set before the merge, which finds this row again by the new key after each removal.
    setCell(r, colKey, key);
    // Repeats until no other row has the key. If row 4 holds "1,2" and row 2 holds "3", row 4
    // becomes "1,2,3", row 2 is removed and the merged exception is now row 3.
    while (findExceptionRowByKey(key, r, other)) {
        std::string pins = normalizeList(cell(r, colPins), ",");
        mdlFormatData::appendDelimited(pins, normalizeList(cell(other, colPins), ","), ",");
        setCell(r, colPins, pins);
        removeRow(other);
        findExceptionRowByKey(key, 0, r);
        if (r != fgCurrentExceptions.row()) setCurrentRow(r);
    }
    PinMap map;
    bool hasMap = false;
    if (cell(r, colAllPins) == "0") {
        std::string pins = cell(r, colPins);
        const std::size_t a = pins.find_first_not_of(' ');
        pins = a == std::string::npos ? std::string() : normalizeList(pins.substr(a, pins.find_last_not_of(' ') - a + 1), ",");
        if (pins.empty() || pins == "Add Pins") return failValidation(r, "Pins must be assigned to the exception.");
        std::string valid, invalid;
        int code = 0;
        if (!movePinsIntoException(r, valid, invalid, code, map)) {
            // The invalid pins are appended to the messages for codes -1 to -3, so the user sees
            // which entries to correct.
            const std::string line = std::string(kCrLf) + kCrLf + "Current invalid pin(s):  " + invalid;
            switch (code) {
                case -1:
                    return failValidation(r, std::string("One or more items in the pin list are not valid pins.") +
                                                 kCrLf + "Please correct this problem." + line);
                case -2:
                    return failValidation(r, std::string("One or more pins specified are set to a subtype ") + kCrLf +
                                                 "which makes them invalid for camera settings." + kCrLf +
                                                 "Please correct this problem." + line);
                case -3:
                    return failValidation(r, std::string("Some pins specified are not valid and some are set to a "
                                                         "subtype") + kCrLf +
                                                 "which makes them invalid for camera settings." + kCrLf +
                                                 "Please correct this problem." + line);
                // Reached for a declined move, code -4. The question was the user's notice, so the
                // text is empty.
                default:
                    findExceptionRowByKey(key, 0, r);
                    return failValidation(r, "");
            }
        }
        findExceptionRowByKey(key, 0, r);
        if (r > 0 && r != fgCurrentExceptions.row()) setCurrentRow(r);
        // The row gets the checked list, sorted and without repeated pins, in place of what was
        // entered or merged.
        if (r > 0) setCell(r, colPins, valid);
        hasMap = true;
    } else {
        // An exception for all pins leaves no room for other exceptions of the same device. If
        // their removal does not go through, this one fails as well, without a message of its own.
        if (!removeOtherDeviceRows(refDes, r, key)) return failValidation(r, "");
        findExceptionRowByKey(key, 0, r);
        if (r > 0 && r != fgCurrentExceptions.row()) setCurrentRow(r);
        if (r > 0) setCell(r, colPins, "ALL");
    }
    if (r > 0 && r < fgCurrentExceptions.rows()) {
        // The map is attached only now, when the row has its final position, and only for specific
        // pins; an exception for all pins is stored without one.
        if (hasMap) fgCurrentExceptions.setCellData(r, colPinMap, map);
        setCell(r, colNeedsValidation, "0");
        // Marks the accepted row so that storeCameraSettings writes the exceptions even if nothing
        // else changed.
        setCell(r, colChanged, "1");
    }
    blnValidating = false;
    return true;
}

/*
 * Rebuilds the project's subtype table in passes: the old table is copied, an empty one takes its
 * place, and the boards are walked. A pair with a usable old number goes straight into the new
 * table; any other waits in a pending table until the last board is done. That order matters,
 * because a new number is chosen from those already in the new table: numbering during the walk
 * could give away a number that a pair met later still has to keep. The number map is filled at
 * each point where a number is settled.
 */
#include "model/mdlBoardProcessesSubtypes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/FileUtilk7r.h"
#include "app/mdlFormatDataNames.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesWalk.h"

namespace mdlBoardProcesses {

SubtypeNumberMap glblDictSubtypeNumberMap;

namespace {

using FileUtilk7r::reportStep;
using mdlModel::objectRef;

const std::string kUpdateMessage = "Error in mdlBoardProcess:updateSubtypeStructure";
const std::string kNextMessage = "Error in mdlBoardProcess:getNextSubtypeNumber";
const std::string kMapMessage = "Error in mdlBoardProcess:addToSubtypeMap";

constexpr int32_t kHighestNumber = 255;

// getNextSubtypeNumber relies on this test before it uses a stored number as an index into its 256
// flags.
bool isMachineNumber(int32_t n) { return n >= 0 && n <= kHighestNumber; }

// One rebuild: the previous table (the source of numbers to keep), the project's
// new table and the pairs still waiting for a number.
class Rebuild {
public:
    explicit Rebuild(clsProject& project) : project_(project) {}

    // Must run before startNewTables replaces the project's table; recordPair looks up the numbers
    // to keep in this copy.
    void takePreviousTable() { previous_ = objectRef(project_.colSubtypeNameNumbers(), "colSubtypeNameNumbers").CopySelf(); }

    void startNewTables() {
        project_.colSubtypeNameNumbers(std::make_shared<colSubtypeNameNumbers>());
        pending_ = std::make_shared<colSubtypeNameNumbers>();
    }

    // Pins and zones are separate steps, so where errors do not end the program a failure among a
    // board's pins still lets its zones be walked.
    void walkBoards(const PinPairRuns& runs) {
        for (const auto& board : objectRef(project_.colBoards(), "colBoards")) {
            const clsBoard& b = objectRef(board, "clsBoard");
            reportStep(kUpdateMessage, [&] {
                const auto visitRun = [&](const std::string& family, const std::string& subtype, size_t count) {
                    // The pins after the first of a run record nothing once one has been recorded.
                    for (size_t k = 0; k < count; ++k) {
                        visit(family, subtype, true);
                        // A visit that failed leaves the last-pair fields alone, so the next pin
                        // of the run tries again, as it would in the pin-by-pin walk. A run of 40
                        // pins takes one visit when the first succeeds.
                        if (lastSeen_ && lastOnPin_ && lastFamily_ == family && lastSubtype_ == subtype) break;
                    }
                };
                // This leaves the lambda, not the loop: the pins are done, and the board's zones
                // are still walked below.
                if (runs && runs(b, visitRun)) return;
                forEachSubtypePin(b, [&](const std::string& family, const std::string& subtype) {
                    visit(family, subtype, true);
                });
            });
            reportStep(kUpdateMessage, [&] {
                forEachInspectionZone(b, [&](const std::string& family, const std::string& subtype) {
                    visit(family, subtype, false);
                });
            });
        }
    }

    // The pending pairs in the order the walk first met them, each numbered as
    // the table stands at that moment.
    void numberPendingPairs() {
        // Still null when startNewTables failed before making it; there is then nothing to number.
        if (!pending_) return;
        auto& current = objectRef(project_.colSubtypeNameNumbers(), "colSubtypeNameNumbers");
        for (const auto& p : *pending_) {
            const std::string family = compat::upperCase(p->strFamilyName);
            std::shared_ptr<clsSubtypeNameNumber> target;
            if (!reportStep(kUpdateMessage, [&] {
                    target = current.Exists(family) ? current.Item(family) : current.Add(p->strFamilyName, family);
                }))
                continue;
            for (const auto& t : objectRef(p->colSubtypes(), "colSubtypes"))
                reportStep(kUpdateMessage, [&] { numberPending(family, objectRef(target->colSubtypes(), "colSubtypes"), *t); });
        }
    }

private:
    // A pair met on a pin (family and subtype upper-cased first) or on a zone (as
    // written). The same texts met again record nothing new, so they are recorded once.
    void visit(const std::string& family, const std::string& subtype, bool onPin) {
        // The pins of a component mostly repeat the pair met just before.
        if (lastSeen_ && onPin == lastOnPin_ && family == lastFamily_ && subtype == lastSubtype_) return;
        // The prefix keeps pins and zones apart, because the same texts can record differently: a
        // pin's are upper-cased and a zone's are not. The separator keeps family "AB" with subtype
        // "C" distinct from "A" with "BC", which would otherwise both read "PABC".
        std::string seenKey;
        seenKey.reserve(family.size() + subtype.size() + 2);
        seenKey.append(onPin ? "P" : "Z").append(family).push_back('\x1f');
        seenKey.append(subtype);
        if (!seen_.contains(seenKey)) {
            // A pair whose recording failed is not marked as seen, so its next occurrence is tried
            // again.
            if (!reportStep(kUpdateMessage, [&] { record(family, subtype, onPin); })) return;
            seen_.insert(std::move(seenKey));
        }
        lastSeen_ = true;
        lastOnPin_ = onPin;
        lastFamily_ = family;
        lastSubtype_ = subtype;
    }

    void record(const std::string& storedFamily, const std::string& storedSubtype, bool onPin) {
        std::string f, s;
        if (onPin)
            mdlFormatData::splitSubtypeName(compat::upperCase(storedFamily), compat::upperCase(storedSubtype), f, s);
        else
            mdlFormatData::splitSubtypeName(storedFamily, storedSubtype, f, s);
        // A pair without a family or a subtype can be neither keyed nor numbered;
        // the export reports such a pin or zone as unnumbered.
        if (f.empty() || s.empty()) return;
        recordPair(f, s);
    }

    // Sorts a pair into the new table, with its old number, or into the pending one. The family is
    // added to the new table in both cases, so families stand there in the order the walk met
    // them, whether or not their subtypes still wait.
    void recordPair(const std::string& f, const std::string& s) {
        auto& current = objectRef(project_.colSubtypeNameNumbers(), "colSubtypeNameNumbers");
        auto family = current.Exists(f) ? current.Item(f) : current.Add(f, f);
        if (previous_ && previous_->Exists(f)) {
            const auto& oldSubtypes = objectRef(previous_->Item(f)->colSubtypes(), "colSubtypes");
            if (oldSubtypes.Exists(s)) {
                const clsSubtype& old = *oldSubtypes.Item(s);
                auto& subtypes = objectRef(family->colSubtypes(), "colSubtypes");
                // Different stored texts can split into the same pair, so it may already have been
                // kept.
                if (subtypes.Exists(old.strSubtypeName)) return;
                // A kept number is a machine number; any other counts as none and
                // the pair is numbered again like a new one.
                if (isMachineNumber(old.intSubtypeNumber)) {
                    // The name keeps the letter case of the previous table; only its key is
                    // upper-cased.
                    subtypes.Add(old.strSubtypeName, old.intSubtypeNumber, compat::upperCase(old.strSubtypeName));
                    addToSubtypeMap(f, s, old.intSubtypeNumber);
                    return;
                }
            }
        }
        auto waiting = pending_->Exists(f) ? pending_->Item(f) : pending_->Add(f, f);
        auto& waitingSubtypes = objectRef(waiting->colSubtypes(), "colSubtypes");
        // The -1 is a placeholder: numberPending takes just the name from this entry and asks for
        // the number itself.
        if (!waitingSubtypes.Exists(s)) waitingSubtypes.Add(s, -1, s);
    }

    // The number must be in the table before the next one is requested, since getNextSubtypeNumber
    // looks there. With 0 to 2 in use, two waiting subtypes get 3 and then 4. When no number is
    // free the subtype is stored with -1, which the next rebuild treats as having no number.
    static void numberPending(const std::string& family, colSubtypes& subtypes, const clsSubtype& t) {
        const std::string key = compat::upperCase(t.strSubtypeName);
        if (!subtypes.Exists(key)) {
            const int16_t n = getNextSubtypeNumber(family);
            subtypes.Add(t.strSubtypeName, n, key);
            addToSubtypeMap(family, key, n);
            return;
        }
        auto& existing = *subtypes.Item(key);
        if (isMachineNumber(existing.intSubtypeNumber)) return;
        existing.intSubtypeNumber = getNextSubtypeNumber(family);
        addToSubtypeMap(family, key, existing.intSubtypeNumber);
    }

    // Borrowed for the length of one rebuild. It must be the project gProject points to, because
    // getNextSubtypeNumber reads the table through gProject.
    clsProject& project_;
    std::shared_ptr<colSubtypeNameNumbers> previous_;
    std::shared_ptr<colSubtypeNameNumbers> pending_;
    // Kept across all boards, so a pair used on several boards is recorded once.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> seen_;
    // The pair visited last, held in seen_.
    bool lastSeen_ = false;
    bool lastOnPin_ = false;
    std::string lastFamily_, lastSubtype_;
};

}  // namespace

void updateSubtypeStructure() { updateSubtypeStructure(PinPairRuns()); }

void updateSubtypeStructure(const PinPairRuns& runs) {
    std::unique_ptr<Rebuild> rebuild;
    reportStep(kUpdateMessage, [&] { glblDictSubtypeNumberMap = SubtypeNumberMap(); });
    reportStep(kUpdateMessage, [&] {
        rebuild = std::make_unique<Rebuild>(objectRef(gProject, "gProject"));
        rebuild->takePreviousTable();
    });
    // Null when the object could not be made, as without a project; the project's table is then
    // left as it was. If only the copy failed, previous_ is null and recordPair finds no numbers
    // to keep.
    if (!rebuild) return;
    reportStep(kUpdateMessage, [&] { rebuild->startNewTables(); });
    reportStep(kUpdateMessage, [&] { rebuild->walkBoards(runs); });
    reportStep(kUpdateMessage, [&] { rebuild->numberPendingPairs(); });
}

// Flags the numbers in use, then looks for the last free number from 1 to 254 that directly
// follows a used one. With 0, 1, 2 and 5 in use, 3 and 6 qualify and 6 is returned; with 0 to 9
// and 254 in use, the answer is 10. The first free number serves when none qualifies: 0 for an
// empty or unknown family, 255 when 0 to 254 are taken.
int16_t getNextSubtypeNumber(std::string_view family) {
    std::array<bool, kHighestNumber + 1> used{};
    reportStep(kNextMessage, [&] {
        if (!gProject || !gProject->colSubtypeNameNumbers()) return;
        const auto& table = *gProject->colSubtypeNameNumbers();
        if (!table.Exists(family)) return;
        for (const auto& s : objectRef(table.Item(family)->colSubtypes(), "colSubtypes"))
            if (isMachineNumber(s->intSubtypeNumber)) used[static_cast<size_t>(s->intSubtypeNumber)] = true;
    });
    int16_t lastGap = -1;
    int16_t firstFree = -1;
    for (int16_t n = 0; n <= kHighestNumber; ++n) {
        if (!used[n] && firstFree == -1) firstFree = n;
        if (n >= 1 && n <= kHighestNumber - 1 && !used[n] && used[n - 1]) lastGap = n;
    }
    return lastGap != -1 ? lastGap : firstFree;
}

// Errors are reported in here and not passed on, so the caller's own step is not cut short by
// them.
void addToSubtypeMap(std::string_view family, const std::string& subtype, int32_t number) {
    reportStep(kMapMessage, [&] {
        const std::string key = compat::upperCase(family);
        const std::string numberText = std::to_string(number);
        if (!glblDictSubtypeNumberMap.Exists(key)) {
            compat::OrderedDictionary<std::string> inner;
            inner.Add(numberText, subtype);
            glblDictSubtypeNumberMap.Add(key, std::move(inner));
            return;
        }
        auto& inner = glblDictSubtypeNumberMap.Item(key);
        if (!inner.Exists(numberText)) inner.Add(numberText, subtype);
    });
}

}  // namespace mdlBoardProcesses

/*
 * Holds an inspected board's results against the defects planted in its images and writes the
 * comparison as text. Separate readers turn the planted list, the compiled board, the results file
 * and the panel program into plain data, and the faults they detect themselves are thrown as
 * InputError. summarize joins that data by sorted joint number and does not validate the planted
 * list, so checkPlanted belongs between reading and summarizing. The board number and instance key
 * that two of the readers need come from the results header, so the results are read first.
 */
#include "ResSummary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "BoardCompiler.h"
#include "CompileFailure.h"
#include "ResFileReader.h"
#include "runtimefiles/JointListRecord.h"
#include "sysframe/CxLog.h"
#include "vexarlib/board/CIASCAD.h"

namespace ressummary {
namespace {

// Never returns, which lets the parsing code index a field straight after the test that guards it.
[[noreturn]] void lineError(const std::string& file, std::size_t line, const std::string& text) {
    throw InputError(file + ":" + std::to_string(line) + ": " + text);
}

// Binary mode keeps the bytes as stored, which the results decoder depends on. An empty file is a
// success with empty `bytes`, while a file that cannot be opened gives false.
bool readBytes(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Takes digits only, so a sign, a space or an empty field is refused, and `value` is left alone on
// failure. The limit of 10 characters keeps the sum far inside a long long, so the range test can
// follow the loop: "2147483647" passes and "2147483648" does not.
bool toInt(const std::string& s, int32_t& value) {
    if (s.empty() || s.size() > 10) return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// The index item's mark; passing joints may carry defect-section records too.
bool defective(const resdump::Joint& j) { return j.defective; }

// The most joints the "joints not inspected" line names.
constexpr std::size_t maxNamedJoints = 20;

// A record without a name is still told apart by its indexes: family 3, characteristic 7 gives
// "characteristic 3/7".
std::string characteristicOf(const resdump::Record& r) {
    if (!r.characteristicName.empty()) return r.characteristicName;
    return "characteristic " + std::to_string(r.familyIndex) + "/" + std::to_string(r.characteristicIndex);
}

}  // namespace

// Splits each line on white space and accepts it only with the exact number of fields its defect
// kind needs. The first fault throws, so a caller never gets a partial list. For example `U2 D4
// bridge joint 82 view 1 D5 83` has nine fields: joint 82, view 1, second pin D5 and joint2 83.
std::vector<PlantedDefect> parsePlanted(const std::string& text, const std::string& fileName) {
    std::vector<PlantedDefect> out;
    std::istringstream in(text);
    std::string line;
    // Blank lines are skipped below but still counted, so `n` stays the line number an editor
    // shows.
    for (std::size_t n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        if (f.empty()) continue;
        PlantedDefect p;
        p.line = n;
        // This has to precede the reads of f[0] to f[6].
        if (f.size() < 7) lineError(fileName, n, "expected <component> <pin> <defect> joint <N> view <V>");
        p.component = f[0];
        p.pin = f[1];
        p.defect = f[2];
        if (f[3] != "joint" || !toInt(f[4], p.joint)) lineError(fileName, n, "bad joint field \"" + f[4] + "\"");
        if (f[5] != "view" || !toInt(f[6], p.view)) lineError(fileName, n, "bad view field \"" + f[6] + "\"");
        if (p.defect == "bridge") {
            if (f.size() != 9) lineError(fileName, n, "a bridge needs its second pin and joint");
            p.pin2 = f[7];
            if (!toInt(f[8], p.joint2)) lineError(fileName, n, "bad second joint field \"" + f[8] + "\"");
        } else if (p.defect == "void" || p.defect == "missing" || p.defect == "shift") {
            // At least seven fields are certain here, so any other count means that f[7] exists
            // and can be quoted.
            if (f.size() != 7) lineError(fileName, n, "unexpected field \"" + f[7] + "\"");
        } else {
            // The accepted kinds are also the keys of expectedAlgorithm. A new kind has to be
            // added in both places, or summarize would look for an algorithm with an empty name.
            lineError(fileName, n, "unknown defect \"" + p.defect + "\"");
        }
        out.push_back(p);
    }
    return out;
}

std::vector<PlantedDefect> readPlanted(const std::filesystem::path& file) {
    std::string bytes;
    if (!readBytes(file, bytes)) throw InputError(file.string() + ": cannot be read");
    return parsePlanted(bytes, file.string());
}

// Works for any number, so messages can use it for joints the board lacks: an unknown joint 7
// reads "? (joint 7)". The cast to an unsigned size makes a negative component number fail the
// bounds test too.
std::string BoardNames::jointName(int32_t joint) const {
    std::string name;
    const auto c = componentOf.find(joint);
    if (c != componentOf.end() && static_cast<std::size_t>(c->second) < components.size())
        name = components[static_cast<std::size_t>(c->second)] + " ";
    const auto p = pins.find(joint);
    return name + (p != pins.end() ? p->second : "?") + " (joint " + std::to_string(joint) + ")";
}

BoardNames readBoardNames(const std::filesystem::path& reportCad, int32_t boardNumber) {
    BoardNames names;
    CIASCAD cad(nullptr);
    // The machine's frame is not in the board's files: its regions are held to what a frame of any size takes.
    cad.frameWidth = cad.frameHeight = 1 << 15;
    // Remembers where the log stood before the load, so that only errors logged by this load are
    // quoted on a refusal.
    const std::size_t logged = CxLog::entries().size();
    try {
        cad.readBoardFiles(reportCad.parent_path().string(), boardNumber);
    } catch (const std::exception& e) {
        // The engine's words: the errors it logged for the refusal, on one line.
        std::string why;
        const std::vector<CxLogEntry> entries = CxLog::entries();
        for (std::size_t i = logged; i < entries.size(); ++i) {
            if (!entries[i].error || entries[i].level != 1) continue;
            why += (why.empty() ? "" : "; ") + CxLog::oneLine(entries[i].text);
        }
        // Falls back to the exception's own text when the load logged no error of level 1.
        throw InputError(why.empty() ? reportCad.string() + ": " + e.what() : why);
    }
    const auto& componentNames = cad.getComponentNameMap();
    // Component numbers index this vector directly, so they must run from 0 without gaps, up to
    // the map's size less one.
    names.components.resize(componentNames.size());
    for (const auto& [number, name] : componentNames) names.components[static_cast<std::size_t>(number)] = name;
    names.pins = cad.getPinNameMap();
    names.views = cad.viewCount();
    // Each joint's component; the load checked that every one has its item.
    const CIASCAD::Table& joints = cad.joints();
    // The division counts whole records only, and a table without data gives no joints.
    for (std::size_t r = 0; joints.data && r < joints.size / sizeof(JointListRecord); ++r) {
        JointListRecord j{};
        // Copying the record out avoids relying on the alignment of the table's bytes.
        std::memcpy(&j, joints.data + r * sizeof j, sizeof j);
        // emplace keeps the first component if a joint number is repeated.
        names.componentOf.emplace(j.sortedJointNumber, j.componentNumber);
    }
    return names;
}

resdump::ResFileContents readResults(const std::filesystem::path& file) {
    std::string bytes;
    if (!readBytes(file, bytes)) throw InputError(file.string() + ": cannot be read");
    resdump::ResFileContents c = resdump::ResFileReader::read(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // The decoder reports an inconsistency inside its result. It must be tested here, because
    // summarize uses the joints without looking at it.
    if (c.inconsistency)
        throw InputError(file.string() + ": offset " + std::to_string(c.inconsistency->offset) + ": " +
                         c.inconsistency->text);
    return c;
}

// Throws at the first disagreement, naming the line of planted.txt that the defect came from.
void checkPlanted(const std::vector<PlantedDefect>& planted, const BoardNames& names, const std::string& fileName) {
    auto check = [&](const PlantedDefect& p, const std::string& pin, int32_t joint) {
        const auto c = names.componentOf.find(joint);
        const auto n = names.pins.find(joint);
        if (c == names.componentOf.end() || n == names.pins.end())
            lineError(fileName, p.line, "joint " + std::to_string(joint) + " is not on the board");
        if (names.components[static_cast<std::size_t>(c->second)] != p.component || n->second != pin)
            lineError(fileName, p.line,
                      "joint " + std::to_string(joint) + " is " + names.jointName(joint) + ", not " + p.component +
                          " " + pin);
    };
    for (const PlantedDefect& p : planted) {
        check(p, p.pin, p.joint);
        // The second end is checked against the same component, so a bridge between two components
        // is refused.
        if (p.defect == "bridge") check(p, p.pin2, p.joint2);
        // Views count from 0: a board with 2 views accepts 0 and 1.
        if (p.view < 0 || p.view >= names.views)
            lineError(fileName, p.line, "view " + std::to_string(p.view) + " is not on the board");
    }
}

std::vector<std::string> readTestedComponents(const std::filesystem::path& ndfRoot, const std::string& program,
                                              const std::string& key) {
    boardcomp::NdfProgram p;
    try {
        p = boardcomp::readNdfProgram(ndfRoot.string(), program);
    } catch (const boardcomp::CompileFailure& e) {
        // Rethrown as InputError, so callers meet one type for bad input whichever reader found
        // it.
        throw InputError(e.what());
    }
    const auto instance = std::find_if(p.instances.begin(), p.instances.end(),
                                       [&](const boardcomp::PanelInstance& i) { return i.key == key; });
    if (instance == p.instances.end())
        throw InputError((ndfRoot / p.folder / "panel.ndf").string() + ": no board instance " + key);
    std::vector<std::string> tested;
    for (const std::string& sideName : {instance->sideA, instance->sideB}) {
        const auto side = p.sides.find(sideName);
        // A side name that is empty or not in the program adds nothing, so an instance may have
        // just one side.
        if (sideName.empty() || side == p.sides.end()) continue;
        for (const boardcomp::ComponentRecord& c : side->second.components)
            if ((c.test == "TRUE" || c.test == "PARTIAL") && !boardcomp::isPlaceholderComponent(c.name) &&
                std::find(tested.begin(), tested.end(), c.name) == tested.end())
                tested.push_back(c.name);
    }
    return tested;
}

// Returns a reference to static storage, so summarize may keep it and pass its address on. An
// unknown kind gives an empty string.
const std::string& expectedAlgorithm(const std::string& defect) {
    static const std::map<std::string, std::string> algorithms = {
        {"void", "Voiding"}, {"bridge", "Short"}, {"missing", "Insufficient"}, {"shift", "Misalignment"}};
    static const std::string none;
    const auto it = algorithms.find(defect);
    return it == algorithms.end() ? none : it->second;
}

std::string summarize(const resdump::ResFileContents& results, const BoardNames& names,
                      const std::vector<PlantedDefect>& planted, const std::vector<std::string>& tested,
                      Counts* counts) {
    // Points into `results.joints`, and the last entry wins if a number occurs twice. The map's
    // order makes the defective joints come out ascending.
    std::map<int32_t, const resdump::Joint*> byNumber;
    std::set<int32_t> withRecords;
    for (const auto& j : results.joints) {
        byNumber[j.sortedJointNumber] = &j;
        const auto c = names.componentOf.find(j.sortedJointNumber);
        if (c != names.componentOf.end()) withRecords.insert(c->second);
    }
    std::ostringstream out;
    const auto& h = results.header;
    out << "board " << h.boardName << " (number " << h.boardNumber << ")\n";
    out << "views: " << names.views << "\n";
    out << "joints inspected: " << results.section.numProcessedJoints << "\n";
    Counts k;
    // The board's joints without records: the engine left them out as not measured.
    std::set<int32_t> notInspected;
    for (const auto& [joint, component] : names.componentOf)
        if (!byNumber.count(joint)) {
            notInspected.insert(joint);
            k.notInspected.push_back(joint);
        }
    out << "joints not inspected:";
    if (k.notInspected.empty()) out << " none";
    else out << " " << k.notInspected.size() << ":";
    // With 36 joints missing, 20 are named and the next line adds "... and 16 more".
    for (std::size_t n = 0; n < k.notInspected.size() && n < maxNamedJoints; ++n)
        out << (n ? ", " : " ") << names.jointName(k.notInspected[n]);
    if (k.notInspected.size() > maxNamedJoints) out << ", ... and " << k.notInspected.size() - maxNamedJoints << " more";
    out << "\n";
    // Components of the board without a record, then components marked for test that the board lacks.
    for (std::size_t c = 0; c < names.components.size(); ++c)
        if (!withRecords.count(static_cast<int32_t>(c))) k.leftOut.push_back(names.components[c]);
    // Components on the board were settled by the loop above, so only names the board lacks are
    // added. The second search drops repeats within `tested`.
    for (const std::string& c : tested)
        if (std::find(names.components.begin(), names.components.end(), c) == names.components.end() &&
            std::find(k.leftOut.begin(), k.leftOut.end(), c) == k.leftOut.end())
            k.leftOut.push_back(c);
    out << "components left out:";
    if (k.leftOut.empty()) out << " none";
    else out << " " << k.leftOut.size() << ":";
    for (const std::string& c : k.leftOut) out << " " << c;
    out << "\n";

    std::vector<int32_t> bad;
    for (const auto& [number, j] : byNumber)
        if (defective(*j)) bad.push_back(number);
    out << "defective joints: " << bad.size() << "\n";

    // The defect characteristics of a joint, comma separated: those of `algorithm`
    // when it is given, else all; empty when it has none.
    auto rejections = [&](int32_t joint, const std::string* algorithm, bool others) {
        std::string text;
        const auto it = byNumber.find(joint);
        if (it == byNumber.end() || !defective(*it->second)) return text;
        std::set<std::string> seen;
        bool any = false;
        for (const auto& r : it->second->records) {
            if (!r.defect) continue;
            any = true;
            if (algorithm && (r.algorithmName == *algorithm) == others) continue;
            // Several records of a joint can reject on the same characteristic, which is listed
            // once.
            if (seen.insert(characteristicOf(r)).second) text += (text.empty() ? "" : ", ") + characteristicOf(r);
        }
        // A joint marked defective without any defect record still shows up, but never under the
        // expected algorithm, so it cannot count a planted defect as found.
        if (!any && (!algorithm || others)) text = "defective";
        return text;
    };
    // Both pins of a bridge: the first pin's, then "; " and the second's.
    auto atJoints = [&](const PlantedDefect& p, const std::string* algorithm, bool others) {
        std::string text = rejections(p.joint, algorithm, others);
        if (p.defect == "bridge") {
            const std::string second = rejections(p.joint2, algorithm, others);
            if (!second.empty()) text += (text.empty() ? "" : "; ") + second;
        }
        return text;
    };
    std::set<int32_t> plantedJoints;
    for (const PlantedDefect& p : planted) {
        ++k.planted;
        // Entered whether or not the defect is found, so a planted joint rejected by another
        // algorithm is listed under "other rejections" and is not a false call.
        plantedJoints.insert(p.joint);
        out << "planted " << p.defect << " at " << names.jointName(p.joint);
        if (p.defect == "bridge") {
            plantedJoints.insert(p.joint2);
            out << " and " << names.jointName(p.joint2);
        }
        const std::string& algorithm = expectedAlgorithm(p.defect);
        const std::string by = atJoints(p, &algorithm, false), other = atJoints(p, &algorithm, true);
        // The planted joints the engine did not inspect; a defect none of whose joints it inspected was not looked for.
        std::vector<int32_t> absent;
        // joint2 stays -1 except for a bridge, and the sign test drops it.
        for (int32_t j : {p.joint, p.joint2})
            if (j >= 0 && notInspected.count(j)) absent.push_back(j);
        // A bridge with one joint inspected and no Short rejection is "not found", with the absent
        // pin noted; only when both are absent is it "not inspected".
        const bool unseen = by.empty() && absent.size() == (p.defect == "bridge" ? 2u : 1u);
        out << ": ";
        if (unseen) {
            out << "not inspected";
            ++k.plantedNotInspected;
        } else if (by.empty()) {
            out << "not found (no " << algorithm << " rejection";
            for (int32_t j : absent) out << "; " << names.jointName(j) << " not inspected";
            out << ")";
        } else {
            out << "found by " << algorithm << ": " << by;
        }
        if (!other.empty()) out << "; other rejections: " << other;
        out << "\n";
        // Counts defects, not joints: a bridge rejected at both pins adds one, and so does a
        // bridge rejected at a single pin.
        if (!by.empty()) ++k.found;
    }
    out << "defective joints not planted:";
    bool none = true;
    for (int32_t j : bad)
        if (!plantedJoints.count(j)) {
            out << " " << names.jointName(j) << " [" << rejections(j, nullptr, false) << "]";
            // One call per joint, however many of its records carry a defect.
            ++k.falseCalls;
            none = false;
        }
    out << (none ? " none\n" : "\n");
    out << "planted " << k.planted << ", found " << k.found;
    if (k.plantedNotInspected > 0) out << ", not inspected " << k.plantedNotInspected;
    out << ", false calls " << k.falseCalls << "\n";
    if (counts) *counts = k;
    return out.str();
}

}  // namespace ressummary

/*
 * Reads a panel program's folder into one NdfProgram, checking each file's checksum and each
 * record on the way, and stops at the first fault with an exception naming file, line and field.
 * The panel files come first, in a fixed order, because slice heights need the panel thickness and
 * the program's identity is built from the checksum texts in reading order. The board sides that
 * the panel's instances name follow, each read once. Records are joined by name: pads to
 * footprints, pins to packages, and listings and pins to the components placed in board.ndf.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string_view>
#include <system_error>

#include "CompileFailure.h"
#include "NdfProgram.h"
#include "FamilyThresholds.h"
#include "NdfRecordFile.h"
#include "app/mdlMainHashName.h"
#include "compat/KeyedHash.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "crcctrl/crc32.h"
#include "ndf/mdlNDFLoadHashName.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "vexarlib/board/CIASCAD.h"

namespace fs = std::filesystem;

namespace boardcomp {

// byName holds positions and not pointers, so it stays right while pads grows. The pointer
// returned here does not: it is good only until pads changes. An unknown name gives null.
const PadRecord* Footprint::pad(const std::string& name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &pads[it->second];
}

const PackagePin* Package::pin(const std::string& name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &pins[it->second];
}

// An entry with subtype -1 covers the whole family, so {X, -1} flags X for subtype 4 as well as 0.
// The family is compared exactly, so the caller must pass it in the case the set holds.
bool AlgSlice::flagged(const std::set<std::pair<std::string, int32_t>>& set, const std::string& family,
                       int32_t subtype) const {
    return set.count({family, -1}) > 0 || set.count({family, subtype}) > 0;
}

namespace {

// Folds only the letters a to z, whatever the locale; other bytes stay as they are, and the length
// does not change.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// upper(a) == upper(b), without making either.
bool sameUpper(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// Slice height relative to the pad: "Top", "Top+d", "Top-d", "Btm" or "Bottom" with d, "Barrel" or
// "Barrel@" with d percent.
bool sliceZ(const std::string& text, double thickness, double& z) {
    // With a thickness of 62, BTM+5 gives 5 - 62 = -57 and BARREL@50 gives -0.5 * 62 = -31.
    // Heights count from the pad, negative into the panel. On text that is no height the result is
    // false and z keeps its old value.
    const std::string u = upper(text);
    // Reads what follows the keyword. Nothing there means an offset of 0, so a bare TOP is the
    // pad's own height and a bare BARREL is 0 percent, the same height.
    auto offset = [&](size_t at, double& d) {
        if (at == u.size()) {
            d = 0;
            return true;
        }
        return parseNumber(u.substr(at), d);
    };
    double d = 0;
    if (u.rfind("TOP", 0) == 0) {
        if (!offset(3, d)) return false;
        z = d;
        return true;
    }
    // BTM as the export writes it; BOTTOM and BARREL@ as other programs may.
    const std::size_t bottom = u.rfind("BOTTOM", 0) == 0 ? 6 : u.rfind("BTM", 0) == 0 ? 3 : 0;
    if (bottom != 0) {
        if (!offset(bottom, d)) return false;
        z = d - thickness;
        return true;
    }
    if (u.rfind("BARREL", 0) == 0) {
        // The longer BARREL@ is tried first; otherwise the @ would be left in front of the number.
        if (!offset(u.rfind("BARREL@", 0) == 0 ? 7 : 6, d)) return false;
        z = -d / 100.0 * thickness;
        return true;
    }
    return false;
}

// Holds the state of one read: the program being built, the checksum texts gathered so far, and
// pointers to the footprint, package and slice order that the last records belonged to. Those
// pointers lead into std::map elements, which stay in place as others are added. A failure throws
// out of the constructor or out of read, so no half-read program reaches the caller.
class ProgramReader {
public:
    ProgramReader(const std::string& ndfRoot, const std::string& name, FamilyThresholds* families)
        : families_(families) {
        program_.name = name;
        const fs::path root = fs::path(ndfRoot);
        std::error_code ec;
        const fs::path folder = compat::resolveCaseInsensitive(root / mdlMain::getHashName(name, 8));
        if (folder.empty() || !fs::is_directory(folder, ec))
            inputFailure((root / mdlMain::getHashName(name, 8)).string(), 0, "", "the panel program folder is missing");
        folder_ = folder;
        program_.folder = folder.string();
    }

    // The order matters. readPanel sets the thickness that readAlgSlice turns slice heights with,
    // and the instances that name the sides. Changing the order of the panel files would also
    // change the identity. The result is moved out, so read can be called only once on a reader.
    NdfProgram read() {
        readDirId();
        readPanel();
        readLandPat();
        readPadGeom();
        readPackage();
        readAlgSlice();
        readFovData();
        readThresholds();
        // Taken before the sides are read; their files do not go through panelFile, so a change in
        // a side's folder alone leaves the identity as it was.
        program_.identity = crcctrl::crc32(checksumTexts_);
        for (const PanelInstance& i : program_.instances) {
            readSide(i.sideA, i.origin);
            readSide(i.sideB, i.origin);
        }
        return std::move(program_);
    }

private:
    // A verified file of the program folder (or of a side folder).
    NdfRecordFile open(const fs::path& folder, const std::string& fileName, bool required = true) {
        const fs::path path = compat::resolveCaseInsensitive(folder / fileName);
        std::error_code ec;
        // An optional file may be absent, which gives a reader that is not open. One that is
        // present must still pass the checksum below, like a required file.
        if (path.empty() || !fs::is_regular_file(path, ec)) {
            if (!required) return NdfRecordFile();
            inputFailure((folder / fileName).string(), 0, "", "the file is missing");
        }
        NdfRecordFile file(path);
        if (!file.checksumVerifies()) inputFailure(path.string(), file.checksumLine(), ".CHECKSUM", "the checksum does not match the file");
        // Origins only point to the file's name, so the program has to share ownership of it: the
        // reader that made them is gone when the records are used.
        program_.files.push_back(file.pathName());  // for the origins of its records
        return file;
    }

    void panelFile(NdfRecordFile& f) {
        // The line break keeps neighbouring texts apart: without it, 12 followed by 3 would give
        // the same joined text as 1 followed by 23.
        if (!checksumTexts_.empty()) checksumTexts_ += '\n';
        checksumTexts_ += f.checksumText();
    }

    void readDirId() {
        NdfRecordFile f = open(folder_, "DIR_ID.DAT");
        panelFile(f);
        std::string first;
        int64_t lineNumber = 0;
        // Only the first line that is not blank counts. It is compared without regard to case, and
        // the program keeps the name as the caller gave it. A file of blank lines leaves the name
        // empty and the line number 0 for the message.
        for (NdfLine line; f.next(line);) {
            std::string t = line.text;
            mdlNDFLoad::normalizeWhitespace(t, false);
            if (t.empty()) continue;
            first = t;
            lineNumber = line.number;
            break;
        }
        if (upper(first) != upper(program_.name))
            inputFailure(f.path(), lineNumber, "program name",
                         "the folder holds the program \"" + first + "\", not \"" + program_.name + "\"");
    }

    void readPanel() {
        NdfRecordFile f = open(folder_, "panel.ndf");
        panelFile(f);
        for (NdfLine line; f.next(line);) {
            std::string t = line.text;
            mdlNDFLoad::normalizeWhitespace(t, true);
            if (t.rfind(".DIMENSIONS:", 0) == 0) {
                const Fields fl = f.fields(line, t, 4, "");
                program_.panelWidth = f.positiveLength(line, fl, 1, "panel width");
                program_.panelHeight = f.positiveLength(line, fl, 2, "panel height");
                program_.thickness = f.positiveLength(line, fl, 3, "panel thickness");
                const std::pair<double, const char*> sizes[] = {{program_.panelWidth, "panel width"},
                                                                {program_.panelHeight, "panel height"},
                                                                {program_.thickness, "panel thickness"}};
                // The sizes become int32 nanometres at run time, at 25400 to the mil, so a larger
                // value would overflow there. The limit is checked here, where the line and field
                // can still be named.
                for (const auto& [v, field] : sizes)
                    if (v > maxNmMils)
                        f.fail(line, field, lengthText(v) + " mils is beyond the machine's range of " +
                                                lengthText(maxNmMils) + " mils");
                continue;
            }
            if (t.empty() || t[0] != '@') continue;
            // @A side TRUE X1 Y1 R1 B X2 Y2 R2 [sensor]; the original case of names is kept.
            std::string raw = line.text;
            mdlNDFLoad::normalizeWhitespace(raw, false);
            const Fields fl = f.fields(line, raw, 10, "");
            PanelInstance in;
            in.origin = f.origin(line);
            in.sideA = fl[0].substr(1);
            in.sideWord = fl[1];
            // The export writes TOP or BTM, and TOP or BOTTOM for a dual-panel twin.
            const std::string sideWord = compat::upperCase(fl[1]);
            if (sideWord != "TOP" && sideWord != "BTM" && sideWord != "BOTTOM")
                inputFailure(f.path(), line.number, "side", "\"" + fl[1] + "\" is none of TOP, BTM and BOTTOM");
            // TRUE, or True for a dual-panel twin.
            const std::string test = compat::upperCase(fl[2]);
            if (test != "TRUE" && test != "FALSE")
                inputFailure(f.path(), line.number, "test flag", "\"" + fl[2] + "\" is neither TRUE nor FALSE");
            // An instance marked FALSE is kept, and its sides are read like the others; only the
            // flag is recorded.
            in.tested = test == "TRUE";
            in.x1 = f.number(line, fl, 3, "X1");
            in.y1 = f.number(line, fl, 4, "Y1");
            in.r1 = f.rotation(line, fl, 5, "R1");
            in.sideB = fl[6];
            in.x2 = f.number(line, fl, 7, "X2");
            in.y2 = f.number(line, fl, 8, "Y2");
            in.r2 = f.rotation(line, fl, 9, "R2");
            if (in.sideA.empty()) inputFailure(f.path(), line.number, "board side A", "the name is empty");
            // The names hash the places as the file gives them, with its unit; the panel width in mils.
            const int16_t units = f.unit();
            std::string a = in.sideA, side = in.sideWord, r1 = fl[5], b = in.sideB, r2 = fl[9];
            double x1 = in.x1, y1 = in.y1, x2 = in.x2, y2 = in.y2, w = program_.panelWidth;
            int16_t u = units;
            try {
                in.key = mdlNDFLoad::makeBoardInstanceKey(a, side, x1, y1, r1, b, x2, y2, r2, w, u);
                // All arguments are set again from the record, so that nothing the first call may
                // have changed in its copies can reach the hash name.
                a = in.sideA, side = in.sideWord, r1 = fl[5], b = in.sideB, r2 = fl[9];
                x1 = in.x1, y1 = in.y1, x2 = in.x2, y2 = in.y2, w = program_.panelWidth, u = units;
                in.folder = mdlNDFLoad::makeBoardInstanceHashName(a, side, x1, y1, r1, b, x2, y2, r2, w, u);
            } catch (const std::exception& e) {
                inputFailure(f.path(), line.number, "board location", e.what());
            }
            // From here on the positions are lengths in mils, like the rest of the program; the
            // key and the folder name are already made.
            in.x1 = f.length(line, fl, 3, "X1");
            in.y1 = f.length(line, fl, 4, "Y1");
            in.x2 = f.length(line, fl, 7, "X2");
            in.y2 = f.length(line, fl, 8, "Y2");
            if (in.key.size() > 79)
                inputFailure(f.path(), line.number, "board key",
                             "the instance key \"" + in.key + "\" is longer than 79 characters");
            program_.instances.push_back(in);
        }
        // Thickness starts at 0 and a .DIMENSIONS line can only set a positive one, so 0 here
        // means that no such line was found.
        if (program_.thickness <= 0) inputFailure(f.path(), 0, ".DIMENSIONS", "the panel dimensions are missing");
        if (program_.instances.empty()) inputFailure(f.path(), 0, "board record", "the panel has no board");
    }

    void readLandPat() {
        NdfRecordFile f = open(folder_, "landpat.ndf");
        panelFile(f);
        // The record's first field is @ and the footprint ID, the second the pad name. Pads
        // without holes come from here and pads with holes from readPadGeom; both go through
        // addPad into the same map.
        for (NdfLine line; f.nextRecord(line);) {
            const Fields fl = f.fields(line, line.text, 7, "");
            PadRecord p;
            p.name = fl[1];
            p.x = f.length(line, fl, 2, "pad X");
            p.y = f.length(line, fl, 3, "pad Y");
            p.shape = fl[4];
            p.dx = f.positiveLength(line, fl, 5, "pad dX");
            p.dy = f.positiveLength(line, fl, 6, "pad dY");
            addPad(f, line, fl[0].substr(1), std::move(p));
        }
    }

    void readPadGeom() {
        NdfRecordFile f = open(folder_, "padgeom.ndf");
        panelFile(f);
        for (NdfLine line; f.nextRecord(line);) {
            const Fields fl = f.fields(line, line.text, 10, "");
            PadRecord p;
            p.name = fl[1];
            // hasHole tells later users that the hole fields are filled. The hole and the pad each
            // have their own centre, so one may lie off the other.
            p.hasHole = true;
            p.holeX = f.length(line, fl, 2, "hole X");
            p.holeY = f.length(line, fl, 3, "hole Y");
            p.holeSize = f.positiveLength(line, fl, 4, "hole size");
            p.shape = fl[5];
            p.x = f.length(line, fl, 6, "pad X");
            p.y = f.length(line, fl, 7, "pad Y");
            p.dx = f.positiveLength(line, fl, 8, "pad dX");
            p.dy = f.positiveLength(line, fl, 9, "pad dY");
            addPad(f, line, fl[0].substr(1), std::move(p));
        }
    }

    void addPad(NdfRecordFile& f, const NdfLine& line, const std::string& id, PadRecord&& p) {
        // Consecutive records mostly share their footprint.
        if (!lastFootprint_ || lastFootprintId_ != id) {
            // operator[] makes the footprint at its first pad. Records of one footprint need not
            // stand together: on a return to an earlier ID the map finds the existing element
            // again.
            lastFootprint_ = &program_.footprints[id];
            lastFootprintId_ = id;
        }
        Footprint& fp = *lastFootprint_;
        // The first pad leaves its file and line as the footprint's origin. Later pads must come
        // from the same file, so an ID used in both landpat.ndf and padgeom.ndf is refused, with
        // the message at the padgeom.ndf record.
        if (!fp.origin.name) fp.origin = f.origin(line);
        else if (fp.origin.file() != f.path())
            inputFailure(f.path(), line.number, "footprint ID", "\"" + id + "\" is defined twice");
        // The name is entered with the position the pad is about to take, so the push_back below
        // must follow directly. A second pad of the same name leaves the map unchanged and fails.
        if (!fp.byName.try_emplace(p.name, fp.pads.size()).second)
            inputFailure(f.path(), line.number, "pad", "\"" + p.name + "\" is defined twice");
        fp.pads.push_back(std::move(p));
    }

    void readPackage() {
        NdfRecordFile f = open(folder_, "package.ndf");
        panelFile(f);
        for (NdfLine line; f.nextRecord(line);) {
            const Fields fl = f.fields(line, line.text, 11, "");
            const std::string id = fl[0].substr(1);
            PackagePin p;
            p.pitch = f.positiveLength(line, fl, 1, "pitch");
            p.name = fl[4];
            p.x = f.length(line, fl, 5, "pin X");
            p.y = f.length(line, fl, 6, "pin Y");
            p.shape = fl[7];
            p.dx = f.positiveLength(line, fl, 8, "pin Dx");
            p.dy = f.positiveLength(line, fl, 9, "pin Dy");
            p.orientation = f.number(line, fl, 10, "orientation");
            // As in addPad, the package of the last record is kept, and the map is searched only
            // when the ID changes.
            if (!lastPackage_ || lastPackageId_ != id) {
                lastPackage_ = &program_.packages[id];
                lastPackageId_ = id;
            }
            Package& pk = *lastPackage_;
            // The first pin fixes the package's family and origin; later pins must name the same
            // family, in whatever case.
            if (!pk.origin.name) {
                pk.origin = f.origin(line);
                pk.family = fl[3];
            } else if (!sameUpper(pk.family, fl[3])) {
                inputFailure(f.path(), line.number, "family", "the package \"" + id + "\" names two families");
            }
            if (!pk.byName.try_emplace(p.name, pk.pins.size()).second)
                inputFailure(f.path(), line.number, "pin", "\"" + p.name + "\" is defined twice");
            // Pins of one package may differ in pitch and the package keeps the largest: pins of
            // 20 and 50 mils give 50.
            pk.pitch = std::max(pk.pitch, p.pitch);
            pk.pins.push_back(std::move(p));
        }
    }

    void readAlgSlice() {
        NdfRecordFile f = open(folder_, "algslice.ndf");
        panelFile(f);
        // The file mixes option lines, .SLICE_ORDER lines and @ records. Each @ record belongs to
        // the slice order last read, so the order of lines carries meaning. Lines of other kinds
        // are passed over.
        AlgSlice& a = program_.algSlice;
        for (NdfLine line; f.next(line);) {
            std::string t = line.text;
            mdlNDFLoad::normalizeWhitespace(t, true);
            if (t.empty() || t[0] == '#') continue;
            // Returns whether the line begins with the keyword, so the chain below stops at the
            // first match. With a set, a missing subtype is stored as -1, which stands for every
            // subtype; without one, only the family is stored. Repeating an option has no effect,
            // as these are sets.
            auto option = [&](const std::string& keyword, std::set<std::pair<std::string, int32_t>>* set) {
                if (t.rfind(keyword, 0) != 0) return false;
                const Fields fl = f.fields(line, t, 2, "");
                if (set) set->insert({fl[1], fl.size() > 2 ? f.integer(line, fl, 2, "subtype", -1, 32767) : -1});
                else a.pin1AsWholeDevice.insert(fl[1]);
                return true;
            };
            if (option(".DEFINE_PIN_1_AS_WHOLE_DEVICE:", nullptr) ||
                option(".DO_NOT_MERGE_WITH_OTHER_PINTYPES:", &a.doNotMerge) ||
                option(".PLACE_ALL_PADS_IN_ONE_VIEW:", &a.allPadsInOneView))
                continue;
            if (t.rfind(".SLICE_ORDER:", 0) == 0) {
                const Fields fl = f.fields(line, t, 4, "");
                SliceOrder o;
                o.origin = f.origin(line);
                o.family = fl[1];
                o.subtype = f.integer(line, fl, 2, "subtype", -1, 32767);
                // Slices start at field 3, hence i - 2 in the messages: field 3 is slice 1.
                // Parentheses mark a pad slice and are removed before the height is read, so (TOP)
                // is a pad slice at height 0.
                for (size_t i = 3; i < fl.size(); ++i) {
                    Slice s;
                    s.text = fl[i];
                    if (s.text.size() >= 2 && s.text.front() == '(' && s.text.back() == ')') {
                        s.padSlice = true;
                        s.text = s.text.substr(1, s.text.size() - 2);
                    }
                    if (!sliceZ(s.text, program_.thickness, s.zMils))
                        f.fail(line, "slice " + std::to_string(i - 2), "\"" + fl[i] + "\" is no slice height");
                    // With a thickness of 62 the height must lie from -1062 to 1000. The last test
                    // matters for very thick panels: at 84000 mils, a slice at -84900 is within
                    // reach of the bottom face but beyond what int32 nanometres hold.
                    if (s.zMils > sliceReachMils || s.zMils < -program_.thickness - sliceReachMils ||
                        std::fabs(s.zMils) > maxNmMils)
                        f.fail(line, "slice " + std::to_string(i - 2),
                               "\"" + fl[i] + "\" lies " + lengthText(s.zMils) + " mils from the pad, more than " +
                                   lengthText(sliceReachMils) + " mils above it or below the panel");
                    o.slices.push_back(s);
                }
                // Gives each slice its own list of algorithms, empty at first, so that the records
                // below can index by column.
                o.algorithms.resize(o.slices.size());
                const auto key = std::make_pair(o.family, o.subtype);
                if (a.orders.count(key)) f.fail(line, "subtype", "the slice order is given twice");
                // Points to the copy in the map and not to the local o, since the records that
                // follow add their algorithms through it.
                current_ = &(a.orders[key] = o);
                continue;
            }
            if (t[0] != '@') continue;
            const Fields fl = f.fields(line, t, 3, "");
            const std::string family = fl[0].substr(1);
            const int32_t subtype = f.integer(line, fl, 1, "subtype", -1, 32767);
            // A record before the first .SLICE_ORDER line fails here too, as current_ is still
            // null.
            if (!current_ || current_->family != family || current_->subtype != subtype)
                f.fail(line, "family", "the record follows no slice order of its family and subtype");
            const std::string prefix = family + "_";
            if (fl[2].rfind(prefix, 0) != 0 || fl[2].size() == prefix.size())
                f.fail(line, "algorithm", "\"" + fl[2] + "\" does not name an algorithm of " + family);
            // The family prefix is cut off: for the family ORB2, ORB2_SPC leaves SPC. A name that
            // is only the prefix was refused above.
            const std::string algorithm = fl[2].substr(prefix.size());
            for (size_t i = 3; i < fl.size(); ++i) {
                const int32_t column = f.integer(line, fl, i, "slice column", 1, 32767);
                if (static_cast<size_t>(column) > current_->slices.size())
                    f.fail(line, "slice column " + std::to_string(column),
                           "beyond the " + std::to_string(current_->slices.size()) + " slices of the slice order");
                // Columns count from 1 in the file and from 0 in the vector, so column 2 goes to
                // algorithms[1]. The range check above has already ruled out 0 and columns past
                // the last slice.
                current_->algorithms[column - 1].push_back({algorithm, f.origin(line)});
            }
        }
    }

    void readFovData() {
        NdfRecordFile f = open(folder_, "fov_data.ndf");
        panelFile(f);
        for (NdfLine line; f.next(line);) {
            std::string t = line.text;
            mdlNDFLoad::normalizeWhitespace(t, true);
            if (t.rfind(".FOV:", 0) == 0) {
                const Fields fl = f.fields(line, t, 3, "");
                FovRule r;
                r.pitch = f.length(line, fl, 1, "pitch");
                r.fov = f.integer(line, fl, 2, "FOV", 1, 32767);
                // Rules keep the order of the file; they are neither sorted nor checked for equal
                // pitches here.
                program_.fovData.rules.push_back(r);
                continue;
            }
            if (t.empty() || t[0] != '@') continue;
            // Read again from the untouched line, so that the package ID keeps its case. If a
            // package is listed twice, the later FOV replaces the earlier one.
            std::string raw = line.text;
            mdlNDFLoad::normalizeWhitespace(raw, false);
            const Fields fl = f.fields(line, raw, 2, "");
            program_.fovData.packageFov[fl[0].substr(1)] = f.integer(line, fl, 1, "FOV", 1, 32767);
        }
        if (program_.fovData.rules.empty()) inputFailure(f.path(), 0, ".FOV", "no field-of-view rule");
    }

    void readThresholds() {
        NdfRecordFile f = open(folder_, "THRSHLDS.NDF");
        panelFile(f);
        for (NdfLine line; f.next(line);) {
            std::string t = line.text;
            mdlNDFLoad::normalizeWhitespace(t, false);
            if (t.empty() || t[0] != '@') continue;
            const Fields fl = splitFields(t);
            // Runs before the table is looked up, so the number read below is known to be whole
            // and finite. A line with fewer than four fields passes here and is left to
            // thresholdLineProblem.
            checkThresholdValue(f, line, fl);
            // The engine's load refuses a line of the wrong form and a value beyond its threshold's bounds.
            std::string field;
            if (const std::string what = CIASCAD::thresholdLineProblem(t, field); !what.empty()) f.fail(line, field, what);
            // Bounds are checked only when the caller gave families and a plug-in holds the
            // algorithm. Without a table the line is still accepted, on its form and number alone.
            const t_ThreshTable* table = families_ && fl.size() >= 4 ? families_->table(fl[0].substr(1)) : nullptr;
            if (table) {
                float value = 0;
                std::from_chars(fl[3].data(), fl[3].data() + fl[3].size(), value);  // checked above
                if (const std::string bound = CIASCAD::thresholdBoundProblem(table, fl[2], value); !bound.empty())
                    f.fail(line, "subtype " + fl[1] + ", threshold " + fl[2], "the value \"" + fl[3] + "\" " + bound);
            }
            // The line is kept as text with its whitespace normalised; the parsed value serves
            // only the checks.
            program_.thresholds.push_back(t);
        }
    }

    // "@family_algorithm subtype name value ...": the value must be what the engine's
    // float field holds, a finite number read whole.
    static void checkThresholdValue(const NdfRecordFile& f, const NdfLine& line, const Fields& fl) {
        if (fl.size() < 4) return;
        const std::string& text = fl[3];
        float v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
        // Each test catches something different: 1e39 is out of range for a float, 1.5x leaves a
        // character unread, and inf and nan are accepted by from_chars but are not finite. A
        // leading plus sign is refused too, as from_chars takes none.
        if (r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(v)) return;
        f.fail(line, "subtype " + fl[1] + ", threshold " + fl[2],
               "the value \"" + text + "\" is not a finite number within the range of a 32-bit float");
    }

    void readSide(const std::string& sideName, const Origin& from) {
        // Instances may share sides, and one may name the same side twice; only the first mention
        // reads the folder. The other parameter is the panel record that first named the side,
        // used for the message when its folder is missing.
        if (program_.sides.count(sideName)) return;
        BoardSide side;
        side.name = sideName;
        const fs::path folder = compat::resolveCaseInsensitive(folder_ / mdlMain::getHashName(sideName, 8));
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec))
            inputFailure(from.file(), from.line, "board side",
                         "the folder of \"" + sideName + "\" (" + mdlMain::getHashName(sideName, 8) + ") is missing");
        side.folder = folder.string();
        // Maps a component name to its position in side.components. It holds positions because the
        // vector still grows while board.ndf is read. The listing and pin files look components up
        // here, so board.ndf must be read first.
        std::unordered_map<std::string, size_t, compat::KeyedHash, std::equal_to<>> index;  // names from the file
        {
            NdfRecordFile f = open(folder, "board.ndf");
            for (NdfLine line; f.nextRecord(line, ".DIMENSIONS:");) {
                // nextRecord also hands out the .DIMENSIONS: line here, and the leading dot tells
                // it from a component. The line may be absent; the size then stays 0 and its
                // origin unset.
                if (line.text[0] == '.') {
                    const Fields fl = f.fields(line, line.text, 3, "");
                    side.dimensions = f.origin(line);
                    side.width = f.positiveLength(line, fl, 1, "board width");
                    side.height = f.positiveLength(line, fl, 2, "board height");
                    continue;
                }
                const Fields fl = f.fields(line, line.text, 5, "");
                ComponentRecord c;
                c.origin = f.origin(line);
                c.name = fl[0].substr(1);
                c.x = f.length(line, fl, 1, "X");
                c.y = f.length(line, fl, 2, "Y");
                c.rotation = f.number(line, fl, 3, "rotation");
                c.footprint = fl[4];
                if (!index.emplace(c.name, side.components.size()).second)
                    f.fail(line, "component", "\"" + c.name + "\" is placed twice");
                side.components.push_back(std::move(c));
            }
        }
        {
            NdfRecordFile f = open(folder, "componen.ndf");
            // Catches a second listing, which would otherwise overwrite the first. A component of
            // board.ndf without a listing does not fail here: its listing origin, test word and
            // package stay empty.
            std::set<std::string> seen;
            for (NdfLine line; f.nextRecord(line);) {
                const Fields fl = f.fields(line, line.text, 5, "0");
                const std::string name = fl[0].substr(1);
                auto it = index.find(name);
                if (it == index.end()) f.fail(line, "component", "\"" + name + "\" is not in board.ndf");
                if (!seen.insert(name).second) f.fail(line, "component", "\"" + name + "\" is listed twice");
                ComponentRecord& c = side.components[it->second];
                c.listing = f.origin(line);
                c.test = upper(fl[1]);
                c.package = fl[2];
                c.mount = fl[3];
                c.subtype = f.integer(line, fl, 4, "subtype", -1, 32767);
            }
        }
        {
            NdfRecordFile f = open(folder, "pins.ndf");
            // A component's pins mostly follow each other in ascending numbers: those need no
            // set of the numbers seen; a component that breaks the order is checked through it.
            struct PinOrder {
                int32_t last = -1;
                bool ascending = true;
            };
            // Pins 1, 2, 3 only move last along. For 5 then 4, the 4 breaks the order: the
            // component's earlier pins are entered in the set first, and then 4 is checked against
            // them. From then on each pin of that component goes through the set. A repeated
            // number is never greater than last, so it is caught the same way. Since last starts
            // at -1, pin 0 is accepted.
            std::vector<PinOrder> orders(side.components.size());
            std::unordered_set<uint64_t, compat::KeyedHash> numbers;  // component index << 32 | pin number
            // One set serves all components because the component's index fills the upper half:
            // component 2, pin 7 gives 2 * 4294967296 + 7 = 8589934599.
            auto key = [](size_t component, int32_t number) {
                return static_cast<uint64_t>(component) << 32 | static_cast<uint32_t>(number);
            };
            std::string lastName;
            size_t component = 0;
            for (NdfLine line; f.nextRecord(line);) {
                const Fields fl = f.fields(line, line.text, 3, "");
                const std::string_view name = std::string_view(fl[0]).substr(1);
                // The lookup is skipped while the name stays the same. It takes the string_view
                // directly, so no string is built for each pin; lastName is a copy because the
                // view ends with this record's fields.
                if (lastName.empty() || name != lastName) {
                    auto it = index.find(name);
                    if (it == index.end()) f.fail(line, "component", "\"" + std::string(name) + "\" is not in board.ndf");
                    component = it->second;
                    lastName = name;
                }
                ComponentRecord::Pin p;
                p.origin = f.origin(line);
                p.number = f.integer(line, fl, 1, "pin number", 0, 32767);
                // The name is taken from the line and not from the fields, so that a blank inside
                // the quotes is seen and refused. The 2 counts the single blanks after the first
                // two fields: in @U1 3 "A1" the rest starts at 3 + 1 + 2 = 6, the opening quote.
                p.name = unquote(f, line, std::string_view(line.text).substr(fl[0].size() + fl[1].size() + 2));
                std::vector<ComponentRecord::Pin>& pins = side.components[component].pins;
                PinOrder& order = orders[component];
                if (order.ascending && p.number > order.last) {
                    order.last = p.number;
                } else {
                    if (order.ascending) {
                        // Runs once per component, at the first break in its order, and before the
                        // new pin is added to the vector, so the pin is not compared with itself.
                        for (const ComponentRecord::Pin& q : pins) numbers.insert(key(component, q.number));
                        order.ascending = false;
                    }
                    if (!numbers.insert(key(component, p.number)).second)
                        f.fail(line, "pin number", "pin " + fl[1] + " is listed twice");
                }
                pins.push_back(std::move(p));
            }
        }
        {
            NdfRecordFile f = open(folder, "camera.ndf");
            for (NdfLine line; f.next(line);) {
                std::string t = line.text;
                mdlNDFLoad::normalizeWhitespace(t, false);
                if (upper(t).rfind(".DEFAULT_FG_INDEX:", 0) == 0) {
                    const Fields fl = f.fields(line, t, 2, "");
                    side.defaultCamera = camera(f, line, fl[1]);
                    continue;
                }
                if (t.empty() || t[0] != '@') continue;
                std::string clean;
                if (!mdlNDFLoad::cleanRecordLine(t, 2, "#", " ", "", clean)) continue;
                const Fields fl = splitFields(clean);
                const CameraSetting s = camera(f, line, fl[1]);
                const std::string name = fl[0].substr(1);
                // A third field makes the setting one for a single pin; otherwise it holds for the
                // component. A later line for the same key replaces the earlier one. Names are not
                // checked against board.ndf here.
                if (fl.size() > 2) side.pinCamera[{name, fl[2]}] = s;
                else side.componentCamera[name] = s;
            }
        }
        // This is the one file that a side may lack; exclusion then stays empty.
        if (NdfRecordFile f = open(folder, "exclzone.ndf", false); f.isOpen()) {
            for (NdfLine line; f.nextRecord(line);) {
                const Fields fl = f.fields(line, line.text, 2, "");
                const std::string zone = upper(fl[1]);
                if (zone.size() != 2 || zone[0] != 'Z' || zone[1] < '1' || zone[1] > '9')
                    f.fail(line, "zone", "\"" + fl[1] + "\" is no exclusion zone Z1 to Z9");
                // Z1 is bit 0, Z3 gives 1 << 2 = 4 and Z9 gives 256, which is why the mask has 16
                // bits. A pin named for several zones collects their bits: Z1 and Z3 give 5.
                const auto bit = static_cast<uint16_t>(1u << (zone[1] - '1'));
                for (size_t i = 2; i < fl.size(); ++i) side.exclusion[{fl[0].substr(1), fl[i]}] |= bit;
            }
        }
        // The side is stored only when all its files are read, so the check at the top never finds
        // a partly filled one.
        program_.sides.emplace(sideName, std::move(side));
    }

    // Splits at the first X, in either case: 3x16 is contrast 3 with 16 integrations, which
    // number() turns into 8 * 16 + 3 = 131. Contrast must stay below 8, or two settings could
    // share a number.
    static CameraSetting camera(NdfRecordFile& f, const NdfLine& line, const std::string& index) {
        const size_t x = upper(index).find('X');
        CameraSetting s;
        s.origin = f.origin(line);
        if (x == std::string::npos) f.fail(line, "FG index", "\"" + index + "\" is not contrast x integrations");
        const Fields parts{index.substr(0, x), index.substr(x + 1)};
        s.contrast = f.integer(line, parts, 0, "contrast", 0, 7);
        s.integrations = f.integer(line, parts, 1, "integrations", 1, 255);
        return s;
    }

    // `rest` is the end of a record that nextRecord has normalised.
    static std::string unquote(NdfRecordFile& f, const NdfLine& line, std::string_view rest) {
        // Text after the closing quote is ignored. The size test comes first, so front() is not
        // called on an empty view.
        if (rest.size() < 2 || rest.front() != '"') f.fail(line, "pin name", "the pin name is not in quotes");
        const size_t end = rest.find('"', 1);
        if (end == std::string::npos) f.fail(line, "pin name", "the pin name has no closing quote");
        const std::string name(rest.substr(1, end - 1));
        if (name.empty() || name.find(' ') != std::string::npos)
            f.fail(line, "pin name", "\"" + name + "\" is empty or holds a blank");
        return name;
    }

    fs::path folder_;
    NdfProgram program_;
    // Checksum texts of the panel files in the order they were read, the input of the identity.
    std::string checksumTexts_;
    FamilyThresholds* families_;
    // The slice order that @ records of algslice.ndf add to; null until the first .SLICE_ORDER
    // line.
    SliceOrder* current_ = nullptr;
    std::string lastFootprintId_, lastPackageId_;
    Footprint* lastFootprint_ = nullptr;
    Package* lastPackage_ = nullptr;
};

}  // namespace

// The reader lives only for this call. What families points to is used during the read and not
// kept in the program, so it need not outlive the result.
NdfProgram readNdfProgram(const std::string& ndfRoot, const std::string& name, FamilyThresholds* families) {
    return ProgramReader(ndfRoot, name, families).read();
}

}  // namespace boardcomp

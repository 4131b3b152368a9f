// Import(44): the panel program's files into a CAD document, page unit mils;
// lengths are read in the unit of each file's ".UNIT:" lines.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "ndfcheck/NdfRecordFile.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndftovx/NdfToVx.h"
#include "ndftovx/NdfToVxImport.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace ndftovx {
namespace {

namespace fs = std::filesystem;
using ndfcheck::Fields;
using ndfcheck::NdfLine;
using ndfcheck::NdfRecordFile;

// A table keyed by names from the program's files, hashed so that no crafted set of names collides.
template <class V>
using ByName = std::unordered_map<std::string, V, compat::KeyedHash, std::equal_to<>>;

constexpr int16_t kBoardBlock = 1, kPadStackBlock = 4, kLandPatternBlock = 5, kPanelBlock = 8;
constexpr int16_t kPinInsert = 2, kComponentInsert = 3, kBoardInsert = 6;
constexpr int16_t kBoardOutline = 16, kPanelOutline = 18;

// The value of ".KEYWORD:" (keyword compared upper-cased), trimmed; false on another line.
bool keywordValue(const std::string& text, std::string_view keyword, std::string& value) {
    if (text.size() <= keyword.size() + 1 || text[0] != '.') return false;
    if (compat::upperCase(text.substr(1, keyword.size())) != keyword || text[keyword.size() + 1] != ':') return false;
    value = text.substr(keyword.size() + 2);
    mdlNDFLoad::trimBlanks(value);
    return true;
}

// The record's name: its first field without the "@".
std::string recordName(const Fields& f) { return f.empty() ? std::string() : f[0].substr(1); }

struct Side {
    fs::path folder;
    fs::path boardFile;
    double xExtent = 0, yExtent = 0;
};

// A landpat.ndf or padgeom.ndf pad record, read; `stack` once its geometry is made.
struct Pad {
    std::string name, shape;
    double x = 0, y = 0, dx = 0, dy = 0, hole = 0;
    int16_t stack = 0;
};

struct Footprint {
    std::string name;
    bool smd = true;
    int16_t geometry = 0;   // 0 until its first component (or the end) makes it
    bool numbered = false;  // "PINNR" set
    int16_t board = 0;      // the board placing it, 0 before its first component
    ByName<size_t> byName{};  // upper-cased pad name -> index
    std::vector<Pad> pads{};                           // file order
    std::vector<int32_t> positions{};                  // their inserts, in the same order
};

// A pins.ndf record: pin number and name.
struct PinRecord {
    int32_t number = 0;
    std::string name;
};

// A package.ndf pin record, read.
struct PackagePin {
    std::string name, shape;
    double x = 0, y = 0, dx = 0, dy = 0;
    std::string pitch{}, family{}, rotation{};
};

struct Package {
    std::string id;
    int16_t geometry = 0;                  // 0 until its first component (or the end) makes it
    std::vector<PackagePin> pins{};        // file order
    const Footprint* footprint = nullptr;  // of its first component
};

// A board.ndf component record, read; `package` empty without a componen.ndf record.
struct ComponentRecord {
    std::string name;
    Footprint* footprint = nullptr;
    double x = 0, y = 0, rotation = 0;
    std::string package;
};

class Converter {
public:
    Converter(vxeditor::VxControl& vx, const fs::path& folder) : vx_(vx), b_(vx), folder_(folder) {}

    void run() {
        vx_.document().unit = 1;
        padTop_ = b_.layer("PAD_TOP", 6, 255, 0, 0);
        padAll_ = b_.layer("PAD_ALL", 9, 255, 128, 0);
        drill_ = b_.layer("DRILL", 24, 128, 128, 128);
        outline_ = b_.layer("OUTLINE", 28, 255, 255, 0);
        readSides();
        readFootprints("landpat.ndf", false);
        readFootprints("padgeom.ndf", true);
        readPackages();
        readPanel();
    }

private:
    NdfRecordFile open(const fs::path& folder, std::string_view name, bool required) {
        const fs::path path = mdlNDFLoad::findProgramFile(folder, name);
        if (path.empty()) {
            if (required) ndfcheck::inputFailure((folder / std::string(name)).string(), 0, "", "the file is missing");
            return NdfRecordFile();
        }
        return NdfRecordFile(path);
    }

    void readSides() {
        for (const fs::path& folder : mdlNDFLoad::programEntries(folder_, true)) {
            if (compat::upperCase(folder.filename().string()) == "BACKUP") continue;
            NdfRecordFile file = open(folder, "board.ndf", true);
            std::string name, value;
            Side side{folder, file.path(), 0, 0};
            NdfLine line;
            while (file.nextRecord(line, ".")) {
                if (keywordValue(line.text, "BOARD_ID", value)) {
                    name = value;
                } else if (keywordValue(line.text, "DIMENSIONS", value)) {
                    const Fields f = file.fields(line, value, 2, "0");
                    side.xExtent = file.length(line, f, 0, "field 2");
                    side.yExtent = file.length(line, f, 1, "field 3");
                }
            }
            if (name.empty()) ndfcheck::inputFailure(file.path(), 0, ".BOARD_ID", "the board side has no name");
            if (!sides_.emplace(name, side).second)
                ndfcheck::inputFailure(file.path(), 0, ".BOARD_ID",
                                       "the side name \"" + name + "\" is also that of " +
                                           sides_.at(name).boardFile.string());
        }
    }

    // One aperture geometry per shape and sizes: C round (of two sizes, an oblong, when
    // they differ), Sq square, Ob the oblong shape of its own, else a rectangle.
    int16_t aperture(const std::string& shape, double dx, double dy) {
        const std::string code = compat::upperCase(shape);
        const int16_t kind = code == "C"    ? (dx == dy ? 1 : 9)
                             : code == "SQ" ? 2
                             : code == "OB" ? kOblongApertureShape
                                            : 3;
        const std::string key = std::to_string(kind) + "|" + std::to_string(dx) + "|" + std::to_string(dy);
        if (const auto it = apertures_.find(key); it != apertures_.end()) return it->second;
        const bool twoSizes = kind == 3 || kind == 9 || kind == kOblongApertureShape;
        const int16_t g = b_.aperture("AP" + std::to_string(apertures_.size() + 1), kind, dx, twoSizes ? dy : 0);
        apertures_.emplace(key, g);
        return g;
    }

    // A pad stack: the aperture on PAD TOP, or on PAD ALL with a tool of the hole size.
    int16_t padStack(const std::string& shape, double dx, double dy, double hole) {
        const int16_t ap = aperture(shape, dx, dy);
        const std::string key = std::to_string(ap) + "|" + std::to_string(hole);
        if (const auto it = padStacks_.find(key); it != padStacks_.end()) return it->second;
        const std::string name = "PS" + std::to_string(padStacks_.size() + 1);
        const int16_t g = b_.padStack(name, ap, hole > 0 ? padAll_ : padTop_);
        if (hole > 0) b_.insert(g, b_.tool("T" + name, static_cast<float>(hole)), "", 0, 0, 0, 0, 0, drill_);
        padStacks_.emplace(key, g);
        return g;
    }

    // The pad records by footprint ID; the geometries wait for their first components.
    void readFootprints(std::string_view fileName, bool drilled) {
        NdfRecordFile file = open(folder_, fileName, false);
        if (!file.isOpen()) return;
        std::vector<std::string> ids;  // the IDs this file defines
        NdfLine line;
        while (file.nextRecord(line)) {
            const Fields f = file.fields(line, line.text, drilled ? 10 : 7, "");
            const std::string id = recordName(f), pad = f[1];
            auto it = footprints_.find(id);
            if (it == footprints_.end()) {
                it = footprints_.emplace(id, Footprint{id, !drilled}).first;
                ids.push_back(id);
                footprintIds_.push_back(id);
            } else if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                file.fail(line, "field 1", "the footprint ID \"" + id + "\" is also defined in the other pad file");
            }
            Footprint& fp = it->second;
            if (!fp.byName.emplace(compat::upperCase(pad), fp.pads.size()).second)
                file.fail(line, "field 2", "the pad \"" + pad + "\" of footprint \"" + id + "\" is defined twice");
            const size_t at = drilled ? 5 : 4;
            Pad p{pad, f[at]};
            p.x = file.length(line, f, at + (drilled ? 1 : -2), drilled ? "field 7" : "field 3");
            p.y = file.length(line, f, at + (drilled ? 2 : -1), drilled ? "field 8" : "field 4");
            p.dx = file.positiveLength(line, f, at + (drilled ? 3 : 1), drilled ? "field 9" : "field 6");
            p.dy = file.positiveLength(line, f, at + (drilled ? 4 : 2), drilled ? "field 10" : "field 7");
            p.hole = drilled ? file.positiveLength(line, f, 4, "field 5") : 0;
            fp.pads.push_back(std::move(p));
        }
    }

    // The footprint's land pattern with its pad stacks and pads, once.
    void make(Footprint& fp) {
        if (fp.geometry != 0) return;
        fp.geometry = b_.geometry(fp.name, kLandPatternBlock);
        for (Pad& pad : fp.pads) {
            pad.stack = padStack(pad.shape, pad.dx, pad.dy, pad.hole);
            fp.positions.push_back(b_.insert(fp.geometry, pad.stack, pad.name, kPinInsert, pad.x, pad.y));
        }
    }

    // The side's pins.ndf records by reference designator, read once. A line
    // this cannot read gives no number (the pins.ndf reader reports it).
    const ByName<std::vector<PinRecord>>& pinsOf(const Side& side) {
        auto [it, added] = pinRecords_.try_emplace(side.folder.string());
        if (!added) return it->second;
        NdfRecordFile file = open(side.folder, "pins.ndf", false);
        NdfLine line;
        while (file.isOpen() && file.next(line)) {
            mdlNDFLoad::trimBlanks(line.text);
            if (line.text.size() < 2 || line.text[0] != '@') continue;
            // "@" reference, number, the name between the quote after the number and the line's last quote.
            const size_t refEnd = line.text.find(' ');
            if (refEnd == std::string::npos) continue;
            const size_t numberEnd = line.text.find(' ', refEnd + 1);
            const size_t close = line.text.rfind('"');
            if (numberEnd == std::string::npos || line.text[numberEnd + 1] != '"' || close <= numberEnd + 1) continue;
            const std::string number = line.text.substr(refEnd + 1, numberEnd - refEnd - 1);
            if (number.empty() || number.size() > 5 ||
                !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            const int32_t k = std::stoi(number);
            if (k < 1 || k > 32767) continue;
            it->second[line.text.substr(1, refEnd - 1)].push_back(
                {k, line.text.substr(numberEnd + 2, close - numberEnd - 2)});
        }
        return it->second;
    }

    // The footprint's pads numbered by "PINNR" from the pins.ndf records of its
    // first component that has any: a record numbers the pad of its name; the
    // records and pads left then pair in order when as many are left of each
    // (the identifier rules may have renamed the pins, not the pads).
    void numberPads(Footprint& fp, const Side& side, const std::string& component) {
        const auto& pins = pinsOf(side);
        const auto records = pins.find(component);
        if (records == pins.end()) return;
        fp.numbered = true;
        std::vector<bool> named(fp.positions.size(), false);
        std::vector<const PinRecord*> unmatched;
        const auto number = [&](size_t pad, const PinRecord& r) {
            named[pad] = true;
            b_.check(vx_.setCurrentEntity(fp.geometry, fp.positions[pad]));
            b_.check(vx_.setAttribute(pinNumber_, std::to_string(r.number), 2));
        };
        for (const PinRecord& r : records->second) {
            const auto pad = fp.byName.find(compat::upperCase(r.name));
            if (pad != fp.byName.end() && !named[pad->second])
                number(pad->second, r);
            else
                unmatched.push_back(&r);
        }
        std::vector<size_t> left;
        for (size_t i = 0; i < named.size(); ++i)
            if (!named[i]) left.push_back(i);
        if (left.size() == unmatched.size())
            for (size_t i = 0; i < left.size(); ++i) number(left[i], *unmatched[i]);
    }

    // A footprint none of whose components has pins.ndf records (an inspection
    // zone's) numbers its pads in file order, as the pins.ndf of its export would.
    void numberUnnumberedPads(Footprint& fp) {
        if (fp.geometry == 0 || fp.numbered || pinNumber_ == 0) return;
        fp.numbered = true;
        for (size_t i = 0; i < fp.positions.size(); ++i) {
            b_.check(vx_.setCurrentEntity(fp.geometry, fp.positions[i]));
            b_.check(vx_.setAttribute(pinNumber_, std::to_string(i + 1), 2));
        }
    }

    // package.ndf's pins by package ID; the geometries wait for their first components.
    void readPackages() {
        NdfRecordFile file = open(folder_, "package.ndf", false);
        if (!file.isOpen()) return;
        havePackages_ = true;
        pitchKeyword_ = keyword("K7R_PITCH");
        familyKeyword_ = keyword("K7R_PIN_FAMILY");
        rotationKeyword_ = keyword("K7R_PACKAGE_PIN_ROTATION");
        NdfLine line;
        while (file.nextRecord(line)) {
            const Fields f = file.fields(line, line.text, 11, "");
            const std::string id = recordName(f);
            auto it = packages_.find(id);
            if (it == packages_.end()) {
                it = packages_.emplace(id, Package{id}).first;
                packageIds_.push_back(id);
            }
            const double pitch = file.positiveLength(line, f, 1, "field 2");
            PackagePin pin{f[4], f[7]};
            pin.x = file.length(line, f, 5, "field 6");
            pin.y = file.length(line, f, 6, "field 7");
            pin.dx = file.positiveLength(line, f, 8, "field 9");
            pin.dy = file.positiveLength(line, f, 9, "field 10");
            file.rotation(line, f, 10, "field 11");
            pin.pitch = file.unit() == 1 ? f[1] : compat::generalNumberText(pitch);
            pin.family = f[3];
            pin.rotation = f[10];
            it->second.pins.push_back(std::move(pin));
        }
    }

    // The package geometry, once, its pins in the pad order of the footprint of its
    // first component (package.ndf moves the pitch pin to the end of its block; the
    // footprints keep the pins' order), pins without such a pad after them in file
    // order; a package no component names keeps the file order.
    void make(Package& p) {
        if (p.geometry != 0) return;
        p.geometry = b_.geometry(p.id, 0);
        std::vector<size_t> order(p.pins.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (p.footprint) {
            const Footprint& fp = *p.footprint;
            const auto rank = [&](size_t i) {
                const auto pad = fp.byName.find(compat::upperCase(p.pins[i].name));
                return pad == fp.byName.end() ? fp.pads.size() : pad->second;
            };
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
        }
        for (const size_t i : order) {
            const PackagePin& pin = p.pins[i];
            const int32_t pos = b_.insert(p.geometry, aperture(pin.shape, pin.dx, pin.dy), pin.name, kPinInsert,
                                          pin.x, pin.y);
            b_.check(vx_.setCurrentEntity(p.geometry, pos));
            b_.check(vx_.setAttribute(pitchKeyword_, pin.pitch, 2));
            b_.check(vx_.setAttribute(familyKeyword_, pin.family, 2));
            b_.check(vx_.setAttribute(rotationKeyword_, pin.rotation, 2));
        }
    }

    int16_t keyword(const std::string& name) {
        int16_t index = 0;
        b_.check(vx_.registerKeyword(name, 1, 0, index));
        return index;
    }

    struct BoardRecord {
        NdfLine line;
        Fields f;
        double x = 0, y = 0;  // side A's place, in mils
    };

    void readPanel() {
        NdfRecordFile file = open(folder_, "panel.ndf", true);
        double width = -1, height = 0;
        std::vector<BoardRecord> records;
        NdfLine line;
        std::string value;
        while (file.nextRecord(line, ".")) {
            if (keywordValue(line.text, "DIMENSIONS", value)) {
                const Fields f = file.fields(line, value, 2, "0");
                width = file.positiveLength(line, f, 0, "field 2");
                height = file.positiveLength(line, f, 1, "field 3");
            } else if (line.text[0] == '@') {
                BoardRecord r{line, file.fields(line, line.text, 10, "")};
                r.x = file.length(line, r.f, 3, "field 4");
                r.y = file.length(line, r.f, 4, "field 5");
                records.push_back(std::move(r));
            }
        }
        if (width < 0) ndfcheck::inputFailure(file.path(), 0, ".DIMENSIONS", "the panel has no dimensions");
        // Land patterns and packages in the order the boards first use them, so that the
        // numbers do not depend on the order of the definition files; then those unused.
        for (const BoardRecord& r : records) {
            makeUsed(side(file, r, 0));
            if (const auto b = sides_.find(r.f[6]); b != sides_.end()) makeUsed(b->second);
        }
        for (const std::string& id : footprintIds_) make(footprints_.at(id));
        for (const std::string& id : packageIds_) make(packages_.at(id));
        std::vector<std::pair<int16_t, const BoardRecord*>> placed;
        for (const BoardRecord& r : records) placed.emplace_back(board(file, r), &r);
        for (const std::string& id : footprintIds_) numberUnnumberedPads(footprints_.at(id));
        for (auto& [key, copy] : copies_) numberUnnumberedPads(copy);

        const int16_t panel = b_.geometry("k7r panel", kPanelBlock, ++fileNumber_);
        b_.rectangle(panel, 0, width, 0, height, outline_, kPanelOutline);
        int n = 0;
        for (const auto& [geometry, r] : placed) {
            const bool mirrored = compat::upperCase(r->f[1]) != "TOP";
            const double x = r->x, y = r->y;
            const double rA = file.rotation(r->line, r->f, 5, "field 6");
            // The inverse of the side-A columns of the export's placement rows.
            double rotation = -1;
            for (const double k : {0.0, 90.0, 180.0, 270.0})
                if (std::fabs(rA - k) < 0.1) rotation = mirrored ? std::fmod(360.0 - k, 360.0) : k;
            if (rotation < 0) file.fail(r->line, "field 6", "\"" + r->f[5] + "\" is not 0, 90, 180 or 270 degrees");
            b_.insert(panel, geometry, "Board_" + std::to_string(++n), kBoardInsert, mirrored ? width - x : x, y,
                      rotation, mirrored ? 1 : 0);
        }
        addFile("k7r panel", panel);
        activeFile_ = panel;
    }

    const Side& side(NdfRecordFile& file, const BoardRecord& r, size_t index) {
        const std::string name = index == 0 ? recordName(r.f) : r.f[index];
        const auto it = sides_.find(name);
        if (it == sides_.end())
            file.fail(r.line, "field " + std::to_string(index + 1),
                      "no board folder's board.ndf has the .BOARD_ID \"" + name + "\"");
        return it->second;
    }

    // The board of a panel record's side pair, made on its first record.
    int16_t board(NdfRecordFile& panelFile, const BoardRecord& r) {
        const std::string nameA = recordName(r.f), nameB = r.f[6];
        const std::string name = nameA + "|" + nameB;
        if (const auto it = boards_.find(name); it != boards_.end()) return it->second;
        const Side& a = side(panelFile, r, 0);
        const int16_t g = b_.geometry(name, kBoardBlock, ++fileNumber_);
        b_.rectangle(g, 0, a.xExtent, 0, a.yExtent, outline_, kBoardOutline);
        components(g, a, a.xExtent, false);
        if (const auto b = sides_.find(nameB); b != sides_.end()) components(g, b->second, a.xExtent, true);
        addFile(name, g);
        boards_.emplace(name, g);
        return g;
    }

    // The side's board.ndf records with their packages from componen.ndf, read once.
    const std::vector<ComponentRecord>& componentsOf(const Side& side) {
        auto [it, added] = componentRecords_.try_emplace(side.folder.string());
        if (!added) return it->second;
        ByName<std::string> packageOf;
        if (havePackages_) {
            NdfRecordFile file = open(side.folder, "componen.ndf", false);
            NdfLine line;
            while (file.isOpen() && file.nextRecord(line)) {
                const Fields f = file.fields(line, line.text, 3, "");
                if (!packages_.count(f[2]))
                    file.fail(line, "field 3", "the package ID \"" + f[2] + "\" is not in package.ndf");
                packageOf[recordName(f)] = f[2];
            }
        }
        NdfRecordFile file(side.boardFile);
        NdfLine line;
        while (file.nextRecord(line)) {
            const Fields f = file.fields(line, line.text, 5, "");
            ComponentRecord c;
            c.name = recordName(f);
            const auto fp = footprints_.find(f[4]);
            if (fp == footprints_.end())
                file.fail(line, "field 5",
                          "the footprint ID \"" + f[4] + "\" is in neither landpat.ndf nor padgeom.ndf");
            c.footprint = &fp->second;
            c.x = file.length(line, f, 1, "field 2");
            c.y = file.length(line, f, 2, "field 3");
            c.rotation = file.rotation(line, f, 3, "field 4");
            if (const auto p = packageOf.find(c.name); p != packageOf.end()) c.package = p->second;
            it->second.push_back(std::move(c));
        }
        return it->second;
    }

    // The footprints and packages of the side's components, each package after the
    // footprint of its first component.
    void makeUsed(const Side& side) {
        for (const ComponentRecord& c : componentsOf(side)) {
            make(*c.footprint);
            if (c.package.empty()) continue;
            Package& p = packages_.at(c.package);
            if (!p.footprint) p.footprint = c.footprint;
            make(p);
        }
    }

    // Each "@" record of the side's board.ndf a component insert; side B mirrored.
    void components(int16_t board, const Side& side, double xExtent, bool sideB) {
        const int16_t smd = keyword("SMD"), mark = keyword("K7R_PACKAGE_GEOM_NUM");
        if (pinNumber_ == 0) b_.check(vx_.registerKeyword("PINNR", 3, 0, pinNumber_));
        for (const ComponentRecord& c : componentsOf(side)) {
            double x = c.x, r = c.rotation;
            if (sideB) x = xExtent - x, r = 360 - r;
            Footprint& fp = footprintOn(*c.footprint, board);
            const int32_t pos = b_.insert(board, fp.geometry, c.name, kComponentInsert, x, c.y, r, sideB ? 1 : 0);
            b_.check(vx_.setCurrentEntity(board, pos));
            if (fp.smd) b_.check(vx_.setAttribute(smd, "TRUE", 2));
            if (!c.package.empty())
                b_.check(vx_.setAttribute(mark, std::to_string(packages_.at(c.package).geometry), 2));
            if (!fp.numbered) numberPads(fp, side, c.name);
        }
    }

    // The footprint as `board` places it: a footprint placed by more than one board
    // is given to each later board as a copy of the same name with the same pads, so
    // that no land pattern is shared between boards (as in the program's project).
    Footprint& footprintOn(Footprint& fp, int16_t board) {
        if (fp.board == 0) fp.board = board;
        if (fp.board == board) return fp;
        auto [it, added] = copies_.try_emplace({fp.geometry, board});
        if (!added) return it->second;
        Footprint& copy = it->second;
        copy = Footprint{fp.name, fp.smd, b_.geometry(fp.name, kLandPatternBlock), false, board, fp.byName, fp.pads};
        for (const Pad& pad : copy.pads)
            copy.positions.push_back(b_.insert(copy.geometry, pad.stack, pad.name, kPinInsert, pad.x, pad.y));
        return copy;
    }

    void addFile(const std::string& name, int16_t geometry) {
        int32_t pos = 0;
        b_.check(vx_.addFile(name, true, 0, 0, 1, 0, false, fileNumber_, geometry, pos));
    }

    vxeditor::VxControl& vx_;
    vxeditor::VxDocumentBuilder b_;
    fs::path folder_;
    int16_t padTop_ = 0, padAll_ = 0, drill_ = 0, outline_ = 0;
    int16_t fileNumber_ = 0;
    std::map<std::string, Side> sides_;
    ByName<Footprint> footprints_;
    std::vector<std::string> footprintIds_;  // landpat.ndf, then padgeom.ndf order
    std::map<std::pair<int16_t, int16_t>, Footprint> copies_;  // (footprint geometry, board) -> copy
    ByName<ByName<std::vector<PinRecord>>> pinRecords_;
    int16_t pinNumber_ = 0;
    ByName<Package> packages_;
    std::vector<std::string> packageIds_;  // package.ndf order
    int16_t pitchKeyword_ = 0, familyKeyword_ = 0, rotationKeyword_ = 0;
    ByName<std::vector<ComponentRecord>> componentRecords_;  // by side folder
    ByName<int16_t> boards_;
    ByName<int16_t> apertures_, padStacks_;
    bool havePackages_ = false;

public:
    int16_t activeFile_ = 0;
};

}  // namespace

int16_t convertNdfFolder(vxeditor::VxControl& vx, const std::string& folder, std::string& message) {
    try {
        Converter c(vx, fs::path(folder));
        c.run();
        return c.activeFile_;
    } catch (const std::exception& e) {
        message = e.what();
        return -1;
    }
}

}  // namespace ndftovx

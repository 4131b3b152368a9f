/*
 * Turns a list of planted defects into synthetic frames of a loaded board. Parsing checks only the
 * form of each line; names are checked in drawBoard, which has the CAD data to look them up.
 * drawBoard works in three passes: it collects each joint's place and size, resolves the plants to
 * joints, then renders slice by slice. As the second pass ends before the third starts, a bad
 * plant stops the run before a frame is written. Bad input raises std::runtime_error, and a failed
 * write raises the derived WriteError, so a caller that treats them differently has to catch
 * WriteError first.
 */
#include "SynthBoard.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "XraySynth.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/alginterface/JointContext.h"

namespace xraysynth {

namespace {

constexpr int16_t orb2Family = 3;

// Does not return, so code after a check may rely on it, as find does in drawBoard when it
// dereferences its iterator.
[[noreturn]] void lineError(const std::string& file, std::size_t line, const std::string& why) {
    throw std::runtime_error(file + ", line " + std::to_string(line) + ": " + why);
}

// Accepts the text only if all of it is one finite number: "3.5" passes, while "3.5mm" fails at
// the peek and an empty text fails at the read. value may be overwritten even when the result is
// false.
bool number(const std::string& text, float& value) {
    std::istringstream in(text);
    in >> value;
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

// One joint as drawn: its pad in the view image.
struct DrawnJoint {
    // view counts from zero. x and y are the pad's centre and w and h its full size, all in
    // pixels.
    int32_t view = 0;
    int16_t family = 0;
    float x = 0, y = 0, w = 0, h = 0;
};

}  // namespace

std::vector<Plant> parsePlants(const std::string& text, const std::string& fileName) {
    std::vector<Plant> plants;
    std::istringstream in(text);
    std::string raw;
    std::size_t lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before comments and blank lines are dropped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        // The cut is made wherever the sign stands, even inside a word: "void#old" is read as
        // "void".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> f;
        for (std::string w; words >> w;) f.push_back(w);
        if (f.empty()) continue;
        Plant p;
        p.line = lineNumber;
        if (f.size() < 3) lineError(fileName, lineNumber, "expected <component> <pin> <defect>");
        p.component = f[0];
        p.pin = f[1];
        const std::string& kind = f[2];
        // The number of fields this kind of defect takes, three unless a branch below raises it.
        std::size_t wanted = 3;
        if (kind == "void") {
            p.kind = Plant::Kind::Void;
        } else if (kind == "missing") {
            p.kind = Plant::Kind::Missing;
        } else if (kind == "bridge") {
            p.kind = Plant::Kind::Bridge;
            wanted = 4;
            if (f.size() < 4) lineError(fileName, lineNumber, "bridge needs a second pin");
            p.pin2 = f[3];
            // Comparing pin names is enough, because both ends of a bridge belong to the same
            // component.
            if (p.pin2 == p.pin) lineError(fileName, lineNumber, "bridge to its own pin");
        } else if (kind == "shift") {
            p.kind = Plant::Kind::Shift;
            wanted = 5;
            // The size test comes first so that f[3] and f[4] are read only when they exist.
            if (f.size() < 5 || !number(f[3], p.dxMils) || !number(f[4], p.dyMils))
                lineError(fileName, lineNumber, "shift needs <dx> <dy> in mils");
        } else {
            lineError(fileName, lineNumber, "unknown defect \"" + kind + "\"");
        }
        // Each branch has made sure of at least wanted fields, so a mismatch here means too many
        // and f[wanted] exists: "U1 3 void 5" is refused with "5" as the unexpected field.
        if (f.size() != wanted) lineError(fileName, lineNumber, "unexpected field \"" + f[wanted] + "\"");
        plants.push_back(p);
    }
    return plants;
}

std::vector<Plant> readPlants(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw on a failed lookup, so a path that does not exist
    // gets the message below.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw std::runtime_error(file.string() + ": no such file");
    if (std::filesystem::is_directory(status)) throw std::runtime_error(file.string() + ": a folder, not a plant file");
    std::string text;
    try {
        text = compat::readFileBytes(file);
    } catch (const compat::Error& e) {
        throw std::runtime_error(file.string() + ": cannot be read (" + e.description + ")");
    }
    std::vector<Plant> plants = parsePlants(text, file.string());
    // A list without plants is an error here, though parsePlants returns it without complaint. The
    // message tells a file of no bytes from one with only comments and blank lines.
    if (plants.empty())
        throw std::runtime_error(file.string() + (text.empty() ? ": the file is empty" : ": the file holds no plant"));
    return plants;
}

void drawBoard(const CIASCAD& cad, const std::vector<Plant>& plants, const std::string& plantFile,
               const std::filesystem::path& out, const SynthOptions& o) {
    // These pointers look straight into cad's buffers and copy nothing, so cad has to stay loaded
    // and unchanged until drawing ends.
    const auto* views = reinterpret_cast<const ViewListRecord*>(cad.viewList().data);
    const auto* subviews = reinterpret_cast<const SubviewRecord*>(cad.subviews().data);
    const auto* joints = reinterpret_cast<const JointListRecord*>(cad.joints().data);
    const auto* heights = reinterpret_cast<const int32_t*>(cad.sliceHeights().data);
    const int32_t viewCount = cad.viewCount();

    // Every joint's pad in its view image: its record's place, the size from
    // the engine's geometry turned back from the algorithms' frame.
    std::map<int32_t, DrawnJoint> drawn;
    // Holds the joints of each view in the order they will be drawn; drawn holds their places,
    // keyed by sorted joint number.
    std::map<int32_t, std::vector<int32_t>> viewJoints;
    t_FBRec frame{};
    frame.width = o.frameWidth;
    frame.height = o.frameHeight;
    for (int32_t v = 0; v < viewCount; ++v) {
        const ViewListRecord& view = views[v];
        // fovIndex counts from one, hence the subtraction; at() throws if it points outside the
        // table.
        const float fov = cad.fovMils.at(static_cast<std::size_t>(view.fovIndex - 1));
        for (int32_t s = 0; s < view.subviewCount; ++s) {
            const SubviewRecord& sv = subviews[view.firstSubview + s];
            // Besides skipping empty subviews, this keeps jointCount from being zero in the
            // division below.
            if (sv.jointCount <= 0) continue;
            JointContext c{};
            c.fovWidthMils = fov;
            // The scale comes from the width alone: a field of 1024 mils on 512 pixels gives 2
            // mils per pixel.
            c.milsPerPixel = fov / static_cast<float>(o.frameWidth);
            c.imageWidth = o.frameWidth;
            c.imageHeight = o.frameHeight;
            c.firstCadRecord = joints + sv.firstJointRecord;
            std::vector<t_LocationRecord> geometry(static_cast<std::size_t>(sv.jointCount));
            algdisp::BuildSubviewGeometry(c, sv, geometry.data(), o.frameWidth, o.frameHeight, 0, 0, 0.0);
            // A joint can own several records in a row, and this is the step from one joint's
            // first record to the next one's: 12 records for 4 joints give 3, so joint 2 starts at
            // record 6. The lower limit of 1 keeps joints from all reading the first record when
            // there are fewer records than joints.
            const int32_t perJoint = std::max(1, sv.jointRecordCount / sv.jointCount);
            for (int32_t j = 0; j < sv.jointCount; ++j) {
                const JointListRecord& rec = c.firstCadRecord[j * perJoint];
                t_CenterRegion pad{};
                // Only the width and height of the turned region are used; the centre comes from
                // the CAD record.
                RotateRegion_C(&frame, &geometry[static_cast<std::size_t>(j)].padCad, sv.angle, &pad);
                // The pad's place is the record's, to the fraction it carries.
                DrawnJoint d{v, sv.jointType, static_cast<float>(rec.firstRegion[1]) + rec.centreFractionX(),
                             static_cast<float>(rec.firstRegion[2]) + rec.centreFractionY(), static_cast<float>(pad.w),
                             static_cast<float>(pad.h)};
                // A sorted joint number is expected once on the whole board, since a repeat would
                // overwrite the earlier place.
                drawn[rec.sortedJointNumber] = d;
                viewJoints[v].push_back(rec.sortedJointNumber);
            }
        }
    }

    // Plants resolved to joints through the report-CAD names.
    std::map<std::pair<std::string, std::string>, int32_t> byName;
    for (const auto& [sorted, d] : drawn) {
        (void)d;
        const JointListRecord* rec = nullptr;
        for (std::size_t i = 0; i < cad.joints().size / sizeof(JointListRecord); ++i)
            if (joints[i].sortedJointNumber == sorted) {
                rec = &joints[i];
                break;
            }
        // A joint without a record, a component name or a pin name gets no entry, so no plant can
        // name it, but it is still drawn.
        if (!rec) continue;
        auto comp = cad.getComponentNameMap().find(rec->componentNumber);
        auto pin = cad.getPinNameMap().find(sorted);
        if (comp != cad.getComponentNameMap().end() && pin != cad.getPinNameMap().end())
            byName[{comp->second, pin->second}] = sorted;
    }
    bool componentKnown = false;
    // Looks up one pin of the plant's component or throws with the plant's line. The scan over
    // byName serves only to tell an unknown component from an unknown pin of a known one.
    const auto find = [&](const Plant& p, const std::string& pin) {
        componentKnown = false;
        for (const auto& [key, sorted] : byName)
            if (key.first == p.component) componentKnown = true;
        auto it = byName.find({p.component, pin});
        if (!componentKnown) lineError(plantFile, p.line, "unknown component \"" + p.component + "\"");
        if (it == byName.end()) lineError(plantFile, p.line, "unknown pin \"" + pin + "\" of " + p.component);
        return it->second;
    };
    std::set<int32_t> missing;
    std::map<int32_t, std::pair<float, float>> shifts;
    std::vector<std::pair<int32_t, int32_t>> bridges;
    std::vector<int32_t> voids;
    std::string planted;
    for (const Plant& p : plants) {
        const int32_t a = find(p, p.pin);
        const DrawnJoint& d = drawn.at(a);
        // Mils per pixel in this joint's view. At 2 mils per pixel a shift of 10 mils moves the
        // joint 5 pixels.
        const float mpp = cad.fovMils.at(static_cast<std::size_t>(views[d.view].fovIndex - 1)) / o.frameWidth;
        std::string line = p.component + " " + p.pin + " ";
        switch (p.kind) {
        case Plant::Kind::Void:
            voids.push_back(a);
            line += "void";
            break;
        case Plant::Kind::Missing:
            missing.insert(a);
            line += "missing";
            break;
        case Plant::Kind::Shift: {
            const float x = d.x + p.dxMils / mpp, y = d.y + p.dyMils / mpp;
            // The whole pad has to stay inside, not just its centre: in a frame 512 wide, a pad 20
            // wide may have its centre from 10 to 501.
            if (x - d.w / 2 < 0 || y - d.h / 2 < 0 || x + d.w / 2 > o.frameWidth - 1 || y + d.h / 2 > o.frameHeight - 1)
                lineError(plantFile, p.line, "the shifted joint leaves the frame");
            // Kept in pixels, ready to add to the place. A later shift of the same joint replaces
            // the earlier one.
            shifts[a] = {p.dxMils / mpp, p.dyMils / mpp};
            line += "shift";
            break;
        }
        case Plant::Kind::Bridge: {
            const int32_t b = find(p, p.pin2);
            // A bridge is drawn as one band in one view's frames, so both ends need coordinates in
            // the same image.
            if (drawn.at(b).view != d.view) lineError(plantFile, p.line, "the bridge's pins lie in different views");
            bridges.emplace_back(a, b);
            line += "bridge";
            break;
        }
        }
        line += " joint " + std::to_string(a) + " view " + std::to_string(d.view);
        if (p.kind == Plant::Kind::Bridge) line += " " + p.pin2 + " " + std::to_string(find(p, p.pin2));
        planted += line + "\n";
    }

    const std::vector<float> table = linearLegacyTable();
    for (int32_t v = 0; v < viewCount; ++v) {
        const int32_t slices = views[v].sliceCount;
        for (int32_t s = 0; s < slices; ++s) {
            Slice slice;
            for (int32_t sorted : viewJoints[v]) {
                // A missing joint is left out of all slices of its view.
                if (missing.count(sorted)) continue;
                const DrawnJoint& d = drawn.at(sorted);
                float x = d.x, y = d.y;
                if (auto it = shifts.find(sorted); it != shifts.end()) {
                    x += it->second.first;
                    y += it->second.second;
                }
                // Discs are round, so they take the smaller side of the pad; rectangles keep both
                // sides.
                if (d.family == orb2Family)
                    slice.discs.push_back({x, y, std::min(d.w, d.h), o.ballThicknessMils});
                else
                    slice.rects.push_back({x, y, d.w, d.h, o.ballThicknessMils});
            }
            // Voids in the slices between the pad slice and the last one.
            const bool middle = slices < 3 || (s > 0 && s + 1 < slices);
            for (int32_t sorted : voids) {
                const DrawnJoint& d = drawn.at(sorted);
                // The negative thickness takes solder away instead of adding it: with balls of 10
                // mils the void counts as -8.
                if (d.view == v && middle)
                    slice.discs.push_back({d.x, d.y, std::min(d.w, d.h) / 2, -0.8f * o.ballThicknessMils});
            }
            // Bridges go into every slice, unlike voids, as a band between the two pad centres
            // sized by a quarter of the first pad's smaller side.
            for (const auto& [a, b] : bridges) {
                const DrawnJoint &da = drawn.at(a), &db = drawn.at(b);
                if (da.view == v)
                    slice.bands.push_back({da.x, da.y, db.x, db.y, std::min(da.w, da.h) / 4, 0.8f * o.ballThicknessMils});
            }
            (void)heights;
            Frame f;
            f.width = o.frameWidth;
            f.height = o.frameHeight;
            f.background = o.background;
            f.noiseSigma = o.noiseSigma;
            // Depends only on view and slice, so a repeated run gets the same seeds. They differ
            // between frames while a view has at most 31 slices: view 0 uses 17 to 47, and view 1
            // starts at 48.
            f.seed = 17 + static_cast<uint32_t>(v) * 31u + static_cast<uint32_t>(s);
            std::string error;
            if (!writeFrame(out, v, s, o.frameWidth, o.frameHeight, render(slice, f, table), error))
                throw WriteError(error);
        }
    }
    try {
        // Comes after the last frame, so a run that fails while drawing does not reach this list.
        compat::AtomicFileWriter w(out / "planted.txt");
        w.writeBytes(planted);
        w.commit();
    } catch (const std::exception& e) {
        throw WriteError(e.what());
    }
}

}  // namespace xraysynth

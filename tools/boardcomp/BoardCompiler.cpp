#include "BoardCompiler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "CompileFailure.h"
#include "CornerOrder.h"
#include "NdfRecordFile.h"
#include "Orb2Thresholds.h"
#include "compat/KeyedHash.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/ViewListRecord.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/ReportCadFileReader.h"

namespace fs = std::filesystem;

namespace boardcomp {
namespace {

constexpr const char* placeholderPrefix = "CORVANE_FAKE_FIDUCIAL";

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

int16_t shapeWord(const std::string& shape) { return shape.size() == 1 && shape[0] == 'C' ? 1 : 0; }

bool isThroughHole(const std::string& family) {
    const std::string f = upper(family);
    return f == "PTH" || f == "PRESSFITCONNECTOR";
}

struct Point {
    double x = 0, y = 0;
};

// A turn counter-clockwise by `degrees`, its sine and cosine taken once.
struct Turn {
    explicit Turn(double degrees) : c(std::cos(degrees * M_PI / 180.0)), s(std::sin(degrees * M_PI / 180.0)) {}
    Point apply(Point p) const { return {p.x * c - p.y * s, p.x * s + p.y * c}; }
    double c, s;
};

// std::lround (halves away from 0) kept to the int16 range, without the library call.
int16_t pixel16(double v) {
    if (!(v > -32768.5)) return -32768;  // NaN too, as lround gives
    if (v >= 32767.5) return 32767;
    auto t = static_cast<int32_t>(v);  // towards 0
    const double fraction = v - t;     // exact
    if (fraction >= 0.5) ++t;
    else if (fraction <= -0.5) --t;
    return static_cast<int16_t>(t);
}

int32_t wholeDegrees(double degrees) {
    int64_t d = std::llround(degrees) % 360;
    if (d < 0) d += 360;
    return static_cast<int32_t>(d);
}

// A pad of a joint in panel mils: its centre and its size in the component's own frame.
struct PlacedPad {
    Point centre;
    double dx = 0, dy = 0;
    int16_t shape = 0;
};

// A joint's pads; those of a following record are kept apart (FollowingPads), as few joints have one.
struct PlacedJoint {
    PlacedPad pad;
    bool nextPad = false, hole = false;
    uint16_t exclusion = 0;
    int32_t pinNumber = 0;
    int32_t sortedNumber = 0;
    const std::string* pinName = nullptr;  // the pins.ndf record's
    PlacedPad pin;
};

struct FollowingPads {
    PlacedPad second;     // next pad or hole
    PlacedPad secondPin;  // next pin, or the pad around the hole
};

// The box of a joint's pad (and next pad or hole), each pad taken as the square of its larger side.
// Where its family's algorithms read further around the pad than a tenth of
// the frame (Room), `along` pixels from its centre along the subview's axes
// and `across` along the view's (`acrossView` of what they read from the
// view's own pixels), the box is `grow` mils larger on each side, so that in
// the view's inner part what they read lies inside the frame.
struct PadBox {
    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest(), maxY = std::numeric_limits<double>::lowest();
    double grow = 0;
    double along = 0, across = 0, acrossView = 0;  // pixels; 0 where the family's reach is not known
    PadBox(const PlacedJoint& j, const FollowingPads* following, double growBy = 0, double readAlong = 0,
           double readAcross = 0, double readAcrossView = 0)
        : grow(growBy), along(readAlong), across(readAcross), acrossView(readAcrossView) {
        add(j.pad);
        if (following) add(following->second);
        minX -= grow, minY -= grow, maxX += grow, maxY += grow;
    }
    void add(const PlacedPad& p) {
        const double r = std::max(p.dx, p.dy) / 2;
        minX = std::min(minX, p.centre.x - r), maxX = std::max(maxX, p.centre.x + r);
        minY = std::min(minY, p.centre.y - r), maxY = std::max(maxY, p.centre.y + r);
    }
};

// Where the pads of a subview at an angle may lie in its view image. Every
// pad keeps a tenth of the frame's smaller side inside the view and, where
// the engine's turn (TurnPoint) puts it, inside the frame its algorithms work
// in: the turned image's W x H, or at a quarter turn the square of the side
// its coordinates count from (the width at 90, the height at 270). Where that
// room holds the view's inner part (a tenth of each side off its edges), the
// subview is planned in the inner part as an unturned one. A pad whose
// family's algorithms read further from its centre than that tenth takes the
// box of their reach less the tenth (PadBox), so what they read lies inside.
struct Room {
    // lo <= gx * x + gy * y <= hi over the pixels of the view image: the view's axes, then the turned frame's.
    struct Slab {
        double gx, gy, lo, hi;
    };
    std::array<Slab, 4> slabs{};
    double margin = 0;        // pixels every pad keeps inside: a tenth of the smaller side
    bool own = false;         // narrower than the inner part
    bool alongAxes = true;    // a quarter turn: its slabs lie along the view's axes
    double sizeX = 0, sizeY = 0;  // pixels, along the view's axes, where alongAxes

    Room(int32_t angle, int32_t w, int32_t h) {
        t_FBRec frame{};
        frame.width = w;
        frame.height = h;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        constexpr float step = 1024.0f;
        TurnPoint(&frame, 0.0f, 0.0f, -angle, &x0, &y0);
        TurnPoint(&frame, step, 0.0f, -angle, &x1, &y1);
        TurnPoint(&frame, 0.0f, step, -angle, &x2, &y2);
        const double fw = angle == 270 ? h : w, fh = angle == 90 ? w : h;
        const double m = 0.1 * std::min(w, h);
        margin = m;
        slabs[0] = {1, 0, m - 0.5, w - 0.5 - m};
        slabs[1] = {0, 1, m - 0.5, h - 0.5 - m};
        slabs[2] = {(x1 - x0) / step, (x2 - x0) / step, m - 0.5 - x0, fw - 0.5 - m - x0};
        slabs[3] = {(y1 - y0) / step, (y2 - y0) / step, m - 0.5 - y0, fh - 0.5 - m - y0};
        for (const Slab& s : {slabs[2], slabs[3]}) alongAxes = alongAxes && (s.gx == 0 || s.gy == 0);
        for (const double x : {0.1 * w - 0.5, 0.9 * w - 0.5})
            for (const double y : {0.1 * h - 0.5, 0.9 * h - 0.5})
                for (const Slab& s : slabs) {
                    const double v = s.gx * x + s.gy * y;
                    own = own || v < s.lo - 1e-6 || v > s.hi + 1e-6;
                }
        if (!alongAxes) return;
        // The bounds along each view axis, from the slabs that bound it.
        double lo[2] = {-1e300, -1e300}, hi[2] = {1e300, 1e300};
        for (const Slab& s : slabs) {
            const int axis = s.gx != 0 ? 0 : 1;
            const double g = axis == 0 ? s.gx : s.gy;
            const double a = s.lo / g, b = s.hi / g;
            lo[axis] = std::max(lo[axis], std::min(a, b)), hi[axis] = std::min(hi[axis], std::max(a, b));
        }
        sizeX = hi[0] - lo[0], sizeY = hi[1] - lo[1];
    }
};

struct Component {
    const ComponentRecord* record = nullptr;
    const Package* package = nullptr;
    const SliceOrder* slices = nullptr;
    int16_t number = 0;
    int32_t family = 0;
    int32_t angle = 0;
    const Room* room = nullptr;  // of its angle in the frame
    bool sideA = true;
    int32_t fov = 0;
    bool ownGroup = false, oneView = false;
    std::span<PlacedJoint> joints;         // in the instance's joints
    std::vector<FollowingPads> following;  // per joint when its joints have a following record
    std::span<PadBox> boxes;               // per joint, in the instance's boxes: kept apart for the view search
    std::span<PadBox> tileBoxes;           // the same for a joint alone in its subview, where it differs
    size_t indexOf(const PlacedJoint* j) const { return static_cast<size_t>(j - joints.data()); }
    const PadBox& boxOf(const PlacedJoint* j) const { return boxes[indexOf(j)]; }
    const PadBox& tileBoxOf(const PlacedJoint* j) const { return tileBoxes.empty() ? boxOf(j) : tileBoxes[indexOf(j)]; }
};

// Asks for a joint's memory ahead of its use: the joints of a view are read in no order of memory.
void prefetch(const PlacedJoint* j) {
    const char* at = reinterpret_cast<const char*>(j);
    for (size_t offset = 0; offset < sizeof(PlacedJoint); offset += 64) __builtin_prefetch(at + offset);
}

// Joints of one component that share a camera setting: what views are planned from.
struct Unit {
    const Component* component = nullptr;
    int32_t camera = 0;
    boost::container::small_vector<const PlacedJoint*, 1> joints;  // a tile holds one
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void bound() {
        minX = minY = std::numeric_limits<double>::max();
        maxX = maxY = std::numeric_limits<double>::lowest();
        for (const PlacedJoint* j : joints) {
            const PadBox& b = component->boxOf(j);
            minX = std::min(minX, b.minX), minY = std::min(minY, b.minY);
            maxX = std::max(maxX, b.maxX), maxY = std::max(maxY, b.maxY);
        }
    }
};

struct GroupKey {
    bool sideA;
    int32_t fov, camera;
    std::vector<std::pair<int64_t, bool>> slices;  // z in nm, pad slice
    std::string own;                               // family and subtype that keep to themselves
    bool operator<(const GroupKey& o) const {
        return std::tie(sideA, fov, camera, slices, own) < std::tie(o.sideA, o.fov, o.camera, o.slices, o.own);
    }
};

// A component record's pins in pin-number order with their pads and package
// pins (null where none is found), the same for every instance.
struct ResolvedPins {
    const Package* package = nullptr;
    int32_t fov = 0;
    std::vector<size_t> byNumber;         // indexes into the record's pins
    std::vector<const PadRecord*> pads;   // per pin of the record
    std::vector<const PackagePin*> pins;  // per pin of the record
};
using ResolvedComponents = std::unordered_map<const ComponentRecord*, ResolvedPins>;
// The component records reported as left out: each once, however many instances use its side.
using LeftOutComponents = std::unordered_set<const ComponentRecord*>;

class InstanceCompiler {
public:
    InstanceCompiler(const NdfProgram& p, const CompileSettings& s, std::ostream& out, const PanelInstance& in,
                     int32_t boardNumber, ResolvedComponents& resolved, LeftOutComponents& leftOut,
                     Orb2Thresholds& orb2Thresholds)
        : program_(p),
          settings_(s),
          out_(out),
          instance_(in),
          boardNumber_(boardNumber),
          resolved_(resolved),
          leftOut_(leftOut),
          orb2Thresholds_(orb2Thresholds) {}

    RuntimeBoard compile(RuntimePanel::Neighbors& neighbors, std::set<std::string>& usedPackages) {
        const BoardSide& sideA = program_.sides.at(instance_.sideA);
        const BoardSide& sideB = program_.sides.at(instance_.sideB);
        // An instance not under test keeps its board number, with no joint.
        if (instance_.tested) {
            reserve(sideA, sideB);
            place(sideA, true, instance_.x1, instance_.y1, instance_.r1);
            place(sideB, false, instance_.x2, instance_.y2, instance_.r2);
        }
        RuntimeBoard board;
        board.name = instance_.key;
        board.secondName = instance_.key;
        planViews(board);
        if (board.views.empty() && marked_ > 0)
            inputFailure(instance_.origin.file(), instance_.origin.line, "board record",
                         "board " + instance_.key + " has " + std::to_string(marked_) +
                             (marked_ == 1 ? " component" : " components") + " marked for test and no joint compiled");
        finish(board);
        for (const Component& c : components_) {
            usedPackages.insert(c.record->package);
            neighbors.components.push_back({boardNumber_, c.number, c.record->name, c.record->package});
        }
        return board;
    }

private:
    [[noreturn]] void fail(const Origin& o, const std::string& field, const std::string& what) const {
        inputFailure(o.file(), o.line, field, what);
    }

    // Room for the components, joints and pin names of both sides, at most all of
    // them: the components' joints and boxes stay where they are put.
    void reserve(const BoardSide& sideA, const BoardSide& sideB) {
        size_t components = 0, pins = 0;
        for (const BoardSide* side : {&sideA, &sideB})
            for (const ComponentRecord& rec : side->components) ++components, pins += rec.pins.size();
        components_.reserve(components);
        cameras_.reserve(components);
        joints_.reserve(pins);
        boxes_.reserve(pins);
        tileBoxes_.reserve(pins);
        pinNames_.reserve(pins);
    }

    void place(const BoardSide& side, bool sideA, double x0, double y0, double r0) {
        for (const ComponentRecord& rec : side.components) {
            if (isPlaceholderComponent(rec.name)) continue;
            if (rec.test != "TRUE" && rec.test != "PARTIAL") continue;
            ++marked_;
            // What an earlier instance found for the record.
            const auto known = resolved_.find(&rec);
            const ResolvedPins* resolvedBefore = known == resolved_.end() ? nullptr : &known->second;
            Component c;
            c.record = &rec;
            c.package = resolvedBefore ? resolvedBefore->package : packageOf(rec);
            c.sideA = sideA;
            const Kind& kind = kindOf(*c.package, rec.subtype);
            if (!kind.slices) {
                if (leftOut_.insert(&rec).second)
                    out_ << "board " << side.name << ", " << rec.name << ": no slice order for family "
                         << c.package->family << " subtype " << rec.subtype << "; left out\n";
                continue;
            }
            c.slices = kind.slices;
            c.family = kind.familyNumber;
            if (c.family <= 0 || c.family > 255)
                fail(c.package->origin, "family", "unknown family \"" + c.package->family + "\"");
            if (!runsAnAlgorithm(*kind.slices)) {
                if (leftOut_.insert(&rec).second)
                    out_ << "board " << side.name << ", " << rec.name << ": the slice order for family "
                         << c.package->family << " subtype " << rec.subtype << " runs no algorithm; left out\n";
                continue;
            }
            if (c.slices->slices.size() > static_cast<size_t>(ViewListRecord::maxSlices))
                fail(c.slices->origin, "slice order", "a subtype has at most five slices");
            if (c.family == orb2_ && spcChecked_.insert(c.slices).second) checkSpcOnEverySlice(*c.slices, c.family);
            if (components_.size() >= 32767)
                fail(rec.origin, "component", "more than 32767 components on one board");
            if (side.dimensions.name) {
                if (rec.x < 0 || rec.x > side.width || rec.y < 0 || rec.y > side.height)
                    fail(rec.origin, rec.x < 0 || rec.x > side.width ? "X" : "Y",
                         rec.name + " at (" + lengthText(rec.x) + ", " + lengthText(rec.y) + ") lies outside its board of " +
                             lengthText(side.width) + " x " + lengthText(side.height) + " mils");
            }
            c.number = static_cast<int16_t>(components_.size());
            c.angle = wholeDegrees(rec.rotation + r0);
            c.room = &roomFor(c.angle);
            c.ownGroup = kind.ownGroup;
            c.oneView = kind.oneView;
            c.fov = resolvedBefore ? resolvedBefore->fov : fovOf(rec, *c.package);
            const bool hole = kind.hole;
            const bool wholeDevice = kind.wholeDevice;
            const std::vector<ComponentRecord::Pin>& pins = rec.pins;
            const ResolvedPins& resolved =
                resolvedBefore ? *resolvedBefore : resolve(rec, footprintOf(rec, hole), *c.package, c.fov);
            const std::vector<size_t>& byNumber = resolved.byNumber;
            const Turn own(rec.rotation), instance(r0);
            auto toPanel = [&](double x, double y) {
                const Point onBoard = own.apply({x, y});
                const Point p = instance.apply({rec.x + onBoard.x, rec.y + onBoard.y});
                return Point{x0 + p.x, y0 + p.y};
            };
            auto padOf = [&](size_t index, PlacedPad& pad, PlacedPad& pinShape) {
                const ComponentRecord::Pin& pin = pins[index];
                const PadRecord* pr = resolved.pads[index];
                if (!pr) fail(pin.origin, "pin name", "footprint \"" + rec.footprint + "\" has no pad \"" + pin.name + "\"");
                const PackagePin* pp = resolved.pins[index];
                if (!pp) fail(pin.origin, "pin name", "package \"" + rec.package + "\" has no pin \"" + pin.name + "\"");
                pad = {toPanel(pr->x, pr->y), pr->dx, pr->dy, shapeWord(pr->shape)};
                pinShape = {toPanel(pp->x, pp->y), pp->dx, pp->dy, shapeWord(pp->shape)};
                checkPad(rec, pin, pad, "pad", c.fov);
                checkPad(rec, pin, pinShape, "package pin", c.fov);
                return pr;
            };
            const size_t firstJoint = joints_.size();
            if (hole) c.following.reserve(pins.size());
            for (size_t i = 0; i < byNumber.size(); ++i) {
                const ComponentRecord::Pin& pin = pins[byNumber[i]];
                PlacedJoint& j = joints_.emplace_back();  // built in place
                j.pinNumber = pin.number;
                j.pinName = &pin.name;
                const PadRecord* pr = padOf(byNumber[i], j.pad, j.pin);
                if (!side.exclusion.empty()) {
                    const auto ex = side.exclusion.find({rec.name, pin.name});
                    if (ex != side.exclusion.end()) j.exclusion = ex->second;
                }
                if (hole) {
                    j.hole = true;
                    c.following.push_back({{toPanel(pr->holeX, pr->holeY), pr->holeSize, pr->holeSize, 1}, j.pad});
                    checkPad(rec, pin, c.following.back().second, "hole", c.fov);
                } else if (wholeDevice) {
                    if (i + 1 < byNumber.size()) {
                        j.nextPad = true;
                        FollowingPads& next = c.following.emplace_back();
                        padOf(byNumber[i + 1], next.second, next.secondPin);
                    }
                    break;
                }
            }
            c.joints = {joints_.data() + firstJoint, joints_.size() - firstJoint};
            if (c.joints.empty()) continue;
            // Sorted joint numbers count over the board; the names are checked once every view is planned.
            for (PlacedJoint& j : c.joints) {
                j.sortedNumber = static_cast<int32_t>(pinNames_.size());
                pinNames_.push_back(*j.pinName);
            }
            const size_t firstBox = boxes_.size(), firstTile = tileBoxes_.size();
            const BallReach ball = c.family == orb2_ ? ballReach(c) : BallReach{};
            const std::vector<int32_t> units = ball.thresholds ? unitSizes(side, c) : std::vector<int32_t>();
            for (size_t k = 0; k < c.joints.size(); ++k) {
                const FollowingPads* following = k < c.following.size() ? &c.following[k] : nullptr;
                if (!ball.thresholds) {
                    boxes_.emplace_back(c.joints[k], following);
                    continue;
                }
                // Whole in one subview with its unit, and alone in one as a tile.
                for (const bool tile : {false, true}) {
                    if (tile && c.joints.size() == 1) break;
                    const orb2::BallReads reads = readsOf(c, ball, c.joints[k], tile ? 1 : units[k]);
                    const double along = reads.along() + 1, across = reads.across(c.angle) + 1;
                    (tile ? tileBoxes_ : boxes_)
                        .emplace_back(c.joints[k], following, growFor(c, across, c.joints[k].pad), along, across,
                                      reads.across(c.angle, true) + 1);
                }
            }
            c.boxes = {boxes_.data() + firstBox, c.joints.size()};
            if (tileBoxes_.size() > firstTile) c.tileBoxes = {tileBoxes_.data() + firstTile, c.joints.size()};
            cameras_.push_back(&side);
            components_.push_back(std::move(c));
        }
    }

    // What the ORB2 algorithms of a component's slice order read around its balls, with the thresholds
    // of its subtype; a ball too few pixels across for them to measure is refused.
    struct BallReach {
        const orb2::ReachThresholds* thresholds = nullptr;
        orb2::ReachAlgorithms algorithms;
        int32_t slices = 0;
    };
    BallReach ballReach(const Component& c) const {
        BallReach b;
        b.thresholds = &orb2Thresholds_.of(c.record->subtype);
        b.slices = static_cast<int32_t>(c.slices->slices.size());
        const int32_t locator = GetAlgorithmNumber(c.family, "Locator");
        const int32_t shortTest = GetAlgorithmNumber(c.family, "Short");
        for (const auto& slice : c.slices->algorithms)
            for (const auto& named : slice) {
                const int32_t a = GetAlgorithmNumber(c.family, named.first.c_str());
                b.algorithms.locator = b.algorithms.locator || a == locator;
                b.algorithms.shortTest = b.algorithms.shortTest || a == shortTest;
            }
        const double mpp = static_cast<double>(c.fov) / settings_.frameWidth;
        const float mils = orb2::smallestNominalBall(*b.thresholds, b.slices);
        // SPC averages a slice's thickness over the whole pixels of its nominal diameter.
        if (static_cast<int32_t>(mils / static_cast<float>(mpp)) < orb2::smallestBallPixels) {
            fail(c.record->origin, "component",
                 c.record->name + ": its balls of " + lengthText(mils) + " mils (subtype " +
                     std::to_string(c.record->subtype) + ") are " + lengthText(mils / mpp) + " pixels across in " +
                     frameText() + " (a view of FOV " + std::to_string(c.fov) +
                     " mils); the ORB2 algorithms measure no ball under " +
                     std::to_string(orb2::smallestBallPixels) + " pixels");
        }
        return b;
    }

    std::string frameText() const {
        return "frames of " + std::to_string(settings_.frameWidth) + " x " + std::to_string(settings_.frameHeight) +
               " pixels";
    }

    // What a joint's algorithms read around its ball (orb2::readReach); its planned place is one
    // pixel more from the frame's edges for the rounding of its centre to a pixel.
    orb2::BallReads readsOf(const Component& c, const BallReach& b, const PlacedJoint& j, int32_t subviewJoints) const {
        const double mpp = static_cast<double>(c.fov) / settings_.frameWidth;
        orb2::ReachJoint r;
        r.padW = pixel16(std::max(1.0, j.pad.dx / mpp));
        r.padH = pixel16(std::max(1.0, j.pad.dy / mpp));
        r.pinW = pixel16(std::max(1.0, j.pin.dx / mpp));
        r.pinH = pixel16(std::max(1.0, j.pin.dy / mpp));
        if (c.angle % 180 == 90) std::swap(r.padW, r.padH), std::swap(r.pinW, r.pinH);
        r.ipd = interPadPixels(c.package->pitch, j.pad, mpp);
        r.pitchMils = static_cast<float>(c.package->pitch);
        r.milsPerPixel = static_cast<float>(mpp);
        r.subviewJoints = subviewJoints;
        return orb2::readReach(r, *b.thresholds, b.algorithms, b.slices);
    }

    // How much (mils) a pad's box grows on each side so that, kept a tenth of
    // the frame inside its view, what is read `across` pixels from its centre
    // along the view's axes lies inside the frame.
    double growFor(const Component& c, double across, const PlacedPad& pad) const {
        const double mpp = static_cast<double>(c.fov) / settings_.frameWidth;
        return std::max(0.0, (across - c.room->margin) * mpp - std::max(pad.dx, pad.dy) / 2);
    }

    // The inter-pad distance a joint record carries: pixels between the pad and the next at the
    // pitch, at least 1 and at most a frame (the engine refuses a longer distance).
    int32_t interPadPixels(double pitch, const PlacedPad& pad, double mpp) const {
        return static_cast<int32_t>(std::clamp<double>(std::trunc((pitch - std::min(pad.dx, pad.dy)) / mpp), 1,
                                                       std::max(settings_.frameWidth, settings_.frameHeight)));
    }

    // A pad (or pin shape, or hole) must fit into a view image of its FOV and lie within the machine's
    // range. It may lie off the panel: exported boards may overhang the panel's edge.
    void checkPad(const ComponentRecord& rec, const ComponentRecord::Pin& pin, const PlacedPad& p, const char* what,
                  int32_t fov) const {
        const double viewW = fov, viewH = fov * static_cast<double>(settings_.frameHeight) / settings_.frameWidth;
        const double view = std::min(viewW, viewH);  // a turn may lay either side along either axis
        if (p.dx > view || p.dy > view)
            fail(pin.origin, "pin name",
                 rec.name + " pin \"" + pin.name + "\": the " + what + " of " + lengthText(p.dx) + " x " +
                     lengthText(p.dy) + " mils is larger than the field of view of " + lengthText(viewW) + " x " +
                     lengthText(viewH) + " mils");
        const Point at = p.centre;
        if (!(std::fabs(at.x) <= maxNmMils && std::fabs(at.y) <= maxNmMils))
            fail(pin.origin, "pin name",
                 rec.name + " pin \"" + pin.name + "\": the " + what + " lies at (" + lengthText(at.x) + ", " +
                     lengthText(at.y) + ") mils, beyond the machine's range of " + lengthText(maxNmMils) + " mils");
    }

    // A pin renamed by the identifier rules keeps its pad by position: the footprint
    // lists the pads in the order pins.ndf lists the component's pins.
    const ResolvedPins& resolve(const ComponentRecord& rec, const Footprint& fp, const Package& package, int32_t fov) {
        auto [it, added] = resolved_.try_emplace(&rec);
        if (!added) return it->second;
        ResolvedPins& r = it->second;
        r.package = &package;
        r.fov = fov;
        const std::vector<ComponentRecord::Pin>& pins = rec.pins;
        r.pads.resize(pins.size());
        r.pins.resize(pins.size());
        // The files mostly list a component's pins, its footprint's pads and its package's pins in one order.
        // Two pins on one pad would make two joints of it: pins of one name meet on their pad, renamed
        // ones (taken by position) are compared by name.
        std::vector<const ComponentRecord::Pin*> onPad(fp.pads.size(), nullptr);
        std::unordered_map<std::string_view, const ComponentRecord::Pin*, compat::KeyedHash> renamed;  // names from pins.ndf
        for (size_t i = 0; i < pins.size(); ++i) {
            const PadRecord* pr = fp.pad(pins[i].name, i);
            if (!pr && pins.size() == fp.pads.size()) {
                pr = &fp.pads[i];
                const auto [other, fresh] = renamed.try_emplace(pins[i].name, &pins[i]);
                if (!fresh) twoPinsOnePad(rec, *other->second, pins[i], nullptr);
            }
            if (pr) {
                const ComponentRecord::Pin*& taken = onPad[static_cast<size_t>(pr - fp.pads.data())];
                if (taken) twoPinsOnePad(rec, *taken, pins[i], pr);
                taken = &pins[i];
            }
            r.pads[i] = pr;
            r.pins[i] = pr ? package.pin(pr->name, static_cast<size_t>(pr - fp.pads.data())) : nullptr;
        }
        r.byNumber.resize(pins.size());
        for (size_t i = 0; i < pins.size(); ++i) r.byNumber[i] = i;
        auto byNumber = [&](size_t a, size_t b) { return pins[a].number < pins[b].number; };
        if (!std::is_sorted(r.byNumber.begin(), r.byNumber.end(), byNumber))  // pin numbers are unique
            std::sort(r.byNumber.begin(), r.byNumber.end(), byNumber);
        return r;
    }

    [[noreturn]] void twoPinsOnePad(const ComponentRecord& rec, const ComponentRecord::Pin& first,
                                    const ComponentRecord::Pin& second, const PadRecord* pad) const {
        if (first.name == second.name)
            fail(second.origin, "pin name",
                 rec.name + " pins " + std::to_string(first.number) + " and " + std::to_string(second.number) +
                     " are both named \"" + second.name + "\"");
        fail(second.origin, "pin name",
             rec.name + " pins " + std::to_string(first.number) + " \"" + first.name + "\" and " +
                 std::to_string(second.number) + " \"" + second.name + "\" fall on one pad \"" + pad->name + "\"");
    }

    const Package* packageOf(const ComponentRecord& rec) const {
        const auto pk = program_.packages.find(rec.package);
        if (pk == program_.packages.end())
            fail(rec.listing, "package ID", "the package \"" + rec.package + "\" of " + rec.name +
                                               " is not in package.ndf");
        return &pk->second;
    }

    const Footprint& footprintOf(const ComponentRecord& rec, bool hole) const {
        const auto fp = program_.footprints.find(rec.footprint);
        if (fp == program_.footprints.end() || (hole && fp->second.pads.front().hasHole != true))
            fail(rec.origin, "footprint ID",
                 "\"" + rec.footprint + "\" is not in " + (hole ? "padgeom.ndf" : "landpat.ndf"));
        return fp->second;
    }

    // What a package's family and a subtype make of a component, looked up once.
    struct Kind {
        std::string family;  // upper case
        const SliceOrder* slices = nullptr;
        int32_t familyNumber = 0;
        bool ownGroup = false, oneView = false, hole = false, wholeDevice = false;
    };

    static bool runsAnAlgorithm(const SliceOrder& order) {
        return std::any_of(order.algorithms.begin(), order.algorithms.end(),
                           [](const auto& slice) { return !slice.empty(); });
    }

    // The ORB2 tests read SPC's measurements of every slice of the joint.
    void checkSpcOnEverySlice(const SliceOrder& order, int32_t family) const {
        const int32_t spc = GetAlgorithmNumber(family, "SPC");
        for (size_t i = 0; i < order.slices.size(); ++i) {
            const auto& names = order.algorithms[i];
            if (std::none_of(names.begin(), names.end(), [&](const auto& named) {
                    return GetAlgorithmNumber(family, named.first.c_str()) == spc;
                }))
                fail(order.origin, "slice " + std::to_string(i + 1),
                     "\"" + order.slices[i].text + "\" runs no ORB2_SPC, whose measurements of every slice the " +
                         order.family + " tests read");
        }
    }

    const Kind& kindOf(const Package& package, int32_t subtype) {
        auto [it, added] = kinds_.try_emplace({&package, subtype});
        if (!added) return it->second;
        Kind& k = it->second;
        const AlgSlice& a = program_.algSlice;
        k.family = upper(package.family);
        const auto order = a.orders.find({k.family, subtype});
        if (order == a.orders.end()) return k;
        k.slices = &order->second;
        k.familyNumber = GetAlgFamilyNumber(package.family.c_str());
        k.ownGroup = a.flagged(a.doNotMerge, k.family, subtype);
        k.oneView = a.flagged(a.allPadsInOneView, k.family, subtype);
        k.hole = isThroughHole(k.family);
        k.wholeDevice = a.pin1AsWholeDevice.count(k.family) > 0;
        return k;
    }

    int32_t fovOf(const ComponentRecord& rec, const Package& pk) const {
        const auto own = program_.fovData.packageFov.find(rec.package);
        if (own != program_.fovData.packageFov.end()) return own->second;
        for (const FovRule& r : program_.fovData.rules)
            if (r.pitch >= pk.pitch) return r.fov;
        return program_.fovData.rules.back().fov;
    }

    // The component's camera setting, else the side's default.
    static int32_t componentCameraOf(const BoardSide& side, const std::string& component) {
        if (side.componentCamera.empty()) return side.defaultCamera.number();
        const auto comp = side.componentCamera.find(component);
        if (comp != side.componentCamera.end()) return comp->second.number();
        return side.defaultCamera.number();
    }
    int32_t componentCameraOf(size_t componentIndex) const {
        return componentCameraOf(*cameras_[componentIndex], components_[componentIndex].record->name);
    }

    // A pin exception, else the component's setting.
    static int32_t cameraOf(const BoardSide& side, const std::string& component, const PlacedJoint& j,
                            int32_t componentCamera) {
        const auto pin = side.pinCamera.find({component, *j.pinName});
        return pin != side.pinCamera.end() ? pin->second.number() : componentCamera;
    }
    int32_t cameraOf(size_t componentIndex, const PlacedJoint& j, int32_t componentCamera) const {
        return cameraOf(*cameras_[componentIndex], components_[componentIndex].record->name, j, componentCamera);
    }

    // How many joints of a component share each one's camera setting: the subview a unit kept whole gives it.
    static std::vector<int32_t> unitSizes(const BoardSide& side, const Component& c) {
        std::vector<int32_t> sizes(c.joints.size(), static_cast<int32_t>(c.joints.size()));
        if (side.pinCamera.empty()) return sizes;
        const int32_t componentCamera = componentCameraOf(side, c.record->name);
        std::map<int32_t, int32_t> count;
        for (const PlacedJoint& j : c.joints) ++count[cameraOf(side, c.record->name, j, componentCamera)];
        for (size_t k = 0; k < c.joints.size(); ++k)
            sizes[k] = count[cameraOf(side, c.record->name, c.joints[k], componentCamera)];
        return sizes;
    }

    GroupKey keyOf(const Component& c, int32_t camera) const {
        GroupKey k{c.sideA, c.fov, camera, {}, {}};
        for (const Slice& s : c.slices->slices) k.slices.push_back({std::llround(s.zMils * nmPerMil), s.padSlice});
        if (c.ownGroup) k.own = upper(c.package->family) + " " + std::to_string(c.record->subtype);
        return k;
    }

    void planViews(RuntimeBoard& board) {
        std::map<GroupKey, std::vector<Unit>> groups;
        std::vector<GroupKey> order;
        // The group of the last unit: components of one kind mostly follow each other.
        const Component* lastKind = nullptr;
        int32_t lastCamera = 0;
        std::vector<Unit>* lastGroup = nullptr;
        auto addUnit = [&](Unit&& u) {
            const Component& c = *u.component;
            u.bound();
            const bool sameGroup = lastKind && lastCamera == u.camera && lastKind->sideA == c.sideA &&
                                   lastKind->fov == c.fov && lastKind->slices == c.slices &&
                                   lastKind->ownGroup == c.ownGroup &&
                                   (!c.ownGroup || (lastKind->package->family == c.package->family &&
                                                    lastKind->record->subtype == c.record->subtype));
            if (!sameGroup) {
                GroupKey k = keyOf(c, u.camera);
                auto [it, added] = groups.try_emplace(k);
                if (added) order.push_back(std::move(k));
                lastKind = &c, lastCamera = u.camera, lastGroup = &it->second;
            }
            lastGroup->push_back(std::move(u));
        };
        for (size_t i = 0; i < components_.size(); ++i) {
            const Component& c = components_[i];
            const int32_t componentCamera = componentCameraOf(i);
            if (cameras_[i]->pinCamera.empty()) {  // one unit
                Unit u;
                u.component = &c;
                u.camera = componentCamera;
                u.joints.reserve(c.joints.size());
                for (const PlacedJoint& j : c.joints) u.joints.push_back(&j);
                addUnit(std::move(u));
                continue;
            }
            std::map<int32_t, Unit> byCamera;
            for (const PlacedJoint& j : c.joints) {
                const int32_t camera = cameraOf(i, j, componentCamera);
                Unit& u = byCamera[camera];
                u.component = &c;
                u.camera = camera;
                u.joints.push_back(&j);
            }
            for (auto& [camera, u] : byCamera) addUnit(std::move(u));
        }
        std::sort(order.begin(), order.end());
        for (const GroupKey& k : order) planGroup(k, groups[k], board);
    }

    // A unit, or a one-joint tile of a unit too large for a view, as the view
    // search sees it: its pad box and what the rule for tiles asks of it.
    struct Candidate {
        double minX, minY, maxX, maxY;
        const Component* component;
        const PlacedJoint* const* joints;
        const PlacedJoint* first;  // joints[0], at hand
        uint32_t count;
        bool tile, split;
    };

    const Room& roomFor(int32_t angle) {
        auto it = rooms_.find(angle);
        if (it == rooms_.end()) it = rooms_.emplace(angle, Room(angle, settings_.frameWidth, settings_.frameHeight)).first;
        return it->second;
    }

    // A turned room's slabs as bounds on the view centre C (mils): over pads X,
    // each slab's value k + h . (X - C) with h its gradient per mil. Of a set of
    // pads: the least and largest h . X of each slab.
    struct Reach {
        const Room* room = nullptr;
        std::array<double, 4> least{}, most{};
    };
    static std::array<double, 2> perMil(const Room::Slab& s, double mpp) { return {s.gx / mpp, -s.gy / mpp}; }

    // What the algorithms read around a pad lies inside the frame they read
    // it in: beyond the room's margin by at most that margin, along the turned
    // frame's axes (slabs 2 and 3). Off the quarter grid that frame is the
    // engine's turned copy of the view, and only what they take from the
    // view's own pixels must lie inside the view along its axes (0 and 1).
    static void reach(Reach& r, const PadBox& b, double mpp) {
        const double mx = (b.minX + b.maxX) / 2, my = (b.minY + b.maxY) / 2;
        const double hx = (b.maxX - b.minX) / 2 - b.grow, hy = (b.maxY - b.minY) / 2 - b.grow;
        const double acrossView = r.room->alongAxes ? b.across : b.acrossView;
        for (size_t k = 0; k < 4; ++k) {
            const auto h = perMil(r.room->slabs[k], mpp);
            const double centre = h[0] * mx + h[1] * my;
            double half = std::fabs(h[0]) * hx + std::fabs(h[1]) * hy;
            if (b.along > 0) half = std::max(half, (k < 2 ? acrossView : b.along) - r.room->margin);
            r.least[k] = std::min(r.least[k], centre - half), r.most[k] = std::max(r.most[k], centre + half);
        }
    }

    static Reach reachOf(const Component& c, const PlacedJoint* const* joints, size_t count, double mpp) {
        Reach r;
        r.room = c.room;
        r.least.fill(std::numeric_limits<double>::max());
        r.most.fill(std::numeric_limits<double>::lowest());
        for (size_t i = 0; i < count; ++i) reach(r, count == 1 ? c.tileBoxOf(joints[i]) : c.boxOf(joints[i]), mpp);
        return r;
    }

    // The pads of a view being planned: the box of those kept to the inner part,
    // the reach of those kept to a turned room (one a room).
    struct ViewPads {
        bool inner = false;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        boost::container::small_vector<Reach, 2> turned;
        void add(const Candidate& u, const Reach* r) {
            if (!r) {
                if (!inner) minX = u.minX, minY = u.minY, maxX = u.maxX, maxY = u.maxY;
                minX = std::min(minX, u.minX), minY = std::min(minY, u.minY);
                maxX = std::max(maxX, u.maxX), maxY = std::max(maxY, u.maxY);
                inner = true;
                return;
            }
            for (Reach& t : turned)
                if (t.room == r->room) {
                    for (size_t k = 0; k < 4; ++k)
                        t.least[k] = std::min(t.least[k], r->least[k]), t.most[k] = std::max(t.most[k], r->most[k]);
                    return;
                }
            turned.push_back(*r);
        }
    };

    // The view centre (mils) that keeps every pad in its room: the middle of the
    // bounds of the centres that do; false when none does.
    bool centreFor(const ViewPads& v, int32_t fov, Point& centre) const {
        const double mpp = static_cast<double>(fov) / settings_.frameWidth;
        const double cx = (settings_.frameWidth - 1) / 2.0, cy = (settings_.frameHeight - 1) / 2.0;
        const double halfX = fov * 0.4, halfY = halfX * settings_.frameHeight / settings_.frameWidth;
        // lo <= h . C <= hi
        struct Strip {
            double hx, hy, lo, hi;
        };
        boost::container::small_vector<Strip, 12> strips;
        if (v.inner) {
            strips.push_back({1, 0, v.maxX - halfX, v.minX + halfX});
            strips.push_back({0, 1, v.maxY - halfY, v.minY + halfY});
        }
        for (const Reach& r : v.turned)
            for (size_t k = 0; k < 4; ++k) {
                const Room::Slab& s = r.room->slabs[k];
                const auto h = perMil(s, mpp);
                const double at = s.gx * cx + s.gy * cy;
                strips.push_back({h[0], h[1], at + r.most[k] - s.hi, at + r.least[k] - s.lo});
            }
        // The strips along the axes bound a box; the others cut it.
        double lo[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        double hi[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        constexpr double slack = 1e-9;
        for (const Strip& s : strips) {
            if (s.lo > s.hi + slack) return false;
            if (s.hx != 0 && s.hy != 0) continue;
            const int axis = s.hx != 0 ? 0 : 1;
            const double g = axis == 0 ? s.hx : s.hy;
            const double a = s.lo / g, b = s.hi / g;
            lo[axis] = std::max(lo[axis], std::min(a, b)), hi[axis] = std::min(hi[axis], std::max(a, b));
        }
        if (lo[0] > hi[0] + slack || lo[1] > hi[1] + slack) return false;
        boost::container::small_vector<Point, 16> polygon{{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
        auto cut = [&polygon](double hx, double hy, double bound) {  // keeps h . C <= bound
            boost::container::small_vector<Point, 16> kept;
            for (size_t i = 0; i < polygon.size(); ++i) {
                const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
                const double dp = hx * p.x + hy * p.y - bound, dq = hx * q.x + hy * q.y - bound;
                if (dp <= slack) kept.push_back(p);
                if ((dp <= slack) != (dq <= slack)) {
                    const double t = dp / (dp - dq);
                    kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
                }
            }
            polygon = std::move(kept);
        };
        for (const Strip& s : strips) {
            if (s.hx == 0 || s.hy == 0) continue;
            cut(s.hx, s.hy, s.hi);
            cut(-s.hx, -s.hy, -s.lo);
            if (polygon.empty()) return false;
        }
        double x0 = polygon[0].x, x1 = x0, y0 = polygon[0].y, y1 = y0;
        for (const Point& p : polygon) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        centre = {(x0 + x1) / 2, (y0 + y1) / 2};
        return true;
    }

    // What a component kept to one view, or a joint, finds too little room in:
    // " at <angle> degrees, where its pads keep to ...", empty in the inner part.
    std::string roomText(const Component& c, int32_t fov) const {
        if (!c.room->own) return {};
        const double mpp = static_cast<double>(fov) / settings_.frameWidth;
        const std::string at = " at " + std::to_string(c.angle) + " degrees, where its pads keep to ";
        if (c.room->alongAxes)
            return at + lengthText(c.room->sizeX * mpp) + " x " + lengthText(c.room->sizeY * mpp) + " mils";
        const double m = c.room->margin;
        return at + lengthText((settings_.frameWidth - 2 * m) * mpp) + " x " +
               lengthText((settings_.frameHeight - 2 * m) * mpp) + " mils of the view that its turn keeps inside the frame";
    }

    // What a component's algorithms read around its balls, where they read
    // further than its pads keep inside: ", with what ... reads up to N mils
    // from each ball's centre in frames of W x H pixels", else empty.
    std::string readText(const Component& c, int32_t fov) const {
        double most = 0;
        for (const PadBox& b : c.boxes) most = std::max({most, b.along, b.across});
        const double m = c.room->margin;
        double pad = 0;
        for (const PlacedJoint& j : c.joints) pad = std::max({pad, j.pad.dx, j.pad.dy});
        const double mpp = static_cast<double>(fov) / settings_.frameWidth;
        if (most <= m + pad / 2 / mpp) return {};
        return ", with what the ORB2 algorithms read up to " + lengthText(most * mpp) + " mils (" +
               lengthText(most) + " pixels) from each ball's centre in " + frameText();
    }

    // Takes the unplaced unit first in x then y, then every one that fits with it.
    // The view is the FOV wide and the frame's share of it high; pads keep off its
    // outer tenth on each side, or to their room where their subview is turned (Room).
    void planGroup(const GroupKey& key, const std::vector<Unit>& units, RuntimeBoard& board) {
        const double inside = key.fov * 0.8;
        const double insideY = inside * settings_.frameHeight / settings_.frameWidth;
        const double mpp = static_cast<double>(key.fov) / settings_.frameWidth;
        auto fitsAlone = [&](const Component& c, const PlacedJoint* const* joints, size_t count, double w, double h) {
            if (!c.room->own) return w <= inside && h <= insideY;
            ViewPads v;
            const Reach r = reachOf(c, joints, count, mpp);
            v.turned.push_back(r);
            Point centre;
            return centreFor(v, key.fov, centre);
        };
        auto fits = [&](const Unit& u) {
            return fitsAlone(*u.component, u.joints.data(), u.joints.size(), u.maxX - u.minX, u.maxY - u.minY);
        };
        size_t count = 0;  // units and tiles
        for (const Unit& u : units) count += fits(u) ? 1 : u.joints.size();
        std::vector<Candidate> candidates;
        candidates.reserve(count);
        for (const Unit& u : units) {
            if (fits(u)) {
                candidates.push_back({u.minX, u.minY, u.maxX, u.maxY, u.component, u.joints.data(), u.joints.front(),
                                      static_cast<uint32_t>(u.joints.size()), u.joints.size() == 1,
                                      u.joints.size() < u.component->joints.size()});
                continue;
            }
            if (u.component->oneView)
                fail(u.component->record->origin, "component",
                     u.component->record->name + " does not fit into one view of FOV " + std::to_string(key.fov) +
                         roomText(*u.component, key.fov) + readText(*u.component, key.fov));
            for (const PlacedJoint* const& j : u.joints) {
                // A tile's view is centred on it: a next pad or hole beyond the inner view would lie at its edge.
                const PadBox& own = u.component->tileBoxOf(j);
                if ((j->nextPad || j->hole) && !fitsAlone(*u.component, &j, 1, own.maxX - own.minX, own.maxY - own.minY))
                    tooLargeJoint(*u.component, *j, own, key.fov,
                                  u.component->room->own && u.component->room->alongAxes ? u.component->room->sizeX * mpp : inside,
                                  u.component->room->own && u.component->room->alongAxes ? u.component->room->sizeY * mpp : insideY);
                // A ball whose algorithms read beyond every view of its own.
                if (u.component->family == orb2_ &&
                    !fitsAlone(*u.component, &j, 1, own.maxX - own.minX, own.maxY - own.minY))
                    noRoomAroundBall(*u.component, *j, key.fov);
                Candidate& tile = candidates.emplace_back();
                tile.component = u.component;
                tile.joints = &j;
                tile.first = j;
                tile.count = 1;
                tile.tile = true;
                tile.split = u.component->joints.size() > 1;
                const PadBox& b = u.component->tileBoxOf(j);
                tile.minX = b.minX, tile.minY = b.minY, tile.maxX = b.maxX, tile.maxY = b.maxY;
            }
        }
        // By x then y (ties in their order): small keys sorted, the boxes then laid out in their order.
        std::vector<CornerKey> keys(candidates.size());
        for (size_t i = 0; i < candidates.size(); ++i)
            keys[i] = {orderKey(candidates[i].minX), orderKey(candidates[i].minY), static_cast<uint32_t>(i)};
        sortByXThenY(keys);
        std::vector<Candidate> boxes(candidates.size());
        for (size_t i = 0; i < keys.size(); ++i) boxes[i] = candidates[keys[i].index];
        // The reach of each box kept to a turned room (none where no box is).
        std::vector<Reach> reaches;
        if (std::any_of(boxes.begin(), boxes.end(), [](const Candidate& b) { return b.component->room->own; })) {
            reaches.resize(boxes.size());
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].component->room->own)
                    reaches[i] = reachOf(*boxes[i].component, boxes[i].count == 1 ? &boxes[i].first : boxes[i].joints,
                                         boxes[i].count, mpp);
        }
        auto reachAt = [&](uint32_t i) -> const Reach* { return reaches.empty() || !reaches[i].room ? nullptr : &reaches[i]; };
        // next[i]: the first unplaced box from i on, so that the search passes over placed ones.
        std::vector<uint32_t> next(boxes.size() + 1);
        for (size_t i = 0; i < next.size(); ++i) next[i] = static_cast<uint32_t>(i);
        auto unplaced = [&next](uint32_t i) {
            while (next[i] != i) i = next[i] = next[next[i]];
            return i;
        };
        const auto n = static_cast<uint32_t>(boxes.size());
        for (uint32_t first = unplaced(0); first < n; first = unplaced(first + 1)) {
            next[first] = first + 1;
            const Candidate& f = boxes[first];
            members_.assign(1, &f);
            prefetch(f.first);
            ViewPads view;
            view.add(f, reachAt(first));
            for (uint32_t i = unplaced(first + 1); i < n; i = unplaced(i + 1)) {
                const Candidate& u = boxes[i];
                // Sorted by x: no later unit can fit once one starts beyond the view's width.
                if (u.minX > f.minX + inside) break;
                // Tiles of one split component keep to views of their own.
                if ((u.tile || f.tile) && u.component != f.component && (u.split || f.split)) continue;
                const Reach* r = reachAt(i);
                if (!r && view.turned.empty()) {
                    const double nx0 = std::min(view.minX, u.minX), ny0 = std::min(view.minY, u.minY);
                    const double nx1 = std::max(view.maxX, u.maxX), ny1 = std::max(view.maxY, u.maxY);
                    if (nx1 - nx0 > inside || ny1 - ny0 > insideY) continue;
                    view.minX = nx0, view.minY = ny0, view.maxX = nx1, view.maxY = ny1;
                } else {
                    ViewPads with = view;
                    with.add(u, r);
                    Point centre;
                    if (!centreFor(with, key.fov, centre)) continue;
                    view = std::move(with);
                }
                next[i] = i + 1;
                members_.push_back(&u);
                prefetch(u.first);
            }
            Point centre{(view.minX + view.maxX) / 2, (view.minY + view.maxY) / 2};
            if (!view.turned.empty()) centreFor(view, key.fov, centre);
            addView(key, members_, centre, board);
        }
    }

    [[noreturn]] void noRoomAroundBall(const Component& c, const PlacedJoint& j, int32_t fov) const {
        const ComponentRecord& rec = *c.record;
        const orb2::BallReads reads = readsOf(c, ballReach(c), j, 1);
        const double farthest = std::max<double>(reads.along(), reads.across(c.angle));
        const int32_t pixels = static_cast<int32_t>(std::ceil(farthest)) + 1;
        const double mpp = static_cast<double>(fov) / settings_.frameWidth;
        fail(pinOrigin(c, j), "pin name",
             rec.name + " pin \"" + *j.pinName + "\": the ORB2 algorithms read " + std::to_string(pixels) +
                 " pixels (" + lengthText(pixels * mpp) + " mils) around its ball's centre" +
                 (c.angle % 90 == 0 ? std::string()
                                    : " in its subview turned " + std::to_string(c.angle) + " degrees") +
                 ", more than a view of FOV " + std::to_string(fov) + " in " + frameText() + " holds around it");
    }

    [[noreturn]] void tooLargeJoint(const Component& c, const PlacedJoint& j, const PadBox& b, int32_t fov,
                                    double insideX, double insideY) const {
        const ComponentRecord& rec = *c.record;
        fail(pinOrigin(c, j), "pin name",
             rec.name + " pin \"" + *j.pinName + "\": its pad and " + (j.hole ? "hole" : "next pad") + " span " +
                 lengthText(b.maxX - b.minX) + " x " + lengthText(b.maxY - b.minY) + " mils, more than the " +
                 lengthText(insideX) + " x " + lengthText(insideY) + " mils a view of FOV " + std::to_string(fov) +
                 " holds off its edges");
    }

    void addView(const GroupKey& key, const std::vector<const Candidate*>& members, Point centre, RuntimeBoard& board) {
        RuntimeBoard::View v;
        if (!(std::fabs(centre.x) <= maxNmMils && std::fabs(centre.y) <= maxNmMils))
            fail(members.front()->component->record->origin, "view centre",
                 "(" + lengthText(centre.x) + ", " + lengthText(centre.y) + ") mils is beyond the machine's range of " +
                     lengthText(maxNmMils) + " mils");
        v.centreX = static_cast<int32_t>(std::llround(centre.x * nmPerMil));
        v.centreY = static_cast<int32_t>(std::llround(centre.y * nmPerMil));
        v.flags = key.sideA ? 0x10 : 0;
        v.viewHeight = 0;
        v.sliceHeights.clear();
        for (const auto& s : key.slices) v.sliceHeights.push_back(static_cast<int32_t>(s.first));
        v.fovIndex = 0;  // set once every FOV is known
        v.solderIndex = static_cast<int16_t>(key.camera);  // replaced by the pair's index in finish()
        fovOfView_.push_back(key.fov);
        const double mpp = static_cast<double>(key.fov) / settings_.frameWidth;
        const double cx = (settings_.frameWidth - 1) / 2.0, cy = (settings_.frameHeight - 1) / 2.0;
        auto region = [&](const PlacedPad& p, int32_t angle) {
            const double px = cx + (p.centre.x - centre.x) / mpp, py = cy - (p.centre.y - centre.y) / mpp;
            double w = p.dx / mpp, h = p.dy / mpp;
            if (angle % 180 == 90) std::swap(w, h);
            return viewRegion(px, py, w, h, p.shape);
        };
        v.subviews.reserve(members.size());
        for (const Candidate* u : members) {
            const Component& c = *u->component;
            const PlacedJoint* const* joints = u->count == 1 ? &u->first : u->joints;
            const PlacedJoint* const* jointsEnd = joints + u->count;
            const double pitch = c.package->pitch;
            RuntimeBoard::Subview& sv = v.subviews.emplace_back();
            sv.angle = c.angle;
            sv.jointType = static_cast<int16_t>(c.family);
            sv.subtype = static_cast<int16_t>(c.record->subtype);
            // Every joint of a subview has as many records.
            const bool twoRecords =
                std::any_of(joints, jointsEnd, [](const PlacedJoint* q) { return q->nextPad || q->hole; });
            sv.joints.reserve(u->count);
            for (const PlacedJoint* const* at = joints; at != jointsEnd; ++at) {
                const PlacedJoint* j = *at;
                RuntimeBoard::Joint& joint = sv.joints.emplace_back();  // built in place: its records are inline
                joint.sortedJointNumber = j->sortedNumber;
                joint.componentNumber = c.number;
                joint.pinNumber = static_cast<int16_t>(j->pinNumber);
                joint.componentPinCount = static_cast<uint16_t>(c.joints.size());
                RuntimeBoard::JointRecord r;
                r.pitchMils = static_cast<float>(pitch);
                r.interPadDistance = static_cast<uint16_t>(interPadPixels(pitch, j->pad, mpp));
                r.exclusionMask = j->exclusion;
                const ViewRegion pad = region(j->pad, c.angle);
                r.lookahead = pad.fraction;
                r.first = pad.region;
                r.second = region(j->pin, c.angle).region;
                joint.records[0] = r;
                if (twoRecords) {
                    RuntimeBoard::JointRecord s = r;
                    if (j->nextPad || j->hole) {
                        joint.records[0].flags = j->hole ? JointListRecord::flagThroughHole : JointListRecord::flagNextPad;
                        const FollowingPads& f = c.following[c.indexOf(j)];
                        const ViewRegion first = region(j->hole ? f.secondPin : f.second, c.angle);
                        s.lookahead = first.fraction;
                        s.first = first.region;
                        s.second = region(j->hole ? f.second : f.secondPin, c.angle).region;
                    }
                    s.flags = 0;
                    joint.records.push_back(s);
                }
            }
            if (c.slices != lastSlices_ || c.family != lastFamily_) {
                lastList_ = &sliceAlgorithms(c);
                lastSlices_ = c.slices, lastFamily_ = c.family;
            }
            sv.slices = *lastList_;  // shared with the other subviews of the slice order
        }
        board.views.push_back(std::move(v));
    }

    // The algorithms of each slice of the component's slice order, numbered
    // once per slice order (family and subtype).
    const RuntimeBoard::SliceList& sliceAlgorithms(const Component& c) {
        auto [it, added] = sliceAlgorithms_.try_emplace({c.slices, c.family});
        if (!added) return it->second;
        RuntimeBoard::SliceList slices;
        for (size_t i = 0; i < c.slices->slices.size(); ++i) {
            RuntimeBoard::SliceAlgorithms sa;
            sa.sliceZone = c.slices->slices[i].padSlice ? 1 : 0;
            sa.sliceNumber = static_cast<int32_t>(i);
            for (const auto& [name, origin] : c.slices->algorithms[i]) {
                const int32_t a = GetAlgorithmNumber(c.family, name.c_str());
                if (a <= 0 || a > 255) {
                    sliceAlgorithms_.erase(it);
                    fail(origin, "algorithm", "unknown algorithm \"" + name + "\"");
                }
                sa.algorithms.push_back({static_cast<uint8_t>(c.family), static_cast<uint8_t>(a)});
                auto& level = algoLevels_[{c.family, a}];
                level = std::max<int32_t>(level, c.record->subtype);
            }
            slices.push_back(std::move(sa));
        }
        it->second = std::move(slices);
        return it->second;
    }

    // The region as stored: the pad as it lies in the view image, its centre the
    // nearest pixel; where the pad's place lies off that pixel goes into the
    // record's fraction word (the first region's). The engine's geometry build
    // turns it by minus the subview angle into the frame the algorithms work in,
    // from the place itself, so that the turned centre is rounded only once.
    struct ViewRegion {
        RuntimeBoard::Region region;
        int32_t fraction;
    };
    static ViewRegion viewRegion(double px, double py, double w, double h, int16_t shape) {
        const int16_t cx = pixel16(px), cy = pixel16(py);
        return {{shape, cx, cy, pixel16(std::max(1.0, w)), pixel16(std::max(1.0, h))},
                JointListRecord::centreFractionWord(px - cx, py - cy)};
    }

    void finish(RuntimeBoard& board) {
        std::set<int32_t> fovs(fovOfView_.begin(), fovOfView_.end());
        std::vector<int32_t> table(fovs.begin(), fovs.end());
        for (int32_t f : table) board.fovMils.push_back(static_cast<float>(f));
        std::map<std::pair<int32_t, int32_t>, int16_t> pairs;  // (fov, camera) -> solder index
        for (size_t i = 0; i < board.views.size(); ++i) {
            RuntimeBoard::View& v = board.views[i];
            const int32_t camera = v.solderIndex;
            const int32_t fovIndex =
                static_cast<int32_t>(std::lower_bound(table.begin(), table.end(), fovOfView_[i]) - table.begin()) + 1;
            v.fovIndex = static_cast<int16_t>(fovIndex);
            if (pairs.size() > 32767 && !pairs.count({fovOfView_[i], camera}))
                inputFailure(instance_.origin.file(), instance_.origin.line, "board record",
                             "more than 32768 pairs of FOV and camera setting on one board");
            auto [it, added] = pairs.emplace(std::make_pair(fovOfView_[i], camera), static_cast<int16_t>(pairs.size()));
            v.solderIndex = it->second;
            if (added)
                board.fovXref.push_back({it->second, camera, fovIndex, static_cast<float>(fovOfView_[i]), {}});
        }
        for (const auto& [pair, level] : algoLevels_)
            board.algoCfg.push_back({static_cast<uint8_t>(pair.first), static_cast<uint8_t>(pair.second),
                                     static_cast<uint8_t>(std::max(level, 0)), 0});
        std::vector<std::pair<std::string, std::string>> names;
        names.reserve(components_.size());
        size_t joint = 0;
        // The runtime files name each component of the board once.
        std::map<std::string, const Component*> named;
        for (const Component& c : components_) {
            checkName(c.record->origin, "component", c.record->name);
            if (const auto [other, added] = named.emplace(c.record->name, &c); !added)
                fail(c.record->origin, "component",
                     "\"" + c.record->name + "\" is also a component of board " +
                         (other->second->sideA ? instance_.sideA : instance_.sideB) + " of instance " + instance_.key);
            checkName(c.record->origin, "package ID", c.record->package);
            names.push_back({c.record->name, c.record->package});
            for (const PlacedJoint& j : c.joints)
                if (const std::string problem = nameProblem(pinNames_[joint++]); !problem.empty())
                    fail(pinOrigin(c, j), "pin name", problem);
        }
        board.reportCad = RuntimeBoard::ReportCad::fromNames(std::move(names), std::move(pinNames_));
        board.reportCad->identity = {static_cast<int32_t>(program_.identity), boardNumber_, 1};
    }

    // What keeps a name from the report-CAD file as the engine's reader takes it, or "".
    static std::string nameProblem(const std::string& name) {
        if (name.empty()) return "the name is empty";
        if (name.size() > static_cast<size_t>(ReportCadFileReader::maxNameLength))
            return "\"" + compat::visibleText(name.substr(0, 40)) + "...\" is longer than 127 characters";
        for (size_t k = 0; k < name.size(); ++k)
            if (!ReportCadFileReader::isNameByte(static_cast<uint8_t>(name[k])))
                return "character " + std::to_string(k + 1) + " of the name \"" + compat::visibleText(name) +
                       "\" is the control character " + compat::characterCode(static_cast<uint8_t>(name[k]));
        return {};
    }

    void checkName(const Origin& o, const std::string& field, const std::string& name) const {
        if (const std::string problem = nameProblem(name); !problem.empty()) fail(o, field, problem);
    }

    // The pins.ndf line of a joint's pin.
    static const Origin& pinOrigin(const Component& c, const PlacedJoint& j) {
        for (const ComponentRecord::Pin& pin : c.record->pins)
            if (&pin.name == j.pinName) return pin.origin;
        return c.record->origin;
    }

    const NdfProgram& program_;
    const CompileSettings& settings_;
    std::ostream& out_;
    const PanelInstance& instance_;
    int32_t boardNumber_;
    size_t marked_ = 0;  // components marked for test, placeholders left out
    const int32_t orb2_ = GetAlgFamilyNumber("ORB2");
    std::unordered_set<const SliceOrder*> spcChecked_;
    std::vector<Component> components_;
    std::vector<PlacedJoint> joints_;  // of every component, never moved (reserve())
    std::vector<PadBox> boxes_;        // the same
    std::vector<PadBox> tileBoxes_;    // the same, of joints alone in their subview
    std::vector<const BoardSide*> cameras_;
    std::vector<int32_t> fovOfView_;
    std::vector<std::string> pinNames_;  // per sorted joint
    std::vector<const Candidate*> members_;  // of the view being planned
    std::map<int32_t, Room> rooms_;          // by subview angle
    const SliceOrder* lastSlices_ = nullptr;  // the slice order and family of lastList_
    int32_t lastFamily_ = 0;
    const RuntimeBoard::SliceList* lastList_ = nullptr;
    std::map<std::pair<int32_t, int32_t>, int32_t> algoLevels_;
    ResolvedComponents& resolved_;
    LeftOutComponents& leftOut_;
    Orb2Thresholds& orb2Thresholds_;
    std::map<std::pair<const Package*, int32_t>, Kind> kinds_;
    std::map<std::pair<const SliceOrder*, int32_t>, RuntimeBoard::SliceList> sliceAlgorithms_;
};

// Every pin of a used package with its neighbours within 1.5 pitches.
void addNeighbourRecords(const NdfProgram& program, const std::set<std::string>& used,
                         RuntimePanel::Neighbors& neighbors) {
    size_t count = 0;
    for (const std::string& name : used) count += program.packages.at(name).pins.size();
    neighbors.records.reserve(neighbors.records.size() + count);
    std::vector<int32_t> found;  // a pin's neighbours, gathered so that its record takes one block of their size
    for (const std::string& name : used) {
        const std::vector<PackagePin>& pins = program.packages.at(name).pins;
        // The pins in x order: those whose x differs from a pin's by at most the
        // reach are one run of it around the pin, as the difference grows with x.
        std::vector<size_t> byX(pins.size()), at(pins.size());
        for (size_t k = 0; k < pins.size(); ++k) byX[k] = k;
        std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return std::tie(pins[a].x, a) < std::tie(pins[b].x, b); });
        for (size_t p = 0; p < byX.size(); ++p) at[byX[p]] = p;
        for (size_t i = 0; i < pins.size(); ++i) {
            RuntimePanel::NeighborRecord r;
            r.packageName = name;
            r.pinName = pins[i].name;
            r.pinNumber = static_cast<int32_t>(i + 1);
            r.x = pins[i].x;
            r.y = pins[i].y;
            const double reach = 1.5 * pins[i].pitch;
            found.clear();
            auto consider = [&](size_t k, double dx) {
                const double dy = pins[k].y - r.y;
                if (std::fabs(dy) <= reach && std::hypot(dx, dy) <= reach) found.push_back(static_cast<int32_t>(k + 1));
            };
            for (size_t p = at[i]; p-- > 0;) {
                const double dx = pins[byX[p]].x - r.x;
                if (dx < -reach) break;
                consider(byX[p], dx);
            }
            for (size_t p = at[i] + 1; p < byX.size(); ++p) {
                const double dx = pins[byX[p]].x - r.x;
                if (dx > reach) break;
                consider(byX[p], dx);
            }
            std::sort(found.begin(), found.end());  // in package order
            r.neighbors.assign(found.begin(), found.end());
            r.sufficientNeighbors = r.neighbors.size() >= 3;
            neighbors.records.push_back(std::move(r));
        }
    }
}

}  // namespace

CompileSettings readCompileSettings(const std::string& releaseRoot) {
    CompileSettings s;
    const fs::path file = fs::path(releaseRoot) / "config" / "boardcomp.cfg";
    std::error_code ec;
    if (releaseRoot.empty() || !fs::is_regular_file(file, ec)) return s;
    std::string bytes;
    try {
        bytes = compat::readFileBytes(file);
    } catch (const std::exception& e) {
        throw CompileFailure(exitInput, file.string() + ": cannot be read: " + e.what());
    }
    int64_t number = 0;
    size_t at = 0;
    while (at <= bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::replace(line.begin(), line.end(), '=', ' ');
        mdlNDFLoad::normalizeWhitespace(line, false);
        const Fields f = splitFields(line);
        if (f.size() < 2) continue;
        int32_t* target = f[0] == "FrameWidth" ? &s.frameWidth : f[0] == "FrameHeight" ? &s.frameHeight : nullptr;
        if (!target) continue;
        double v = 0;
        if (!parseNumber(f[1], v) || v < 16 || v > 8192 || v != std::floor(v))
            inputFailure(file.string(), number, f[0], "\"" + f[1] + "\" is no frame size from 16 to 8192");
        *target = static_cast<int32_t>(v);
        if (end == bytes.size()) break;
    }
    return s;
}

bool isPlaceholderComponent(const std::string& name) { return name.rfind(placeholderPrefix, 0) == 0; }

RuntimePanel compileProgram(const NdfProgram& program, const CompileSettings& settings, std::ostream& out) {
    RuntimePanel panel;
    panel.name = program.name;
    panel.programName = program.name;
    panel.thresholds = program.thresholds;
    RuntimePanel::Neighbors neighbors;
    std::set<std::string> used;
    ResolvedComponents resolved;
    LeftOutComponents leftOut;
    Orb2Thresholds orb2(program.thresholds);
    size_t records = 0;
    for (const auto& [name, side] : program.sides) records += side.components.size();
    resolved.reserve(records);
    int32_t number = 1;
    for (const PanelInstance& in : program.instances) {
        RuntimeBoard b =
            InstanceCompiler(program, settings, out, in, number++, resolved, leftOut, orb2).compile(neighbors, used);
        if (b.views.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2))
            inputFailure(in.origin.file(), in.origin.line, "views", "too many views for one board");
        panel.boards.push_back(std::move(b));
    }
    if (std::all_of(panel.boards.begin(), panel.boards.end(), [](const RuntimeBoard& b) { return b.views.empty(); })) {
        const auto tested = std::find_if(program.instances.begin(), program.instances.end(),
                                         [](const PanelInstance& in) { return in.tested; });
        if (tested == program.instances.end())
            inputFailure(program.instances.front().origin.file(), program.instances.front().origin.line, "test flag",
                         "no board instance is marked for test: the program would inspect nothing");
        inputFailure(tested->origin.file(), tested->origin.line, "board record",
                     "no component of a board under test is marked for test: the program would inspect nothing");
    }
    addNeighbourRecords(program, used, neighbors);
    panel.neighbors = std::move(neighbors);
    return panel;
}

namespace {

constexpr const char* stagingMark = ".compiling-";

// Makes the durable record of renames in `folder`.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The name, in a staging folder, of the previous panel folder moved aside
// where the file system cannot swap two folders.
std::filesystem::path asideIn(const std::filesystem::path& staging, const std::string& panelFolder) {
    return staging / (panelFolder + ".old");
}

// Removes the staging folders of `panelFolder`'s name that no live compile holds
// (those of a compile that was killed). One killed between the two renames that
// stand for a swap holds the previous panel folder aside, and the panel folder
// is missing: that goes back in its place first. Throws, naming where it is,
// when it cannot; the staging folder then stays.
void removeStaleStaging(const std::filesystem::path& rtfRoot, const std::string& panelFolder) {
    const std::string prefix = "." + panelFolder + stagingMark;
    const std::filesystem::path target = rtfRoot / panelFolder;
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(rtfRoot, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0 && !compat::isHeld(it->path()))
            stale.push_back(it->path());
    for (const std::filesystem::path& staging : stale) {
        const std::filesystem::path aside = asideIn(staging, panelFolder);
        std::error_code back;
        if (std::filesystem::is_directory(aside, back) && !std::filesystem::exists(target, back)) {
            compat::renameEntry(aside, target, back);
            if (back)
                throw std::runtime_error("the previous compile's folder, left under " + aside.string() +
                                         " by a compile that was stopped, cannot be put back in its place: " +
                                         back.message());
        }
        std::error_code gone;
        std::filesystem::remove_all(staging, gone);
    }
}

// A link in the previous panel folder, or the folder itself a link, would take this compile's files
// where the link points: refused, naming it.
void refuseLinks(const std::filesystem::path& panelFolder) {
    std::error_code ec;
    const auto refuse = [](const std::filesystem::path& p) {
        throw std::runtime_error(p.string() + " is a link; a runtime folder's files are written where they lie");
    };
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(panelFolder, ec))) refuse(panelFolder);
    if (!std::filesystem::is_directory(panelFolder, ec)) return;
    for (std::filesystem::recursive_directory_iterator it(panelFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_symlink(ec)) refuse(it->path());
    if (ec) throw std::runtime_error("cannot list " + panelFolder.string() + ": " + ec.message());
}

}  // namespace

// The new panel folder is written beside the old one (a staging folder that
// starts as a copy of the old, so that learned data and every file this
// compile does not write are kept) and then put in its place in one step: after
// any failure the panel folder is wholly the previous compile's or this one's.
void writeRuntimePanel(const RuntimePanel& panel, const std::string& rtfRoot) {
    RuntimeFolderWriter::Roots roots;
    roots.rtf = rtfRoot;
    const RuntimeFolderWriter writer(roots);
    const std::filesystem::path target = writer.panelRtfDirectory(panel.name);
    const std::string name = target.filename().string();
    std::filesystem::path staging;
    bool previousAside = false;
    try {
        std::error_code ec;
        std::filesystem::create_directories(roots.rtf, ec);
        if (ec) throw std::runtime_error("cannot create " + roots.rtf.string() + ": " + ec.message());
        removeStaleStaging(roots.rtf, name);
        refuseLinks(target);
        staging = roots.rtf / ("." + name + stagingMark + std::to_string(::getpid()));
        std::filesystem::remove_all(staging, ec);
        if (!std::filesystem::create_directory(staging, ec))
            throw std::runtime_error("cannot create " + staging.string() + ": " + ec.message());
        const compat::WorkHold hold(staging);
        RuntimeFolderWriter::Roots stagingRoots = roots;
        stagingRoots.rtf = staging;
        const RuntimeFolderWriter beside(stagingRoots);
        const std::filesystem::path next = beside.panelRtfDirectory(panel.name);
        const bool replacing = std::filesystem::is_directory(target, ec);
        if (replacing)
            std::filesystem::copy(target, next,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
        else
            std::filesystem::create_directory(next);
        {
            // Each folder is synced once; the board folders before the panel files are written.
            compat::FolderSyncBatch batch;
            for (size_t i = 0; i < panel.boards.size(); ++i) beside.writeBoardFiles(panel, i, panel.boards[i].name);
            batch.syncFolders();
            beside.writePanelFiles(panel);
        }
        syncFolder(next);
        if (replacing) {
            if (!compat::exchangeEntries(next, target, ec)) {
                if (ec != std::errc::not_supported)
                    throw std::runtime_error("cannot put " + next.string() + " in its place: " + ec.message());
                // A file system that cannot swap: the old folder goes aside, the new one in its place.
                const std::filesystem::path old = asideIn(staging, name);
                compat::renameEntry(target, old, ec);
                if (ec) throw std::runtime_error("cannot move " + target.string() + " aside: " + ec.message());
                compat::renameEntry(next, target, ec);
                if (ec) {
                    const std::string cause = "cannot put " + next.string() + " in its place: " + ec.message();
                    compat::renameEntry(old, target, ec);
                    if (ec) {
                        // The previous folder stays where it is, for the next compile to put back.
                        previousAside = true;
                        throw std::runtime_error(cause + "; the previous compile's folder cannot be put back (" +
                                                 ec.message() + ") and is left under " + old.string() +
                                                 ", which the next compile puts back in its place");
                    }
                    throw std::runtime_error(cause);
                }
            }
        } else {
            compat::renameEntry(next, target, ec);
            if (ec) throw std::runtime_error("cannot put " + next.string() + " in its place: " + ec.message());
        }
        syncFolder(roots.rtf);
    } catch (const std::exception& e) {
        std::error_code gone;
        if (!staging.empty() && !previousAside) std::filesystem::remove_all(staging, gone);
        throw CompileFailure(exitWrite, target.string() + ": cannot be written: " + e.what());
    }
    // The previous compile's folder, now in the staging folder.
    std::error_code gone;
    std::filesystem::remove_all(staging, gone);
}

}  // namespace boardcomp

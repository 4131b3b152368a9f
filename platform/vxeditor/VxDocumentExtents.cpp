// Extents, display rules and picking of VxDocument.
#include <algorithm>
#include <cmath>

#include "vxeditor/VxDocument.h"
#include "vxeditor/vxGeometryMath.h"

namespace vxeditor {

namespace {

// Number of characters of a UTF-8 text.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é" count as
    // one character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Smallest upright box around a w by h shape that is turned about its own centre and then has that
// centre moved to (dx, dy). The offset itself is not turned.
VxBox turnedBox(double w, double h, double rotation, double dx, double dy, bool round) {
    double c, s;
    cosSinDegrees(rotation, c, s);
    VxBox b;
    if (round) {
        // Box of an ellipse of w by h turned by the rotation.
        const double hx = std::hypot(w / 2 * c, h / 2 * s);
        // With w 4, h 2, cosine 0 and sine 1, the half sizes come out as hx 1 and hy 2: the long
        // axis now stands upright.
        const double hy = std::hypot(w / 2 * s, h / 2 * c);
        b.add(dx - hx, dy - hy);
        b.add(dx + hx, dy + hy);
        return b;
    }
    // All four corners are added, because which of them is outermost changes with the rotation.
    const double xs[2] = {-w / 2, w / 2}, ys[2] = {-h / 2, h / 2};
    for (double x : xs)
        for (double y : ys) b.add(dx + x * c - y * s, dy + x * s + y * c);
    return b;
}

}  // namespace

// Shapes 1, 7 and 2 take both sizes from a alone. The other drawn shapes use a by b, and an
// unlisted shape number is treated as an a by b rectangle.
VxBox VxDocument::apertureBox(const VxGeometry& g, int depth) const {
    const VxAperture& a = g.aperture;
    switch (a.shape) {
        case 1:
        case 7: return turnedBox(a.a, a.a, a.rotation, a.xOffset, a.yOffset, true);
        case 9: return turnedBox(a.a, a.b, a.rotation, a.xOffset, a.yOffset, true);
        case 2: return turnedBox(a.a, a.a, a.rotation, a.xOffset, a.yOffset, false);
        // For this shape, a is no size but the number of another geometry, whose extents are
        // turned and offset.
        case 6: {
            VxBox inner;
            const double n = a.a;
            // The range and whole-number tests come before the cast, since converting a double
            // that int32_t cannot hold is undefined. NaN fails the first comparison.
            if (depth < MaxNesting && n >= 1 && n <= MaxNumber && n == std::floor(n))
                if (const VxGeometry* shape = geometry(static_cast<int32_t>(n))) inner = geometryExtents(*shape, depth + 1);
            // An empty box goes back unplaced, so a geometry that draws nothing does not gain a
            // point at the offset.
            if (inner.empty) return inner;
            VxFrame f(a.xOffset, a.yOffset, 1, a.rotation, false);
            return f.apply(inner);
        }
        default: return turnedBox(a.a, a.b, a.rotation, a.xOffset, a.yOffset, false);
    }
}

// The result is kept in the geometry together with revision_. A change to the document that leaves
// revision_ as it was would keep returning the old box.
VxBox VxDocument::geometryExtents(const VxGeometry& g, int depth) const {
    if (g.cachedRevision == revision_) return g.cachedExtents;
    VxBox b;
    if (g.kind == vxGeometryKind::Aperture) b.add(apertureBox(g, depth));
    if (g.kind == vxGeometryKind::Tool) {
        // The absolute value keeps the two corners in order when the size is negative.
        const double h = std::fabs(g.tool.size) / 2;
        b.add(-h, -h);
        b.add(h, h);
    }
    g.eachEntity([&](const VxEntity& e) { b.add(entityExtents(e, depth)); });
    g.cachedExtents = b;
    g.cachedRevision = revision_;
    return b;
}

VxBox VxDocument::entityExtents(const VxEntity& e, int depth) const {
    VxBox b;
    switch (e.kind) {
        case vxKind::Insert: {
            const VxGeometry* inner = geometry(e.inserted);
            VxBox ib;
            if (inner && depth < MaxNesting) ib = geometryExtents(*inner, depth + 1);
            // An insert that shows nothing still counts as the point where it is placed.
            if (ib.empty) {
                b.add(e.x, e.y);
                return b;
            }
            return VxFrame::ofInsert(e).apply(ib);
        }
        case vxKind::Graphic:
            for (const auto& p : e.polylines) vxGeometryMath::addPolyline(b, p);
            return b;
        case vxKind::Text: {
            const double w = e.width * static_cast<double>(characters(e.text));
            const double h = e.height;
            // Values 0 to 8 hold the horizontal step in the remainder by 3 and the vertical step
            // in the quotient; others act as 0. For 5 the steps are 2 and 1, so a text of w 6 and
            // h 4 spans -6 to 0 and -2 to 2 before it is turned.
            const int hj = (e.justification >= 0 && e.justification < 9) ? e.justification % 3 : 0;
            const int vj = (e.justification >= 0 && e.justification < 9) ? e.justification / 3 : 0;
            const double x0 = -hj * w / 2, y0 = -vj * h / 2;
            double c, s;
            cosSinDegrees(e.rotation, c, s);
            const double xs[2] = {x0, x0 + w}, ys[2] = {y0, y0 + h};
            for (double x : xs)
                for (double y : ys) b.add(e.x + x * c - y * s, e.y + x * s + y * c);
            return b;
        }
        default: return b;
    }
}

// When the geometry is not found, out is left untouched; when it has no extents, out is
// overwritten with the empty box. Both cases return false.
bool VxDocument::extents(int32_t number, VxBox& out) const {
    const VxGeometry* g = geometry(number);
    if (!g) return false;
    out = geometryExtents(*g, 0);
    return !out.empty;
}

VxBox VxDocument::insertBox(const VxEntity& insert) const { return entityExtents(insert, 0); }

// Box k belongs to entities[k]. Graphics, texts and null slots keep an empty box so that the
// indexes stay aligned.
const std::vector<VxBox>& VxDocument::insertBoxes(const VxGeometry& g) const {
    if (g.boxesRevision == revision_ && g.cachedInsertBoxes.size() == g.entities.size()) return g.cachedInsertBoxes;
    // The placed boxes are derived from these local ones and must go with them.
    g.cachedPlacedBoxes.clear();
    g.cachedInsertBoxes.assign(g.entities.size(), VxBox{});
    for (std::size_t k = 0; k < g.entities.size(); ++k)
        if (const auto& e = g.entities[k]; e && e->isInsert()) g.cachedInsertBoxes[k] = insertBox(*e);
    g.boxesRevision = revision_;
    return g.cachedInsertBoxes;
}

// Returns null for small geometries, and the caller then applies the frame itself. The pointer
// lasts only until a later call for the same geometry adds a frame or drops the cache.
const std::vector<VxBox>* VxDocument::placedInsertBoxes(const VxGeometry& g, const VxFrame& frame) const {
    // A land pattern is placed by a frame of its own at every component; a
    // board or panel block by the same few frames pick after pick.
    constexpr std::size_t minEntities = 256, frames = 4;
    if (g.entities.size() < minEntities) return nullptr;
    // This call must precede the cache lookup, because it clears placed boxes of an older
    // revision.
    const std::vector<VxBox>& local = insertBoxes(g);
    auto& cache = g.cachedPlacedBoxes;
    for (const auto& c : cache)
        if (c.frame.x == frame.x && c.frame.y == frame.y && c.frame.scale == frame.scale &&
            c.frame.rotation == frame.rotation && c.frame.mirrored == frame.mirrored)
            return &c.boxes;
    // The entry added first goes, however recently it was used: a fifth frame pushes out the
    // first.
    if (cache.size() >= frames) cache.erase(cache.begin());
    auto& added = cache.emplace_back();
    added.frame = frame;
    added.boxes.reserve(local.size());
    for (const VxBox& b : local) added.boxes.push_back(frame.apply(b));
    return &added.boxes;
}

VxBox VxDocument::entityBox(const VxEntity& e) const { return entityExtents(e, 0); }

// A negative blockType takes in shown files of every type.
VxBox VxDocument::shownExtents(int16_t blockType) const {
    VxBox all;
    for (const auto& f : files) {
        if (!f->shown) continue;
        const VxGeometry* g = geometry(f->geometry);
        if (!g || (blockType >= 0 && g->type != blockType)) continue;
        VxBox b = geometryExtents(*g, 0);
        all.add(VxFrame::ofFile(*f).apply(b));
    }
    return all;
}

// In a mirrored frame a layer gives way to its pair: with 3 paired to 4, layer 3 is judged as 4.
// Without an existing pair it stays itself.
int16_t VxDocument::layerUsed(int16_t layerNumber, bool mirroredFrame) const {
    const VxLayer* l = layer(layerNumber);
    if (!l) return -1;
    if (mirroredFrame && layer(l->pair)) return l->pair;
    return layerNumber;
}

bool VxDocument::entityShown(const VxEntity& e, bool mirroredFrame) const {
    if (!e.shown) return false;
    if (e.isInsert() && e.insertType >= 0 && e.insertType < vxCodeLists::InsertTypeCount &&
        !display.insertTypeShown[static_cast<std::size_t>(e.insertType)])
        return false;
    // The standard classes switch graphics and texts; inserts go by their type.
    if (!e.isInsert() && e.classWord >= 0 && e.classWord < vxCodeLists::GraphicClassCount &&
        !display.classShown[static_cast<std::size_t>(e.classWord)])
        return false;
    // A layer that is not found hides nothing.
    if (const VxLayer* l = layer(layerUsed(e.layer, mirroredFrame)))
        if (!l->on) return false;
    return true;
}

// frames[k] is the frame in which positions[k] is placed, not the frame inside that insert. On
// false, frames may hold the steps that passed before the break.
bool VxDocument::pathFrames(const VxPath& path, std::vector<VxFrame>& frames) const {
    frames.clear();
    const VxFile* f = file(path.filePosition);
    if (!f || path.positions.empty()) return false;
    int16_t holder = f->geometry;
    VxFrame frame = VxFrame::ofFile(*f);
    for (int32_t pos : path.positions) {
        const VxEntity* e = entity(pos);
        // Each insert must lie in the geometry that the step before it inserted, the first one in
        // the file's geometry.
        if (!e || !e->isInsert() || e->holder != holder) return false;
        frames.push_back(frame);
        frame = frame.then(*e);
        holder = e->inserted;
    }
    return true;
}

// An insert that is hidden or whose box misses the point ends the search below it. Filter 0
// reports top-level inserts only; any other filter goes on down, even below a match.
void VxDocument::pickIn(const VxGeometry& g, const VxFrame& frame, int depth, double x, double y, int16_t filter,
                        VxPath& chain, std::vector<VxPath>& out) const {
    const std::vector<VxBox>& boxes = insertBoxes(g);
    const std::vector<VxBox>* placed = placedInsertBoxes(g, frame);
    for (std::size_t k = 0; k < g.entities.size(); ++k) {
        const VxEntity* ep = g.entities[k].get();
        if (!ep || !ep->isInsert()) continue;
        const VxEntity& e = *ep;
        const VxBox box = placed ? (*placed)[k] : frame.apply(boxes[k]);
        if (!box.contains(x, y) || !entityShown(e, frame.mirrored)) continue;
        chain.positions.push_back(e.position);
        if (filter == 0 || e.insertType == filter) {
            VxPath p = chain;
            p.box = box;
            out.push_back(std::move(p));
        }
        if (filter != 0 && depth < MaxNesting)
            if (const VxGeometry* inner = geometry(e.inserted)) pickIn(*inner, frame.then(e), depth + 1, x, y, filter, chain, out);
        // Undoes the push above, so chain again names only the holders when the next insert is
        // tried.
        chain.positions.pop_back();
    }
}

std::vector<VxPath> VxDocument::pick(double x, double y, int16_t filter, int32_t limit) const {
    std::vector<VxPath> found;
    for (const auto& f : files) {
        if (!f->shown) continue;
        const VxGeometry* g = geometry(f->geometry);
        if (!g) continue;
        VxPath chain;
        chain.filePosition = f->position;
        pickIn(*g, VxFrame::ofFile(*f), 0, x, y, filter, chain, found);
    }
    // The smallest box comes first, and for equal areas the longer path, so a pin precedes the
    // component around it. Remaining ties keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const VxPath& a, const VxPath& b) {
        if (a.box.area() != b.box.area()) return a.box.area() < b.box.area();
        return a.positions.size() > b.positions.size();
    });
    // A limit below 1 counts as 1.
    if (found.size() > static_cast<std::size_t>(std::max(limit, 1))) found.resize(static_cast<std::size_t>(std::max(limit, 1)));
    return found;
}

std::string VxDocument::pathKeyword(const VxPath& path, std::string& value) const {
    value.clear();
    std::vector<VxFrame> frames;
    // Past this check every position in the path is known to be an insert, so the lookups below
    // need no null test.
    if (!pathFrames(path, frames)) return "Nothing Selected";
    const VxEntity* last = entity(path.positions.back());
    if (last->insertType == 2) {
        // The names are joined from the outermost insert of type 3 down to the last: BRD, U7 and
        // 12, with U7 of type 3, give "U7/12". With no type 3 above it, the insert is reported by
        // its own name alone.
        for (std::size_t k = 0; k + 1 < path.positions.size(); ++k) {
            if (entity(path.positions[k])->insertType != 3) continue;
            for (std::size_t j = k; j < path.positions.size(); ++j) {
                if (j > k) value += '/';
                value += entity(path.positions[j])->name;
            }
            return "Comp/Pin";
        }
    }
    value = last->name;
    return last->insertType == 3 ? "Component" : "Other Insert";
}

}  // namespace vxeditor

// VxControl: entity members: lists, inserts, graphics, texts and classes.
#include <algorithm>
#include <cmath>

#include "vxeditor/VxControl.h"
#include "vxeditor/vxGeometryMath.h"

namespace vxeditor {

namespace {

// A mirror code of -1 is folded into 1, and other codes pass through unchanged, so 0 stays 0 and 3
// stays 3. mirrorInsert and addInsert store the result; pointInPolyline applies it before testing
// the low bit.
int16_t storedMirror(int16_t code) { return code == -1 ? 1 : code; }

// The polyline of the graphic entity at pos, or null.
VxPolyline* polylineAt(const VxDocument& doc, int32_t pos, int32_t polyline) {
    // The entity is looked up by pos alone, without a geometry number. The sign of polyline is
    // tested before the cast, because -1 cast to size_t would become a huge index.
    VxEntity* e = doc.entity(pos);
    if (!e || e->kind != vxKind::Graphic || polyline < 0 || static_cast<std::size_t>(polyline) >= e->polylines.size())
        return nullptr;
    // The pointer goes straight into the entity's vector, so a later push_back on e->polylines, as
    // in addPolyline, can leave it dangling. Use it within one call and don't keep it.
    return &e->polylines[static_cast<std::size_t>(polyline)];
}

}  // namespace

int16_t VxControl::listEntities(int16_t geom, IntList& positions) {
    return run(VxMember::ListEntities, [&] { return listOf(geom, positions, [](const VxEntity&) { return true; }); },
               geom);
}

// The whole class word must equal graphicClass. An entity with class word 5 is not listed for
// class 4, whereas listEntitiesOfClassMask with mask 4 does list it, since 5 & 4 is 4.
int16_t VxControl::listEntitiesOfClass(int16_t geom, int16_t graphicClass, IntList& positions) {
    return run(
        VxMember::ListEntitiesOfClass,
        [&] { return listOf(geom, positions, [&](const VxEntity& e) { return e.classWord == graphicClass; }); }, geom,
        graphicClass);
}

int16_t VxControl::listInsertsOfType(int16_t geom, int16_t insertType, IntList& positions) {
    return run(
        VxMember::ListInsertsOfType,
        [&] {
            // insertType is a field of the common VxEntity, so the isInsert() test keeps graphics
            // and texts out when their unused field happens to equal the requested type.
            return listOf(geom, positions, [&](const VxEntity& e) { return e.isInsert() && e.insertType == insertType; });
        },
        geom, insertType);
}

int16_t VxControl::listEntitiesOfKind(int16_t geom, int16_t kind, IntList& positions) {
    return run(
        VxMember::ListEntitiesOfKind,
        [&] { return listOf(geom, positions, [&](const VxEntity& e) { return e.kind == kind; }); }, geom, kind);
}

int16_t VxControl::getEntityHeader(int16_t geom, int32_t pos, int16_t& kind, int16_t& graphicClass, int16_t& layer) {
    // Outputs are zeroed before run, so a failed call leaves zeros instead of the caller's old
    // values. The other getters here do the same.
    kind = graphicClass = layer = 0;
    return run(
        VxMember::GetEntityHeader,
        [&]() -> int16_t {
            const VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            kind = e->kind;
            // The class word is wider than the int16_t output. Values outside 0 to 32767 are
            // reported as 0 instead of being cut off: 32767 comes back as is, 32768 as 0.
            // getEntityClassWord returns the full word.
            graphicClass = (e->classWord >= 0 && e->classWord <= 32767) ? static_cast<int16_t>(e->classWord) : 0;
            layer = e->layer;
            return 0;
        },
        geom, pos);
}

int16_t VxControl::getInsert(int16_t geom, int32_t pos, int16_t& inserted, float& x, float& y, float& scale,
                             float& rotation, int16_t& mirror, int16_t& insertType, std::string& name) {
    inserted = mirror = insertType = 0;
    x = y = scale = rotation = 0;
    name.clear();
    return run(
        VxMember::GetInsert,
        [&]() -> int16_t {
            int16_t status;
            // insertAt fills in status when it returns null, and that status is passed on
            // unchanged. The other insert methods use the same pattern, so status must not be read
            // before this call.
            const VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            inserted = e->inserted;
            // Placement is held as double in the entity but handed out as float, so a value read
            // here and written back through moveInsert may lose digits.
            x = static_cast<float>(e->x);
            y = static_cast<float>(e->y);
            scale = static_cast<float>(e->scale);
            rotation = static_cast<float>(e->rotation);
            mirror = e->mirror;
            insertType = e->insertType;
            name = e->name;
            return 0;
        },
        geom, pos);
}

int16_t VxControl::listPolylines(int16_t geom, int32_t pos, IntList& polylines) {
    polylines.clear();
    return run(
        VxMember::ListPolylines,
        [&]() -> int16_t {
            const VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            // A missing entity gives -8, while an entity that is not a graphic, or a graphic
            // without polylines, gives -9. A graphic fresh from addGraphic therefore answers -9
            // until addPolyline has run.
            if (e->kind != vxKind::Graphic || e->polylines.empty()) return -9;
            // The list holds indices from 0 to size - 1, ready to pass as the polyline argument of
            // getPolyline, getVertex and addVertex.
            for (std::size_t i = 0; i < e->polylines.size(); ++i) polylines.push_back(static_cast<int32_t>(i));
            return 0;
        },
        geom, pos);
}

int16_t VxControl::getPolyline(int16_t geom, int32_t pos, int32_t polyline, int16_t& widthIndex, bool& closed,
                               bool& filled, bool& reserved, IntList& vertices) {
    widthIndex = 0;
    closed = filled = reserved = false;
    vertices.clear();
    return run(
        VxMember::GetPolyline,
        [&]() -> int16_t {
            VxPolyline* found = polylineAt(doc_, pos, polyline);
            // A missing entity, an entity of another kind and an index out of range all end in the
            // same -8, because polylineAt returns null for each.
            if (!found) return -8;
            const VxPolyline& p = *found;
            widthIndex = p.widthIndex;
            closed = p.closed;
            filled = p.filled;
            reserved = p.reserved;
            // Vertices are returned as indices, and getVertex fetches the coordinates. A polyline
            // without vertices still gives 0 with an empty list, unlike the -9 that listPolylines
            // gives for a graphic without polylines.
            for (std::size_t i = 0; i < p.vertices.size(); ++i) vertices.push_back(static_cast<int32_t>(i));
            return 0;
        },
        geom, pos, polyline);
}

int16_t VxControl::getVertex(int16_t geom, int32_t pos, int32_t polyline, int32_t vertex, float& x, float& y,
                             float& bulge) {
    x = y = bulge = 0;
    return run(
        VxMember::GetVertex,
        [&]() -> int16_t {
            VxPolyline* found = polylineAt(doc_, pos, polyline);
            if (!found) return -8;
            const VxPolyline& p = *found;
            // The negative test has to come first, as the unsigned cast would turn -1 into a very
            // large number. With 4 vertices, indices 0 to 3 are accepted and 4 gives -8.
            if (vertex < 0 || static_cast<std::size_t>(vertex) >= p.vertices.size()) return -8;
            const VxVertex& v = p.vertices[static_cast<std::size_t>(vertex)];
            x = static_cast<float>(v.x);
            y = static_cast<float>(v.y);
            bulge = static_cast<float>(v.bulge);
            return 0;
        },
        geom, pos, polyline, vertex);
}

int16_t VxControl::getEntityOfNumber(int32_t number, int16_t& geom, int32_t& pos) {
    geom = 0;
    pos = 0;
    return run(
        VxMember::GetEntityOfNumber,
        [&]() -> int16_t {
            const VxEntity* e = doc_.entity(number);
            if (!e) return -8;
            // The holder is the number of the geometry that contains the entity, the same value
            // other methods pass to afterGeometryChange.
            geom = e->holder;
            pos = e->position;
            return 0;
        },
        number);
}

int16_t VxControl::setEntityClass(int16_t geom, int32_t pos, int16_t graphicClass) {
    return run(
        VxMember::SetEntityClass,
        [&]() -> int16_t {
            VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            // This replaces the whole class word, including bits above the low 16 set through
            // setEntityClassWord. There is no range check: -1 is stored as -1, and getEntityHeader
            // then reports class 0.
            e->classWord = graphicClass;
            requestRepaint();
            return 0;
        },
        geom, pos, graphicClass);
}

int16_t VxControl::moveInsert(int16_t geom, int32_t pos, double x, double y) {
    return run(
        VxMember::MoveInsert,
        [&]() -> int16_t {
            int16_t status;
            VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            // Finiteness is checked before either coordinate is written, so a NaN or infinite y
            // cannot leave the insert with a new x and an old y.
            if (!vxGeometryMath::allFinite({x, y})) return -2;
            e->x = x;
            e->y = y;
            // The holder is passed because moving an insert changes the geometry that contains it,
            // not the one it places.
            afterGeometryChange(e->holder);
            return 0;
        },
        geom, pos, x, y);
}

int16_t VxControl::rotateInsert(int16_t geom, int32_t pos, double angle) {
    return run(
        VxMember::RotateInsert,
        [&]() -> int16_t {
            int16_t status;
            VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            if (!std::isfinite(angle)) return -2;
            // The angle is stored as given, with no reduction to one turn, so 370 stays 370.
            e->rotation = angle;
            afterGeometryChange(e->holder);
            return 0;
        },
        geom, pos, angle);
}

int16_t VxControl::mirrorInsert(int16_t geom, int32_t pos, int16_t mirrorCode) {
    return run(
        VxMember::MirrorInsert,
        [&]() -> int16_t {
            int16_t status;
            VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            e->mirror = storedMirror(mirrorCode);
            afterGeometryChange(e->holder);
            return 0;
        },
        geom, pos, mirrorCode);
}

// Adds an insert of one geometry into another. The checks all run before addEntity, so a refused
// call adds nothing and leaves pos at 0. Scale is not a parameter; the entity keeps its initial
// value until setInsertScale is called.
int16_t VxControl::addInsert(int16_t target, int16_t inserted, const std::string& name, int16_t insertType, double x,
                             double y, double rotation, int16_t mirrorCode, int16_t layer, int32_t& pos) {
    pos = 0;
    return run(
        VxMember::AddInsert,
        [&]() -> int16_t {
            VxGeometry* t = doc_.geometry(target);
            if (!t || !doc_.geometry(inserted)) return -8;
            if (!vxGeometryMath::allFinite({x, y, rotation}) || name.size() > VxDocument::MaxText) return -2;
            // The argument order matters: the geometry to be inserted comes first, the one that
            // will hold it second. repointInsert makes the same test with its holder.
            if (doc_.places(inserted, target)) return -2;
            VxEntity* e = doc_.addEntity(*t, vxKind::Insert);
            if (!e) return -1;
            e->inserted = inserted;
            // The document is told of the new link between holder and inserted geometry. Changing
            // e->inserted without this call would leave the document unaware of it; repointInsert
            // pairs the two steps likewise.
            doc_.linked(*e, t->number, inserted);
            // The name goes through the document instead of being assigned to e->name, the same
            // route that renameInsert takes.
            doc_.renameInsert(*e, name);
            e->insertType = insertType;
            e->x = x;
            e->y = y;
            e->rotation = rotation;
            e->mirror = storedMirror(mirrorCode);
            // An unknown layer is no error: the entity is created with layer -1. The other add
            // methods that take a layer follow the same rule.
            e->layer = doc_.layer(layer) ? layer : -1;
            pos = e->position;
            requestRepaint();
            return 0;
        },
        target, inserted, name, insertType, x, y, rotation, mirrorCode, layer);
}

// Creates a graphic without polylines; addPolyline and then addVertex fill it. No repaint is
// requested, as there is nothing to draw yet.
int16_t VxControl::addGraphic(int16_t geom, int16_t layer, int32_t& pos) {
    pos = 0;
    return run(
        VxMember::AddGraphic,
        [&]() -> int16_t {
            VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            VxEntity* e = doc_.addEntity(*g, vxKind::Graphic);
            if (!e) return -1;
            e->layer = doc_.layer(layer) ? layer : -1;
            pos = e->position;
            return 0;
        },
        geom, layer);
}

int16_t VxControl::addPolyline(int16_t geom, int32_t pos, int16_t widthIndex, bool closed, int32_t& polyline) {
    polyline = 0;
    return run(
        VxMember::AddPolyline,
        [&]() -> int16_t {
            VxEntity* e = doc_.entity(pos);
            if (!e || e->kind != vxKind::Graphic) return -8;
            VxPolyline p;
            p.widthIndex = widthIndex;
            p.closed = closed;
            e->polylines.push_back(std::move(p));
            // The new polyline is the last one, so its index is size - 1: the first gets 0, the
            // second 1. Since 0 is also the value left on failure, the caller must look at the
            // status and not at the index.
            polyline = static_cast<int32_t>(e->polylines.size() - 1);
            // The polyline has no vertices yet, so the holder is just marked as changed. addVertex
            // calls afterGeometryChange once there are coordinates.
            doc_.changed(e->holder);
            return 0;
        },
        geom, pos, widthIndex, closed);
}

int16_t VxControl::addVertex(int16_t geom, int32_t pos, int32_t polyline, double x, double y, double bulge) {
    return run(
        VxMember::AddVertex,
        [&]() -> int16_t {
            VxPolyline* found = polylineAt(doc_, pos, polyline);
            if (!found) return -8;
            if (!vxGeometryMath::allFinite({x, y, bulge})) return -2;
            found->vertices.push_back({x, y, bulge});
            // This lookup needs no null check: polylineAt has already found an entity at the same
            // pos, and adding a vertex does not remove it.
            afterGeometryChange(doc_.entity(pos)->holder);
            return 0;
        },
        geom, pos, polyline, x, y, bulge);
}

int16_t VxControl::addLine(int16_t geom, double x1, double y1, double x2, double y2, int16_t layer, int16_t style,
                           int32_t& pos) {
    pos = 0;
    return run(
        VxMember::AddLine,
        [&]() -> int16_t {
            VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            if (!vxGeometryMath::allFinite({x1, y1, x2, y2})) return -2;
            VxEntity* e = doc_.addEntity(*g, vxKind::Graphic);
            if (!e) return -1;
            e->layer = doc_.layer(layer) ? layer : -1;
            VxPolyline p;
            // Of style just zero or non-zero survives, so styles 1 and 3 are stored alike.
            // getPolyline hands the flag back as reserved.
            p.reserved = style != 0;
            p.vertices = {{x1, y1, 0}, {x2, y2, 0}};
            e->polylines.push_back(std::move(p));
            pos = e->position;
            requestRepaint();
            return 0;
        },
        geom, x1, y1, x2, y2, layer, style);
}

// The arguments are two x values followed by two y values, not two corner points as in addLine.
int16_t VxControl::addRectangle(int16_t geom, double xa, double xb, double ya, double yb, int16_t layer,
                                int16_t widthIndex, bool filled, int32_t& pos) {
    pos = 0;
    return run(
        VxMember::AddRectangle,
        [&]() -> int16_t {
            VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            if (!vxGeometryMath::allFinite({xa, xb, ya, yb})) return -2;
            VxEntity* e = doc_.addEntity(*g, vxKind::Graphic);
            if (!e) return -1;
            e->layer = doc_.layer(layer) ? layer : -1;
            // Opposite corners may come in either order. With xa 10, xb 2, ya 0 and yb 5, the
            // vertices become (2,0), (10,0), (10,5), (2,5), so the outline runs the same way round
            // whichever corners were given.
            const double x0 = std::min(xa, xb), x1 = std::max(xa, xb);
            const double y0 = std::min(ya, yb), y1 = std::max(ya, yb);
            VxPolyline p;
            p.widthIndex = widthIndex;
            p.closed = true;
            p.filled = filled;
            // Four vertices are enough, because closed supplies the edge from the last back to the
            // first.
            p.vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
            e->polylines.push_back(std::move(p));
            pos = e->position;
            requestRepaint();
            return 0;
        },
        geom, xa, xb, ya, yb, layer, widthIndex, filled);
}

int16_t VxControl::addText(int16_t geom, const std::string& text, double x, double y, double rotation,
                           int16_t justification, double height, double width, int16_t layer, int32_t& pos) {
    pos = 0;
    return run(
        VxMember::AddText,
        [&]() -> int16_t {
            VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            // The limit counts the string's bytes, and a text of exactly MaxText is accepted.
            // Height and width need only be finite; zero and negative values are stored as given.
            if (!vxGeometryMath::allFinite({x, y, rotation, height, width}) || text.size() > VxDocument::MaxText) return -2;
            VxEntity* e = doc_.addEntity(*g, vxKind::Text);
            if (!e) return -1;
            e->layer = doc_.layer(layer) ? layer : -1;
            e->text = text;
            e->x = x;
            e->y = y;
            e->rotation = rotation;
            e->justification = justification;
            e->height = height;
            e->width = width;
            pos = e->position;
            requestRepaint();
            return 0;
        },
        geom, text, x, y, rotation, justification, height, width, layer);
}

int16_t VxControl::deleteEntity(int16_t geom, int32_t pos) {
    return run(
        VxMember::DeleteEntity,
        [&]() -> int16_t {
            VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            // e must not be used after this call, since the entity it points to has been handed
            // over for deletion.
            doc_.deleteEntity(*e, true);
            requestRepaint();
            return 0;
        },
        geom, pos);
}

int16_t VxControl::setEntityShown(int16_t geom, int32_t pos, bool shown) {
    return run(
        VxMember::SetEntityShown,
        [&]() -> int16_t {
            VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            e->shown = shown;
            requestRepaint();
            return 0;
        },
        geom, pos, shown);
}

int16_t VxControl::renameInsert(int16_t geom, int32_t pos, const std::string& name) {
    return run(
        VxMember::RenameInsert,
        [&]() -> int16_t {
            int16_t status;
            VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            // The length is checked before the document is touched, so a name that is too long
            // leaves the old one in place.
            if (name.size() > VxDocument::MaxText) return -2;
            doc_.renameInsert(*e, name);
            requestRepaint();
            return 0;
        },
        geom, pos, name);
}

int16_t VxControl::setInsertScale(int16_t geom, int32_t pos, double scale) {
    return run(
        VxMember::SetInsertScale,
        [&]() -> int16_t {
            int16_t status;
            VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            if (!std::isfinite(scale)) return -2;
            // NaN has already been refused, so equality is reliable here. An unchanged scale skips
            // the follow-up work of afterGeometryChange and still counts as success.
            if (e->scale == scale) return 0;  // nothing moves
            e->scale = scale;
            afterGeometryChange(e->holder);
            return 0;
        },
        geom, pos, scale);
}

// Walks a geometry and the geometries its inserts place, collecting entities that share a bit with
// mask. depth is the number of insert levels still to descend; at 0 the inserts themselves are
// tested but not entered.
void VxControl::collectMasked(const VxGeometry& g, int depth, int32_t mask, std::vector<int>& bestDepth,
                              std::vector<int32_t>& out, std::unordered_set<int32_t, compat::KeyedHash>& seen) const {
    int& best = bestDepth[static_cast<std::size_t>(g.number)];
    // A geometry is walked again only with more depth left than before. If C is first reached with
    // depth 1 and later with 2, the second walk goes one level further; the other way round it is
    // skipped. As depth falls with each level, this also ends a loop of inserts. The initial -1
    // lets depth 0 through.
    if (best >= depth) return;
    // The new depth is recorded before descending, so that nested calls see it. The reference
    // stays valid because bestDepth is never resized during the walk.
    best = depth;
    g.eachEntity([&](const VxEntity& e) {
        // A second walk of the same geometry meets its entities again, and seen keeps each
        // position from being listed twice. A mask of 0 matches nothing.
        if ((e.classWord & mask) != 0 && seen.insert(e.position).second) out.push_back(e.position);
        if (e.isInsert() && depth > 0)
            if (const VxGeometry* inner = doc_.geometry(e.inserted)) collectMasked(*inner, depth - 1, mask, bestDepth, out, seen);
    });
}

int16_t VxControl::findMasked(int16_t geom, int16_t depth, int32_t mask, IntList& positions) const {
    const VxGeometry* g = doc_.geometry(geom);
    if (!g) return -8;
    if (depth < 0) return -2;
    // There is one slot per geometry, indexed by geometry number, so the numbers must stay below
    // the size of doc_.geometries.
    std::vector<int> bestDepth(doc_.geometries.size(), -1);
    std::unordered_set<int32_t, compat::KeyedHash> seen;  // positions from the file
    // Depth is capped at MaxNesting, which bounds the recursion however large the caller's value
    // is.
    collectMasked(*g, std::min<int>(depth, VxDocument::MaxNesting), mask, bestDepth, positions, seen);
    // The result depends on the list being empty, and nothing here clears it. Callers must clear
    // positions first, or leftovers would turn a -9 into 0.
    return positions.empty() ? -9 : 0;
}

int16_t VxControl::findByClassMask(int16_t geom, int16_t depth, int32_t mask, IntList& positions) {
    positions.clear();
    return run(VxMember::FindByClassMask, [&] { return findMasked(geom, depth, mask, positions); }, geom, depth, mask);
}

// Gives the same result as findByClassMask through the same findMasked; the two differ in the
// member code passed to run.
int16_t VxControl::findByClassMaskAlso(int16_t geom, int16_t depth, int32_t mask, IntList& positions) {
    positions.clear();
    return run(VxMember::FindByClassMaskAlso, [&] { return findMasked(geom, depth, mask, positions); }, geom, depth,
               mask);
}

int16_t VxControl::getEntityClassWord(int16_t geom, int32_t pos, int32_t& classWord) {
    classWord = 0;
    return run(
        VxMember::GetEntityClassWord,
        [&]() -> int16_t {
            const VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            classWord = e->classWord;
            return 0;
        },
        geom, pos);
}

int16_t VxControl::setEntityClassWord(int16_t geom, int32_t pos, int32_t classWord) {
    return run(
        VxMember::SetEntityClassWord,
        [&]() -> int16_t {
            VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            // The full word is stored without a range check, so several class bits can be
            // combined. With 6 stored, masks 2 and 4 both find the entity, while an exact search
            // for class 2 does not.
            e->classWord = classWord;
            requestRepaint();
            return 0;
        },
        geom, pos, classWord);
}

// One shared bit is enough for a match: mask 6 lists class words 2, 4 and 7 but not 1 or 8.
int16_t VxControl::listEntitiesOfClassMask(int16_t geom, int32_t mask, IntList& positions) {
    return run(
        VxMember::ListEntitiesOfClassMask,
        [&] { return listOf(geom, positions, [&](const VxEntity& e) { return (e.classWord & mask) != 0; }); }, geom,
        mask);
}

int16_t VxControl::deleteEntitiesOfClass(int16_t geom, int16_t graphicClass) {
    return run(
        VxMember::DeleteEntitiesOfClass,
        [&]() -> int16_t {
            // Class codes run from 0 to GraphicClassCount - 1; others give -8 before anything is
            // deleted. setEntityClass has no such limit, so entities with a class word outside
            // this range are not reachable here.
            if (graphicClass < 0 || graphicClass >= vxCodeLists::GraphicClassCount) return -8;
            return deleteWhere(geom, [&](const VxEntity& e) { return e.classWord == graphicClass; });
        },
        geom, graphicClass);
}

int16_t VxControl::deleteInsertsOfType(int16_t geom, int16_t insertType) {
    return run(
        VxMember::DeleteInsertsOfType,
        [&]() -> int16_t {
            if (insertType < 0 || insertType >= vxCodeLists::InsertTypeCount) return -8;
            // isInsert() is essential here: without it, graphics and texts whose insertType field
            // equals the code would be deleted too.
            return deleteWhere(geom, [&](const VxEntity& e) { return e.isInsert() && e.insertType == insertType; });
        },
        geom, insertType);
}

// Makes an existing insert place another geometry. Its position, rotation, scale, mirror and name
// are left as they are, and both checks come before the change, so a refusal keeps the old target.
int16_t VxControl::repointInsert(int16_t geom, int32_t pos, int16_t newInserted) {
    return run(
        VxMember::RepointInsert,
        [&]() -> int16_t {
            int16_t status;
            VxEntity* e = insertAt(pos, status);
            if (!e) return status;
            if (!doc_.geometry(newInserted)) return -8;
            if (doc_.places(newInserted, e->holder)) return -2;
            e->inserted = newInserted;
            doc_.linked(*e, e->holder, newInserted);
            afterGeometryChange(e->holder);
            return 0;
        },
        geom, pos, newInserted);
}

int16_t VxControl::pointInPolyline(int16_t geom, int32_t pos, int32_t polyline, double xOrigin, double yOrigin,
                                   double scale, double rotation, int16_t mirror, double x, double y,
                                   int16_t& value) {
    // 0 means inside or on the outline and 1 means outside. Starting at 1 makes a failed call read
    // as outside, so the status is needed to tell the two apart.
    value = 1;
    return run(
        VxMember::PointInPolyline,
        [&]() -> int16_t {
            VxPolyline* found = polylineAt(doc_, pos, polyline);
            if (!found) return -8;
            if (!vxGeometryMath::allFinite({xOrigin, yOrigin, scale, rotation, x, y})) return -2;
            // Only the low bit of the mirror code counts: -1, 1 and 3 mirror, 0 and 2 do not.
            const VxFrame frame(xOrigin, yOrigin, scale, rotation, (storedMirror(mirror) & 1) != 0);
            // The transformation works on a copy, so the stored polyline keeps its own coordinates
            // and the test changes nothing in the document.
            VxPolyline placed = *found;
            for (auto& v : placed.vertices) {
                // Separate results are used so that v.x and v.y are replaced only after both have
                // been computed from the old pair.
                double qx, qy;
                frame.apply(v.x, v.y, qx, qy);
                v.x = qx;
                v.y = qy;
                // Mirroring reverses the side to which an arc bends, so the sign of the bulge must
                // flip. Without this, curved edges would bow the wrong way and points near them
                // would be misjudged.
                if (frame.mirrored) v.bulge = -v.bulge;
            }
            value = vxGeometryMath::insideOrOn(placed, x, y) ? 0 : 1;
            return 0;
        },
        geom, pos, polyline, xOrigin, yOrigin, scale, rotation, mirror, x, y);
}

}  // namespace vxeditor

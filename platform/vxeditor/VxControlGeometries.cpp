// VxControl: geometry members, apertures and tools.
#include <cmath>

#include "vxeditor/VxControl.h"
#include "vxeditor/vxGeometryMath.h"

namespace vxeditor {

// Slots in doc_.geometries can be null or marked deleted, so both are tested before the type is
// read. Numbers come back in slot order, and no match gives -9 with an empty list.
int16_t VxControl::listGeometriesOfType(int16_t geometryType, ShortList& geoms) {
    geoms.clear();
    return run(
        VxMember::ListGeometriesOfType,
        [&]() -> int16_t {
            for (const auto& g : doc_.geometries)
                if (g && !g->deleted && g->type == geometryType) geoms.push_back(g->number);
            return geoms.empty() ? -9 : 0;
        },
        geometryType);
}

int16_t VxControl::getGeometryHeader(int16_t geom, std::string& name, int16_t& geometryType, int16_t& kind) {
    name.clear();
    geometryType = kind = 0;
    return run(
        VxMember::GetGeometryHeader,
        [&]() -> int16_t {
            const VxGeometry* g = doc_.geometry(geom);
            // A missing geometry gets its code from geometryStatus instead of the fixed -8 used by
            // most of the other methods, so callers should not compare with -8 alone.
            if (!g) return doc_.geometryStatus(geom);
            name = g->name;
            geometryType = g->type;
            kind = g->kind;
            return 0;
        },
        geom);
}

// The geometry is always made as the plain kind; addAperture and addTool make the other two. On
// any failure geom stays 0.
int16_t VxControl::addGeometry(const std::string& name, int16_t fileNumber, int16_t geometryType, int16_t& geom) {
    geom = 0;
    return run(
        VxMember::AddGeometry,
        [&]() -> int16_t {
            if (name.empty() || name.size() > VxDocument::MaxText) return -2;
            VxGeometry* g = doc_.addGeometry(name, geometryType, vxGeometryKind::Plain, fileNumber);
            if (!g) return -1;
            geom = g->number;
            return 0;
        },
        name, fileNumber, geometryType);
}

// The outputs are not cleared up front as in the other getters, because their fate depends on the
// status: 0 fills them, -9 leaves them untouched, and anything else zeroes them. An unknown
// geometry gives -8 and so four zeros.
int16_t VxControl::getExtents(int16_t geom, double& xmin, double& xmax, double& ymin, double& ymax) {
    const int16_t status = run(
        VxMember::GetExtents,
        [&]() -> int16_t {
            if (!doc_.geometry(geom)) return -8;
            VxBox b;
            if (!doc_.extents(geom, b)) return -9;
            xmin = b.xmin;
            xmax = b.xmax;
            ymin = b.ymin;
            ymax = b.ymax;
            return 0;
        },
        geom);
    // An empty geometry leaves the outputs as the caller set them.
    if (status != 0 && status != -9) xmin = xmax = ymin = ymax = 0;
    return status;
}

// Returns a matching aperture if there is one and otherwise makes a new one. A widthRequest of 999
// asks for a new entry in the width table; any other value is stored as the width index as it
// stands.
int16_t VxControl::addAperture(const std::string& name, int16_t shape, double a, double b, double c, double d,
                               int16_t count, double xOffset, double yOffset, double rotation, int16_t widthRequest,
                               int16_t& widthIndex, int16_t& geom) {
    widthIndex = 0;
    geom = 0;
    return run(
        VxMember::AddAperture,
        [&]() -> int16_t {
            if (name.empty() || name.size() > VxDocument::MaxText || count < 0) return -2;
            if (!vxGeometryMath::allFinite({a, b, c, d, xOffset, yOffset, rotation})) return -2;
            VxAperture rec{shape, a, b, c, d, count, xOffset, yOffset, rotation, 0};
            // The numbers found by name are checked again against the geometry itself, so one that
            // is gone, of another kind or differently named is passed over.
            for (const int16_t number : doc_.aperturesNamed(name)) {
                const VxGeometry* g = doc_.geometry(number);
                if (!g || g->kind != vxGeometryKind::Aperture || g->name != name) continue;
                VxAperture same = g->aperture;
                // rec still has width index 0 at this point, so the index is cleared in the copy
                // to compare only shape, sizes, count, offsets and rotation. The index is judged
                // separately below.
                same.widthIndex = 0;
                if (!(same == rec)) continue;
                const int16_t w = g->aperture.widthIndex;
                // True when the width table entry for w points back to this geometry. Indexes
                // start at 1, so w = 3 reads widths[2]; the range test comes first to keep 0 and
                // unknown indexes out of the lookup.
                const bool madeWithEntry = w >= 1 && w < doc_.nextWidth() &&
                                           doc_.widths[static_cast<std::size_t>(w - 1)] == g->number;
                // Reuse needs the same way of getting the width, not just the same number. Say
                // geometry 12 has index 3 and widths[2] is 12: a request of 999 returns it, while
                // a request of 3 does not match it and goes on to the next candidate.
                if (widthRequest == 999 ? madeWithEntry : (w == widthRequest && !madeWithEntry)) {
                    widthIndex = w;
                    geom = g->number;
                    return 0;
                }
            }
            // Tested before the geometry is made, so a full width table does not leave behind an
            // aperture without an index.
            if (widthRequest == 999 && doc_.nextWidth() > VxDocument::MaxNumber) return -1;
            VxGeometry* g = doc_.addGeometry(name, 0, vxGeometryKind::Aperture, -1);
            if (!g) return -1;
            // addWidth needs the number of the new geometry, which is why the geometry is made
            // first and its record is filled in and stored afterwards.
            rec.widthIndex = widthRequest == 999 ? doc_.addWidth(g->number) : widthRequest;
            g->aperture = rec;
            doc_.noteLinks(*g);
            widthIndex = rec.widthIndex;
            geom = g->number;
            return 0;
        },
        name, shape, a, b, c, d, count, xOffset, yOffset, rotation, widthRequest);
}

// Tells two failures apart: -8 when there is no such geometry, -5 when it exists but is not an
// aperture. In both cases the outputs hold the cleared values.
int16_t VxControl::getAperture(int16_t geom, std::string& name, int16_t& shape, double& a, double& b, double& c,
                               double& d, int16_t& count, double& xOffset, double& yOffset, double& rotation,
                               int16_t& widthIndex) {
    name.clear();
    shape = count = widthIndex = 0;
    a = b = c = d = xOffset = yOffset = rotation = 0;
    return run(
        VxMember::GetAperture,
        [&]() -> int16_t {
            const VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            if (g->kind != vxGeometryKind::Aperture) return -5;
            const VxAperture& r = g->aperture;
            name = g->name;
            shape = r.shape;
            a = r.a;
            b = r.b;
            c = r.c;
            d = r.d;
            count = r.count;
            xOffset = r.xOffset;
            yOffset = r.yOffset;
            rotation = r.rotation;
            widthIndex = r.widthIndex;
            return 0;
        },
        geom);
}

// reserved is always returned as 0. The status codes match getAperture, with -5 for a geometry
// that is not a tool.
int16_t VxControl::getTool(int16_t geom, std::string& name, int16_t& reserved, double& size, int16_t& a, int16_t& b) {
    name.clear();
    reserved = a = b = 0;
    size = 0;
    return run(
        VxMember::GetTool,
        [&]() -> int16_t {
            const VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            if (g->kind != vxGeometryKind::Tool) return -5;
            name = g->name;
            size = g->tool.size;
            a = g->tool.a;
            b = g->tool.b;
            return 0;
        },
        geom);
}

int16_t VxControl::deleteGeometry(int16_t geom) {
    return run(
        VxMember::DeleteGeometry,
        [&]() -> int16_t {
            VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            doc_.deleteGeometry(*g);
            requestRepaint();
            return 0;
        },
        geom);
}

// Makes a new geometry with the same name, type, kind and file number, then copies its attributes,
// records and entities one by one. newGeom is set only at the very end, so it stays 0 on any
// failure.
int16_t VxControl::copyGeometry(int16_t geom, int16_t& newGeom) {
    newGeom = 0;
    return run(
        VxMember::CopyGeometry,
        [&]() -> int16_t {
            const VxGeometry* src = doc_.geometry(geom);
            if (!src) return -8;
            VxGeometry* copy = doc_.addGeometry(src->name, src->type, src->kind, src->fileNumber);
            if (!copy) return -1;
            src = doc_.geometry(geom);  // the slot table may have grown
            copy->attributes = src->attributes;
            copy->aperture = src->aperture;
            copy->tool = src->tool;
            // The source is walked to the end before anything is added. The pointers are used
            // while the copy grows, so adding an entity to one geometry must not move those of
            // another.
            std::vector<const VxEntity*> originals;
            src->eachEntity([&](const VxEntity& e) { originals.push_back(&e); });
            for (const VxEntity* e : originals) {
                VxEntity* n = doc_.addEntity(*copy, e->kind);
                if (!n) return -1;
                // The whole-entity assignment below would overwrite these with the source's
                // values. Position, holder and slot say where the new entity itself lives, so they
                // are saved and put back.
                const int32_t pos = n->position;
                const int16_t holder = n->holder;
                const std::size_t slot = n->slot;
                const std::string name = n->name;
                *n = *e;
                n->position = pos;
                n->holder = holder;
                n->slot = slot;
                if (n->isInsert()) {
                    // The name addEntity gave is restored first, so that renameInsert sees the
                    // change from the entity's own name to the source's. Assigning the source name
                    // directly would hide that change from the document.
                    n->name = name;
                    doc_.renameInsert(*n, e->name);
                    if (n->colour) doc_.noteColouredInsert(*n);
                }
            }
            // Comes last, when the aperture record and all entities are in place.
            doc_.noteLinks(*copy);
            newGeom = copy->number;
            return 0;
        },
        geom);
}

// An identical live tool with the same name is returned instead of a second one being made.
// widthIndex is 0 in every case.
int16_t VxControl::addTool(const std::string& name, float drillSize, int16_t a, int16_t b, int16_t& widthIndex,
                           int16_t& geom) {
    widthIndex = 0;
    geom = 0;
    return run(
        VxMember::AddTool,
        [&]() -> int16_t {
            if (name.empty() || name.size() > VxDocument::MaxText || !std::isfinite(drillSize)) return -2;
            // The size is widened from float before comparing. Stored sizes went through the same
            // conversion, so a repeated drillSize of 0.3f matches exactly, although it differs
            // from the double 0.3.
            const VxTool rec{static_cast<double>(drillSize), a, b, 0};
            for (const auto& g : doc_.geometries)
                if (g && !g->deleted && g->kind == vxGeometryKind::Tool && g->name == name && g->tool == rec) {
                    geom = g->number;
                    return 0;
                }
            VxGeometry* g = doc_.addGeometry(name, 0, vxGeometryKind::Tool, -1);
            if (!g) return -1;
            g->tool = rec;
            geom = g->number;
            return 0;
        },
        name, drillSize, a, b);
}

// The first live match in slot order wins, and a fileNumber of -1 accepts any file. With "A" in
// files 1 and 2, asking for file 2 gives the second and -1 gives the first. No match returns -1
// with geom at 0.
int16_t VxControl::findGeometryByName(const std::string& name, int16_t fileNumber, int16_t& geom) {
    geom = 0;
    return run(
        VxMember::FindGeometryByName,
        [&]() -> int16_t {
            for (const auto& g : doc_.geometries)
                if (g && !g->deleted && g->name == name && (fileNumber == -1 || g->fileNumber == fileNumber)) {
                    geom = g->number;
                    return 0;
                }
            return -1;
        },
        name, fileNumber);
}

int16_t VxControl::renameGeometry(int16_t geom, const std::string& name) {
    return run(
        VxMember::RenameGeometry,
        [&]() -> int16_t {
            VxGeometry* g = doc_.geometry(geom);
            if (!g) return -8;
            if (name.empty() || name.size() > VxDocument::MaxText) return -2;
            g->name = name;
            // The document is told after the name has changed, and only on success. Code that sets
            // a geometry's name elsewhere needs the same call.
            doc_.geometryRenamed();
            return 0;
        },
        geom, name);
}

}  // namespace vxeditor

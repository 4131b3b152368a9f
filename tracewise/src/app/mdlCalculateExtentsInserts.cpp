/*
 * Reads inserts and outlines from the shared viewer control. The two insert functions take the
 * frame of the selection path, read the insert, then the extents of the geometry it names, and
 * last run the insert's point through the frame. getGeometryExtents walks entities, polylines and
 * vertices and widens one box by each vertex it can read and by the box of each curved segment.
 * Nothing is kept between calls, so a placement follows the selection at that moment.
 */
#include "app/mdlCalculateExtentsInserts.h"

#include <vector>

#include "app/mdlCalculateExtentsArcs.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlCalculateExtents {
namespace {

constexpr double kExtentsStart = 1.79769313486232e307;

// The frame of the deepest level of the selection path (members 99 and 100).
struct PathFrame {
    int16_t holder = 0;
    int32_t position = 0;
    double x = 0, y = 0, scale = 0, rotation = 0;
    int16_t mirror = 0;
    int16_t status = 0;
};

PathFrame deepestFrame(vxeditor::VxControl& vx) {
    PathFrame f;
    int16_t level = 0, insertType = 0;
    // This call supplies the level that the next one reads, so the two keep this order.
    const int16_t depth = vx.getSelectionDepth(level);  // 99
    const int16_t frame = vx.getSelectionLevel(level, f.holder, f.position, f.x, f.y, f.scale, f.rotation, f.mirror,
                                               insertType);  // 100
    // A failed depth call outranks the frame's status. The status survives the neutral frame set
    // below, which is how getInsertLocation still learns of it.
    f.status = depth != 0 ? depth : frame;
    // Without a path the insert keeps its own position.
    if (f.status != 0) f = PathFrame{0, 0, 0, 0, 1, 0, 0, f.status};
    return f;
}

// The insert's own point placed by the frame: mirrored, scaled, turned, shifted.
void placeInFrame(const PathFrame& f, double xi, double yi, double& x, double& y) {
    // Mirror values 0 and 2 leave the point alone; others flip x before scaling and turning. With
    // mirror 1, scale 2, rotation 90 and frame origin (100, 50), the point (10, 0) becomes (-20,
    // 0), turns to (0, -20) and ends at (100, 30).
    if (f.mirror != 0 && f.mirror != 2) xi = -xi;
    if (f.scale != 1) {
        xi *= f.scale;
        yi *= f.scale;
    }
    if (f.rotation != 0) {
        // The turn already adds the frame's origin, so only the unturned branch adds it itself.
        rotatePointDegrees(xi, yi, f.rotation, f.x, f.y);
        x = xi;
        y = yi;
    } else {
        x = xi + f.x;
        y = yi + f.y;
    }
}

void widen(double px, double py, double& minX, double& minY, double& maxX, double& maxY) {
    minX = minValue(minX, px);
    minY = minValue(minY, py);
    maxX = maxValue(maxX, px);
    maxY = maxValue(maxY, py);
}

}  // namespace

bool getInsertLocation(int16_t geometryNumber, int32_t dataPosition, std::string& name, int16_t& insertedGeometry,
                       double& minX, double& maxX, double& minY, double& maxY, double& x, double& y) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const PathFrame f = deepestFrame(vx);
    float xi = 0, yi = 0, scale = 0, rotation = 0;
    int16_t mirror = 0, insertType = 0;
    const int16_t insert =
        vx.getInsert(geometryNumber, dataPosition, insertedGeometry, xi, yi, scale, rotation, mirror, insertType, name);
    // Zeroed so that the box is defined even if the extents call writes nothing. That call needs
    // insertedGeometry from getInsert, so it comes second.
    minX = maxX = minY = maxY = 0;
    const int16_t extents = vx.getExtents(insertedGeometry, minX, maxX, minY, maxY);  // 176
    // Only the insert's point goes through the frame; the box is handed back as the control gave
    // it.
    placeInFrame(f, xi, yi, x, y);
    return f.status == 0 && insert == 0 && extents == 0;
}

void getInsertPlacement(double& x, double& y, double& minX, double& maxX, double& minY, double& maxY,
                        float& rotation) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const PathFrame f = deepestFrame(vx);
    int16_t inserted = 0, mirror = 0, insertType = 0;
    float xi = 0, yi = 0, scale = 0;
    std::string name;
    // The frame names the insert, so without a selection path this asks for holder 0, position 0.
    // The rotation comes straight from the insert, and the frame's turn is not added to it.
    vx.getInsert(f.holder, f.position, inserted, xi, yi, scale, rotation, mirror, insertType, name);  // 59
    minX = maxX = minY = maxY = 0;
    vx.getExtents(inserted, minX, maxX, minY, maxY);
    placeInFrame(f, xi, yi, x, y);
}

bool getGeometryExtents(int16_t geometryNumber, int16_t graphicClass, double& minX, double& minY, double& maxX,
                        double& maxY) {
    // Reversed bounds let the first vertex set all four. When the listing succeeds but no vertex
    // is read, the result is true with each minimum above its maximum.
    minX = minY = kExtentsStart;
    maxX = maxY = -kExtentsStart;
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<int32_t> items;
    if (vx.listEntitiesOfClass(geometryNumber, graphicClass, items) != 0) return false;  // 55
    for (const int32_t item : items) {
        std::vector<int32_t> polylines;
        vx.listPolylines(geometryNumber, item, polylines);  // 60
        for (const int32_t polyline : polylines) {
            int16_t width = 0;
            bool closed = false, filled = false, reserved = false;
            std::vector<int32_t> vertices;
            vx.getPolyline(geometryNumber, item, polyline, width, closed, filled, reserved, vertices);  // 61
            const size_t n = vertices.size();
            for (size_t k = 0; k < n; ++k) {
                float px = 0, py = 0, bulge = 0;
                // A vertex that cannot be read is left out, and the rest of the outline still
                // counts.
                if (vx.getVertex(geometryNumber, item, polyline, vertices[k], px, py, bulge) != 0) continue;  // 62
                widen(px, py, minX, minY, maxX, maxY);
                // The end points already cover a straight segment, and a zero angle has no finite
                // centre for the arc code.
                if (bulge == 0) continue;
                // Every arc counts; the last vertex's arc closes onto the first one, or
                // has nothing to end at in an open polyline.
                const size_t next = k + 1 < n ? k + 1 : 0;
                // next equals k only in a polyline of one vertex.
                if (next == k || (next == 0 && !closed)) continue;
                float ex = 0, ey = 0, endBulge = 0;
                if (vx.getVertex(geometryNumber, item, polyline, vertices[next], ex, ey, endBulge) != 0) continue;
                double aMinX = 0, aMaxX = 0, aMinY = 0, aMaxY = 0;
                getArcExtents(px, py, ex, ey, bulge, aMinX, aMaxX, aMinY, aMaxY);
                // Two opposite corners are enough to take in the whole arc box.
                widen(aMinX, aMinY, minX, minY, maxX, maxY);
                widen(aMaxX, aMaxY, minX, minY, maxX, maxY);
            }
        }
    }
    return true;
}

}  // namespace mdlCalculateExtents

/*
 * Draws the shown files of a document through a viewport, then the overlay on top. `paint` sets
 * the viewport, visible box and selected file that the other methods read, so it must run first.
 * From each file's geometry the drawing goes down through the inserts, with a VxFrame for the
 * placement and a Chain for what is inherited: colours, layer, component and progress along the
 * selection path.
 */
#include "vxeditor/qt/VxPainter.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "vxeditor/vxGeometryMath.h"

namespace vxeditor {

namespace {

QColor qcolour(const VxColour& c) { return QColor(c.red, c.green, c.blue); }

constexpr double kDetailPixels = 2.0;  // inserts smaller than this on screen are drawn as a dot

}  // namespace

QPointF VxPainter::screen(double x, double y) const {
    double px, py;
    vp_->toScreen(x, y, px, py);
    return {px, py};
}

QPointF VxPainter::screen(const VxFrame& frame, double x, double y) const {
    double qx, qy;
    frame.apply(x, y, qx, qy);
    return screen(qx, qy);
}

QRectF VxPainter::screenBox(const VxBox& b) const {
    const QPointF a = screen(b.xmin, b.ymin), c = screen(b.xmax, b.ymax);
    // Y points the other way on screen and the view may be mirrored, so the corners can arrive
    // swapped.
    return QRectF(a, c).normalized();
}

void VxPainter::paint(QPainter& p, const VxViewport& viewport, bool withOverlay) {
    // Only the address is kept, so the viewport must outlive the drawing.
    vp_ = &viewport;
    visible_ = viewport.visibleBox();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(0, 0, viewport.widthPx, viewport.heightPx), Qt::black);
    const auto& d = doc_.display;
    bool anyShown = false;
    std::vector<VxFrame> selFrames;
    // 0 stands for no selected file, used when the selection path does not resolve.
    selectedFile_ = doc_.pathFrames(d.selection, selFrames) ? d.selection.filePosition : 0;
    for (const auto& f : doc_.files) {
        if (!f->shown) continue;
        const VxGeometry* g = doc_.geometry(f->geometry);
        if (!g) continue;
        // Set only once the geometry is found, so a shown file without one does not keep the
        // picture away.
        anyShown = true;
        Chain chain;
        // Counts the levels of the selection path matched so far; npos means that this branch is
        // off the path.
        chain.selectionMatch = f->position == selectedFile_ ? 0 : std::string::npos;
        drawGeometry(p, *g, VxFrame::ofFile(*f), chain);
    }
    if (!anyShown && d.pictureShown) {
        if (picturePath_ != d.picturePath) {
            picture_.load(QString::fromStdString(d.picturePath));
            // Remembered even if loading failed, so a bad file is not read again at each paint.
            picturePath_ = d.picturePath;
        }
        if (!picture_.isNull()) {
            // The picture fills the view as far as its proportions allow and is centred: 400 by
            // 100 in a view of 800 by 600 becomes 800 by 200, starting at y = 200.
            QSizeF s = QSizeF(picture_.size()).scaled(viewport.widthPx, viewport.heightPx, Qt::KeepAspectRatio);
            p.drawImage(QRectF(QPointF((viewport.widthPx - s.width()) / 2, (viewport.heightPx - s.height()) / 2), s), picture_);
        }
    }
    if (withOverlay) drawOverlay(p);
}

// The first colour found wins: forced (marked or selected), pin, the entity's own, the one
// inherited from an insert, then the layer's. Grey is left for an entity whose layer is not found.
QColor VxPainter::colourOf(const VxEntity& e, const VxFrame& frame, const Chain& chain) const {
    if (chain.forced) return qcolour(*chain.forced);
    if (chain.pin) return qcolour(*chain.pin);
    if (e.colour) return qcolour(*e.colour);
    if (chain.override) return qcolour(*chain.override);
    // A negative layer means that the entity takes the layer of the inserts around it.
    const int16_t own = e.layer >= 0 ? e.layer : chain.layer;
    if (const VxLayer* l = doc_.layer(doc_.layerUsed(own, frame.mirrored))) return qcolour(l->colour);
    return QColor(220, 220, 220);
}

void VxPainter::drawGeometry(QPainter& p, const VxGeometry& g, const VxFrame& frame, const Chain& chain) {
    // Ends the descent even if geometries insert each other in a circle.
    if (chain.depth > VxDocument::MaxNesting) return;
    g.eachEntity([&](const VxEntity& e) {
        if (!doc_.entityShown(e, frame.mirrored)) return;
        switch (e.kind) {
            case vxKind::Insert: drawInsert(p, e, frame, chain); break;
            case vxKind::Graphic: drawGraphic(p, e, frame, colourOf(e, frame, chain)); break;
            case vxKind::Text: drawText(p, e, frame, colourOf(e, frame, chain)); break;
            default: break;
        }
    });
}

void VxPainter::drawInsert(QPainter& p, const VxEntity& e, const VxFrame& frame, const Chain& chain) {
    const VxBox box = frame.apply(doc_.insertBox(e));
    if (!box.intersects(visible_)) return;
    const auto& d = doc_.display;
    // A copy, so that what this insert sets reaches its contents but not its neighbours.
    Chain inner = chain;
    inner.depth = chain.depth + 1;
    if (e.colour) inner.override = e.colour;
    if (e.layer >= 0) inner.layer = e.layer;
    // The frame the insert places its geometry in, made once and only when needed.
    std::optional<VxFrame> placed;
    auto placedFrame = [&]() -> const VxFrame& {
        if (!placed) placed = frame.then(e);
        return *placed;
    };
    // Asks the outer chain, so a type 3 insert does not count as lying inside itself.
    const bool inComponent = chain.component && !chain.component->empty();
    if (e.insertType == 3) {
        // Points at the entity's own string, which must stay alive and unchanged while the
        // contents are drawn.
        inner.component = &e.name;
        inner.componentMirrored = placedFrame().mirrored;
    }
    if (e.insertType == 2 && inComponent && !d.pinColours.empty()) {
        // Pin colours are looked up by component name and pin name together, as the same pin name
        // can occur in many components.
        auto it = d.pinColours.find({*chain.component, e.name});
        if (it != d.pinColours.end()) inner.pin = it->second;
    }
    // Replaces a forced colour inherited from further out. The selection test below comes later
    // and so wins when the same insert is both marked and selected.
    if (std::find(d.marked.begin(), d.marked.end(), e.position) != d.marked.end()) inner.forced = d.markedColour;
    if (chain.selectionMatch != std::string::npos) {
        const auto& sel = d.selection.positions;
        // For a path of positions 12 and 40, insert 12 raises the match to 1 and insert 40 inside
        // it to 2, the path's length, which colours that insert and its contents. Any other insert
        // leaves the path for good.
        if (chain.selectionMatch < sel.size() && sel[chain.selectionMatch] == e.position) {
            inner.selectionMatch = chain.selectionMatch + 1;
            if (inner.selectionMatch == sel.size()) inner.forced = d.selectedColour;
        } else {
            inner.selectionMatch = std::string::npos;
        }
    }
    const QRectF r = screenBox(box);
    const VxGeometry* g = doc_.geometry(e.inserted);
    // Both sides must be small; a long thin insert is still drawn in full.
    if (r.width() < kDetailPixels && r.height() < kDetailPixels) {
        // Too small to show its contents: one dot in the colour of the first layer found inside.
        Chain dot = inner;
        if (dot.layer < 0 && g) dot.layer = firstLayer(*g, 0);
        p.fillRect(QRectF(r.center() - QPointF(0.5, 0.5), QSizeF(1, 1)), colourOf(e, frame, dot));
        return;
    }
    if (g) {
        // The pad or drill shape goes first, so entities of the same geometry lie over it.
        if (g->kind != vxGeometryKind::Plain) drawShape(p, *g, placedFrame(), colourOf(e, frame, inner));
        drawGeometry(p, *g, placedFrame(), inner);
    }
    const bool namesOn = inner.componentMirrored ? d.padNamesBottom : d.padNamesTop;
    if (e.insertType == 2 && namesOn && inComponent && r.height() > 6) {
        p.setPen(QColor(255, 255, 255));
        QFont f = p.font();
        // The name follows the height of the box within limits: 20 pixels give a 12 pixel font, 50
        // pixels give 24 instead of 30.
        f.setPixelSize(std::clamp(static_cast<int>(r.height() * 0.6), 6, 24));
        p.setFont(f);
        p.drawText(r.topRight() + QPointF(2, r.height() * 0.8), QString::fromStdString(e.name));
    }
}

// Searches depth first in insertion order and answers -1 if nothing names a layer. The depth limit
// also ends the search when inserts form a circle.
int16_t VxPainter::firstLayer(const VxGeometry& g, int depth) const {
    for (const auto& e : g.entities) {
        if (!e) continue;
        if (e->layer >= 0) return e->layer;
        if (e->isInsert() && depth < 8)
            if (const VxGeometry* inner = doc_.geometry(e->inserted))
                if (int16_t l = firstLayer(*inner, depth + 1); l >= 0) return l;
    }
    return -1;
}

void VxPainter::drawShape(QPainter& p, const VxGeometry& shape, const VxFrame& frame, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (shape.kind == vxGeometryKind::Tool) {
        // The stored size may be negative; the circle uses its magnitude.
        const double r = std::fabs(shape.tool.size) / 2;
        const QPointF c = screen(frame, 0, 0);
        const double rs = r * frame.scale * vp_->scale;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 1));
        p.drawEllipse(c, rs, rs);
        return;
    }
    const VxAperture& a = shape.aperture;
    // The aperture's offset and rotation act as one more frame inside the placed one, so they turn
    // and mirror with it.
    const VxFrame f = frame.then(VxFrame(a.xOffset, a.yOffset, 1, a.rotation, false));
    if (a.shape == 6) return;  // drawn from the geometry it names
    const bool round = a.shape == 1 || a.shape == 7 || a.shape == 9;
    // Shapes 1, 2 and 7 have one size for both directions, the others take the height from b.
    // Shape 9 with a = 60 and b = 20 is thus an oval of 60 by 20.
    const double w = a.a, h = (a.shape == 1 || a.shape == 2 || a.shape == 7) ? a.a : a.b;
    if (round) {
        QPolygonF poly;
        // Corners are placed one by one through the frame, 15 degrees apart, so that an oval turns
        // correctly.
        const int n = 24;
        for (int i = 0; i < n; ++i) {
            const double t = 2 * M_PI * i / n;
            poly << screen(f, w / 2 * std::cos(t), h / 2 * std::sin(t));
        }
        p.drawPolygon(poly);
    } else {
        QPolygonF poly;
        poly << screen(f, -w / 2, -h / 2) << screen(f, w / 2, -h / 2) << screen(f, w / 2, h / 2) << screen(f, -w / 2, h / 2);
        p.drawPolygon(poly);
    }
    if (a.shape == 7 && a.b > 0) {
        // The hole is painted in the background colour and so covers whatever was drawn there
        // before.
        p.setBrush(Qt::black);
        const double rs = a.b / 2 * frame.scale * vp_->scale;
        p.drawEllipse(screen(f, 0, 0), rs, rs);
    }
}

void VxPainter::drawGraphic(QPainter& p, const VxEntity& e, const VxFrame& frame, const QColor& colour) {
    std::vector<std::pair<double, double>> pts;
    for (const auto& poly : e.polylines) {
        vxGeometryMath::flatten(poly, 5, pts);
        if (pts.empty()) continue;
        QPolygonF q;
        q.reserve(static_cast<int>(pts.size()));
        for (const auto& [x, y] : pts) q << screen(frame, x, y);
        double width = 1;
        // Width numbers start at 1. Zero or a number out of range leaves the line one pixel wide.
        if (poly.widthIndex >= 1 && poly.widthIndex < doc_.nextWidth())
            if (const VxGeometry* ap = doc_.geometry(doc_.widths[static_cast<std::size_t>(poly.widthIndex - 1)]))
                width = std::max(1.0, ap->aperture.a * frame.scale * vp_->scale);
        if (poly.filled) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPolygon(q);
        } else {
            p.setPen(QPen(colour, width));
            p.setBrush(Qt::NoBrush);
            if (poly.closed)
                p.drawPolygon(q);
            else
                p.drawPolyline(q);
        }
    }
}

void VxPainter::drawText(QPainter& p, const VxEntity& e, const VxFrame& frame, const QColor& colour) {
    const double px = e.height * frame.scale * vp_->scale;
    // Skips text too small to read or too large to be worth a font.
    if (px < 4 || px > 2000) return;
    const VxBox box = frame.apply(doc_.entityBox(e));
    if (!box.intersects(visible_)) return;
    p.save();
    p.setPen(colour);
    QFont f = p.font();
    f.setPixelSize(static_cast<int>(px));
    p.setFont(f);
    // Moves the origin to the text's anchor, so the rotation below turns about that point.
    p.translate(screen(frame, e.x, e.y));
    const double turn = frame.rotation + (frame.mirrored ? -e.rotation : e.rotation);
    // Qt turns clockwise for positive angles and the drawing counter-clockwise, hence the minus; a
    // mirrored view reverses the sense once more. The letters themselves are not mirrored.
    p.rotate(vp_->mirrored ? turn : -turn);
    p.drawText(QPointF(0, 0), QString::fromStdString(e.text));
    p.restore();
}

void VxPainter::drawOverlay(QPainter& p) {
    const auto& d = doc_.display;
    if (!d.hover.empty()) {
        p.setPen(QPen(qcolour(d.highlightColour), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(screenBox(d.hover.box));
    }
    if (d.originMarker) {
        const QPointF o = screen(0, 0);
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.drawLine(o - QPointF(10, 0), o + QPointF(10, 0));
        p.drawLine(o - QPointF(0, 10), o + QPointF(0, 10));
    }
    // White under XOR inverts what lies below, so a line stays visible on any colour.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    for (const auto& l : d.xorLines) p.drawLine(screen(l.x1, l.y1), screen(l.x2, l.y2));
    for (const auto& [x, y] : d.anchorMarks) {
        const QPointF c = screen(x, y);
        p.drawLine(c - QPointF(6, 6), c + QPointF(6, 6));
        p.drawLine(c - QPointF(6, -6), c + QPointF(6, -6));
    }
    // Back to normal drawing, or the band would be inverted too.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (d.bandActive) {
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The band is already in widget pixels and skips the viewport; it may have been dragged in
        // any direction, so its corners are put in order.
        p.drawRect(QRectF(QPointF(d.bandX0, d.bandY0), QPointF(d.bandX1, d.bandY1)).normalized());
    }
}

}  // namespace vxeditor

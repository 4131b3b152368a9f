#pragma once
// Draws the shown files of a VxDocument into a QPainter through a viewport:
// layer colours and visibility, class and insert-type visibility, colour
// overrides, pin colours, the selected and marked inserts, pad names, the
// highlight, the XOR overlay, the origin marker and the picture. It reads the
// document only and keeps nothing between paints but the loaded picture.

#include <QImage>
#include <QPainter>
#include <QString>
#include <optional>
#include <string>

#include "vxeditor/VxDocument.h"

namespace vxeditor {

class VxPainter {
public:
    explicit VxPainter(const VxDocument& doc) : doc_(doc) {}

    // The whole view: background, files, overlays.
    void paint(QPainter& p, const VxViewport& viewport, bool withOverlay);

private:
    struct Chain {
        std::optional<VxColour> override;  // nearest colour override above
        std::optional<VxColour> forced;    // selected or marked colour of an insert above
        std::optional<VxColour> pin;       // pin-colour entry of the pad above
        int16_t layer = -1;                // nearest layer above
        const std::string* component = nullptr;  // name of the nearest component insert above
        bool componentMirrored = false;
        std::size_t selectionMatch = 0;    // levels of the selection path matched so far
        int depth = 0;
    };

    void drawGeometry(QPainter& p, const VxGeometry& g, const VxFrame& frame, const Chain& chain);
    void drawInsert(QPainter& p, const VxEntity& e, const VxFrame& frame, const Chain& chain);
    void drawGraphic(QPainter& p, const VxEntity& e, const VxFrame& frame, const QColor& colour);
    void drawText(QPainter& p, const VxEntity& e, const VxFrame& frame, const QColor& colour);
    void drawShape(QPainter& p, const VxGeometry& shape, const VxFrame& frame, const QColor& colour);
    void drawOverlay(QPainter& p);
    int16_t firstLayer(const VxGeometry& g, int depth) const;
    QColor colourOf(const VxEntity& e, const VxFrame& frame, const Chain& chain) const;
    QPointF screen(const VxFrame& frame, double x, double y) const;
    QPointF screen(double x, double y) const;
    QRectF screenBox(const VxBox& b) const;

    const VxDocument& doc_;
    const VxViewport* vp_ = nullptr;
    VxBox visible_;
    int32_t selectedFile_ = 0;
    QImage picture_;
    std::string picturePath_;
};

}  // namespace vxeditor

/*
 * Shows a small picture of the shown files by running VxPainter with a viewport of its own, then
 * outlines the main viewport's visible box on top.
 */
#include "vxeditor/qt/VxWorldView.h"

#include <QCloseEvent>
#include <QPainter>

#include "vxeditor/qt/VxPainter.h"

namespace vxeditor {

VxWorldView::VxWorldView(VxControl& control, QWidget* parent) : QWidget(parent, Qt::Tool), control_(control) {
    setWindowTitle("World View");
}

void VxWorldView::place(bool shown) {
    const auto& d = control_.document().display;
    const int w = std::max(40, d.worldRight - d.worldLeft), h = std::max(30, d.worldBottom - d.worldTop);
    setGeometry(d.worldLeft, d.worldTop, w, h);
    // While this is set, closeEvent stays silent, so a change the control asked for is not
    // reported back as a person's.
    closingByMember_ = true;
    setVisible(shown);
    closingByMember_ = false;
    update();
}

void VxWorldView::paintEvent(QPaintEvent*) {
    const VxDocument& doc = control_.document();
    VxViewport vp;
    vp.widthPx = width();
    vp.heightPx = height();
    vp.mirrored = doc.display.viewport.mirrored;
    vp.fit(doc.shownExtents(), 2);
    QPainter p(this);
    VxPainter(doc).paint(p, vp, false);
    const VxBox seen = doc.display.viewport.visibleBox();
    double x0, y0, x1, y1;
    vp.toScreen(seen.xmin, seen.ymin, x0, y0);
    vp.toScreen(seen.xmax, seen.ymax, x1, y1);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    // Screen y runs against drawing y, and mirroring swaps left and right, so the corners can
    // arrive in reversed order; normalized() makes width and height positive.
    p.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized());
}

void VxWorldView::closeEvent(QCloseEvent* e) {
    if (!closingByMember_) control_.viewWorldViewClosedByUser();
    e->accept();
}

}  // namespace vxeditor

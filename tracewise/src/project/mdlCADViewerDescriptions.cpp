/*
 * Each function makes one call on the shared viewer control, which writes straight into the fields
 * of the caller's record, and returns the control's status unchanged. Output values without a
 * field in the record go to locals and are dropped on return. Nothing is kept between calls.
 */
#include "project/mdlCADViewerDescriptions.h"

#include "vxeditor/vxeditorInstance.h"

namespace mdlCADViewer {

int16_t describeBlock(int32_t filePosition, CadBlock& block) {
    int16_t mirrored = 0, reserved = 0, shown = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    return vxeditor::instance().getFile(filePosition, block.strName, block.intFileNumber, mirrored, reserved, shown, x,
                                        y, scale, rotation, block.intType, block.intGeometrynumber);  // 88
}

int16_t describeGeometry(int16_t geometry, CadGeometry& description) {
    // The type is dropped here because CadGeometry carries only the name and the kind.
    int16_t type = 0;
    return vxeditor::instance().getGeometryHeader(geometry, description.strName, type, description.intKind);  // 80
}

int16_t describeEntity(int16_t geometry, int32_t position, CadEntity& entity) {
    int16_t graphicClass = 0;
    return vxeditor::instance().getEntityHeader(geometry, position, entity.intKind, graphicClass,
                                                entity.intLayer);  // 58
}

int16_t describeInsert(int16_t geometry, int32_t position, CadInsert& insert) {
    // The scale is read because the call delivers it, but CadInsert has no field for it.
    float scale = 0;
    return vxeditor::instance().getInsert(geometry, position, insert.intPlacedGeometry, insert.sglX, insert.sglY,
                                          scale, insert.sglRotation, insert.intMirror, insert.intInsertType,
                                          insert.strName);  // 59
}

}  // namespace mdlCADViewer

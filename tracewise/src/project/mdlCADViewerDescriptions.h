#pragma once
// The describing operations of the viewer control as the CAD import reads
// them, each filling only the values the import uses: a block (88), a geometry
// (80), an entity header (58) and an insert (59). They call the control the
// graphic panel hosts and return its status; on a failure the record holds
// zeros and empty texts. Entities are found by their data position alone.

#include <cstdint>
#include <string>

namespace mdlCADViewer {

struct CadBlock {
    std::string strName;
    int16_t intFileNumber = 0;
    int16_t intType = 0;  // block type: the type of the block's geometry
    int16_t intGeometrynumber = 0;
};

struct CadGeometry {
    std::string strName;
    int16_t intKind = 0;  // 0 plain, 1 aperture, 2 tool
};

struct CadEntity {
    int16_t intKind = 0;  // 1 insert, 2 graphic, 3 text
    int16_t intLayer = 0;  // -1 none
};

struct CadInsert {
    int16_t intPlacedGeometry = 0;
    float sglX = 0;
    float sglY = 0;
    float sglRotation = 0;  // degrees
    int16_t intMirror = 0;  // bit 0 set: bottom side
    int16_t intInsertType = 0;
    std::string strName;
};

int16_t describeBlock(int32_t filePosition, CadBlock& block);
int16_t describeGeometry(int16_t geometry, CadGeometry& description);
int16_t describeEntity(int16_t geometry, int32_t position, CadEntity& entity);
int16_t describeInsert(int16_t geometry, int32_t position, CadInsert& insert);

}  // namespace mdlCADViewer

#pragma once
// The codes of the CAD data in the viewer control as the CAD import reads
// them: results of the operations, block (geometry) types and kinds, entity
// kinds, insert types, graphic classes, page units and code-list kinds.

#include <cstdint>

namespace mdlCADViewer {

// Results: 0 success, below 0 failure.
inline constexpr int16_t kSuccess = 0;
inline constexpr int16_t kDeletedItem = -7;
inline constexpr int16_t kNoSuchItem = -8;
inline constexpr int16_t kNone = -9;
inline constexpr bool failed(int16_t status) { return status < 0; }

// Block and geometry types.
inline constexpr int16_t kTypeBoard = 1;
inline constexpr int16_t kTypePadStack = 4;
inline constexpr int16_t kTypeLandPattern = 5;
inline constexpr int16_t kTypePanel = 8;

// Geometry kinds.
inline constexpr int16_t kKindPlain = 0;
inline constexpr int16_t kKindAperture = 1;
inline constexpr int16_t kKindTool = 2;

// Entity kinds.
inline constexpr int16_t kEntityInsert = 1;
inline constexpr int16_t kEntityGraphic = 2;
inline constexpr int16_t kEntityText = 3;

// Insert types.
inline constexpr int16_t kInsertVia = 1;
inline constexpr int16_t kInsertPin = 2;
inline constexpr int16_t kInsertComponent = 3;
inline constexpr int16_t kInsertBoard = 6;
inline constexpr int16_t kInsertFiducial = 7;

// Graphic classes; the program's own drawings carry the class word 2^24.
inline constexpr int16_t kClassEtch = 6;
inline constexpr int16_t kClassBoardOutline = 16;
inline constexpr int16_t kClassPanelOutline = 18;
inline constexpr int32_t kClassOwnDrawing = 16777216;

// Page units: the three of the program, and two a file may bring.
inline constexpr int16_t kUnitInch = 0;
inline constexpr int16_t kUnitMil = 1;
inline constexpr int16_t kUnitMillimetre = 2;
inline constexpr int16_t kUnitInch1016 = 3;       // 1/1016 inch
inline constexpr int16_t kUnitTenNanometres = 4;

// Code lists of operation 90.
inline constexpr int16_t kCodeListGraphicClasses = 2;
inline constexpr int16_t kCodeListInsertTypes = 3;

}  // namespace mdlCADViewer

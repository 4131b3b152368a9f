#pragma once
// The 304-byte header of "RPTCAD.RTF": the program identity, the item form
// (long or short), whether a pin name table is present, and where the
// component and pin items and the three name tables (package, component,
// pin: an offset table and a names base each) lie. Positions are byte
// offsets from the start of the file.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) ReportCadHeader {
    uint8_t unused0[8];
    int32_t identity1;
    int32_t identity2;
    int32_t identity3;
    uint8_t unused20[4];
    uint8_t longItems;        // non-zero: TComponentItem and TPinItem, else the short forms
    uint8_t pinNamesPresent;  // non-zero: the file holds a pin name table
    uint8_t unused26[178];
    int32_t componentCount;
    uint8_t unused208[4];
    int32_t pinCount;
    uint8_t unused216[4];
    int32_t componentItemsPosition;
    int32_t pinItemsPosition;
    uint8_t unused228[28];
    int32_t packageNameCount;
    int32_t packageOffsetsPosition;
    int32_t packageNamesBase;
    int32_t componentNameCount;
    int32_t componentOffsetsPosition;
    int32_t componentNamesBase;
    int32_t pinNameCount;
    int32_t pinOffsetsPosition;
    int32_t pinNamesBase;
    uint8_t unused292[12];
};

static_assert(sizeof(ReportCadHeader) == 304);
static_assert(offsetof(ReportCadHeader, unused0) == 0);
static_assert(offsetof(ReportCadHeader, identity1) == 8);
static_assert(offsetof(ReportCadHeader, identity2) == 12);
static_assert(offsetof(ReportCadHeader, identity3) == 16);
static_assert(offsetof(ReportCadHeader, unused20) == 20);
static_assert(offsetof(ReportCadHeader, longItems) == 24);
static_assert(offsetof(ReportCadHeader, pinNamesPresent) == 25);
static_assert(offsetof(ReportCadHeader, unused26) == 26);
static_assert(offsetof(ReportCadHeader, componentCount) == 204);
static_assert(offsetof(ReportCadHeader, unused208) == 208);
static_assert(offsetof(ReportCadHeader, pinCount) == 212);
static_assert(offsetof(ReportCadHeader, unused216) == 216);
static_assert(offsetof(ReportCadHeader, componentItemsPosition) == 220);
static_assert(offsetof(ReportCadHeader, pinItemsPosition) == 224);
static_assert(offsetof(ReportCadHeader, unused228) == 228);
static_assert(offsetof(ReportCadHeader, packageNameCount) == 256);
static_assert(offsetof(ReportCadHeader, packageOffsetsPosition) == 260);
static_assert(offsetof(ReportCadHeader, packageNamesBase) == 264);
static_assert(offsetof(ReportCadHeader, componentNameCount) == 268);
static_assert(offsetof(ReportCadHeader, componentOffsetsPosition) == 272);
static_assert(offsetof(ReportCadHeader, componentNamesBase) == 276);
static_assert(offsetof(ReportCadHeader, pinNameCount) == 280);
static_assert(offsetof(ReportCadHeader, pinOffsetsPosition) == 284);
static_assert(offsetof(ReportCadHeader, pinNamesBase) == 288);
static_assert(offsetof(ReportCadHeader, unused292) == 292);

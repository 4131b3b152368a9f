/*
 * Fixes the byte layout of the file header, so the struct's memory matches the file's bytes on a
 * little-endian machine. The asserts after it stop the build when a field moves or the size
 * changes.
 */
#pragma once
// The file header of a results file (.RES, 698 bytes at position 0,
// little-endian). Texts are length-prefixed: one length byte, the
// characters, zero bytes to the field's width.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/TDateTime.h"

// Without packing, ResultSectionOffset would move from 558 to 560 to be 4-byte aligned, and the
// fields after it would shift as well. Some 32-bit fields are therefore misaligned, so copy their
// values instead of taking pointers to them.
struct __attribute__((packed)) TTestResultHeader {
    char Magic[8];  // "TRFILE  "
    uint16_t reserved8;
    // The length byte and 78 characters leave one zero byte of the 80. A two-character name is
    // stored as 2, its characters and 77 zeros.
    uint8_t BoardName[80];  // at most 78 characters
    uint16_t BoardNumber;
    uint8_t ProgramName[80];
    uint8_t PanelName[80];
    uint8_t ProgramNameCopy[80];  // ProgramName, or zeros when the consolidation word is not 0
    uint8_t OperatorId[80];
    uint8_t MachineId[80];
    TDateTime TestStartTime;
    TDateTime TestEndTime;
    uint32_t MachineStatusFlags;
    // Has no length byte, unlike the texts above: 12 characters still leave 4 zero bytes to mark
    // the end.
    char ReportCadCopyName[16];  // at most 12 characters, zero-filled
    uint32_t reserved536;
    int32_t ReportCadProgramId[3];
    uint32_t reserved552;
    uint16_t NumResultSections;
    uint32_t ResultSectionOffset;
    uint8_t reserved562[60];
    uint32_t FamilyOccurenceOffset;
    uint32_t AlgorithmOccurenceOffset;
    uint32_t CharacteristicOccurenceOffset;
    uint32_t VozVersionOffset;
    uint32_t AlignmentTimeMs;
    uint32_t SurfaceMapTimeMs;
    uint8_t reserved646[52];
};

// The last reserved field ends the header at 646 + 52 = 698, exactly where the result section
// header begins.
static_assert(sizeof(TTestResultHeader) == 698);
// Swapping two of the 80-byte texts would leave the size at 698, so the offsets are checked field
// by field.
static_assert(offsetof(TTestResultHeader, reserved8) == 8);
static_assert(offsetof(TTestResultHeader, BoardName) == 10);
static_assert(offsetof(TTestResultHeader, BoardNumber) == 90);
static_assert(offsetof(TTestResultHeader, ProgramName) == 92);
static_assert(offsetof(TTestResultHeader, PanelName) == 172);
static_assert(offsetof(TTestResultHeader, ProgramNameCopy) == 252);
static_assert(offsetof(TTestResultHeader, OperatorId) == 332);
static_assert(offsetof(TTestResultHeader, MachineId) == 412);
static_assert(offsetof(TTestResultHeader, TestStartTime) == 492);
static_assert(offsetof(TTestResultHeader, TestEndTime) == 504);
static_assert(offsetof(TTestResultHeader, MachineStatusFlags) == 516);
static_assert(offsetof(TTestResultHeader, ReportCadCopyName) == 520);
static_assert(offsetof(TTestResultHeader, reserved536) == 536);
static_assert(offsetof(TTestResultHeader, ReportCadProgramId) == 540);
static_assert(offsetof(TTestResultHeader, reserved552) == 552);
static_assert(offsetof(TTestResultHeader, NumResultSections) == 556);
static_assert(offsetof(TTestResultHeader, ResultSectionOffset) == 558);
static_assert(offsetof(TTestResultHeader, reserved562) == 562);
static_assert(offsetof(TTestResultHeader, FamilyOccurenceOffset) == 622);
static_assert(offsetof(TTestResultHeader, AlgorithmOccurenceOffset) == 626);
static_assert(offsetof(TTestResultHeader, CharacteristicOccurenceOffset) == 630);
static_assert(offsetof(TTestResultHeader, VozVersionOffset) == 634);
static_assert(offsetof(TTestResultHeader, AlignmentTimeMs) == 638);
static_assert(offsetof(TTestResultHeader, SurfaceMapTimeMs) == 642);
static_assert(offsetof(TTestResultHeader, reserved646) == 646);

#pragma once
// The engine's description of its loaded families, written into the VOZ
// folder for programs outside the engine: the result format files, the family
// and algorithm names, the versions and the threshold descriptions. Every file
// is written whole through a temporary and a rename; text lines end in CR LF.

#include <cstdint>
#include <string>
#include <string_view>

struct t_AlgFamTbl;
struct t_AlgFamHeader;

namespace descfiles {

constexpr std::size_t headerSize = 178;

// `width` characters of `fill` with the text copied in at (width - length) / 2.
std::string centerInLine(std::string_view text, int32_t width, char fill);
// The first index from 1 to 127 whose 32-character entry equals the name
// without case, or 0.
int32_t findTableName(const char (*table)[32], std::string_view name);

// FAMALGNM.DAT; 1 when a naming problem was printed.
int32_t writeFamilyAlgorithmNames(const t_AlgFamTbl* table);
// ALGO_VER.DAT.
void writeAlgorithmVersions(const t_AlgFamTbl* table);
// DFLT_THR.DAT and SystemDefaults.thresholds.
void writeDefaultThresholds(const t_AlgFamTbl* table);
// machineThresholds.cfg.
void writeMachineThresholds(const t_AlgFamTbl* table);

// The VOZ root followed by DRESFMT.DAT (flag not 0) or RESFMT.DAT.
std::string resultFormatFileName(int32_t flag);
void initResultFormatHeader(unsigned char* header);
void sealResultFormatFile(const std::string& path);

// The loaded family of a slot, or null (also for a header without algorithm slots).
const t_AlgFamHeader* loadedFamily(const t_AlgFamTbl* table, uint32_t slot);
// The slots the writers look at: 1 to slot count - 1, within the table.
uint32_t slotLimit(const t_AlgFamTbl* table);
uint32_t algorithmLimit(const t_AlgFamHeader* header);
// A text as held by a field of `size` bytes (at most size - 1 characters).
std::string fieldText(const char* text, std::size_t size);
// Writes the text file whole; a failure is reported as a critical error.
void writeTextFile(const std::string& enginePath, const std::string& content);
// Reports a description file that could not be written as a critical error and counts it.
void reportWriteFailure(const std::string& text);
// The description files not written since the engine was loaded: a dump is whole when it stays the same.
int32_t writeFailures();

}  // namespace descfiles

extern "C" void WriteFormatFile(const t_AlgFamTbl* table, int32_t flag);

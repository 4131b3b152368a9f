#pragma once
// Writes a board as the runtime folder of its panel below a host
// environment's roots (RuntimeFolderWriter of vexar_runtimefiles), the way
// the NDF compiler leaves it for the engine's LoadBoardCAD: the board is
// board `number` of the panel (any boards before it are copies under their
// own names), with a thresholds file of the given lines.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtimefiles/RuntimeFolderWriter.h"

namespace vexarhost {

class HostEnvironment;

RuntimeFolderWriter runtimeFolderWriter(const HostEnvironment& env);

// The board number of a compiled instance: the position (from 1) of the
// record of the panel's BOARD.RTF below `rtfRoot` that names `key`; 0 when
// no record does or the file cannot be read.
int32_t compiledBoardNumber(const std::filesystem::path& rtfRoot, const std::string& panel, const std::string& key);
void writeRuntimeFolder(const HostEnvironment& env, const RuntimeBoard& board, const std::string& panel,
                        const std::string& boardName, int32_t number, const std::vector<std::string>& thresholds);

}  // namespace vexarhost

#pragma once
// The result format files of the engine data folder as a host without the
// engine's description dump finds them: RESFMT.DAT and DRESFMT.DAT of no
// family (the 178-byte header alone, sealed). The results writer copies one
// of them into every results file.

#include <filesystem>
#include <string>

namespace vexarhost {

std::string emptyResultFormatFile();
// Writes both files into the folder unless they are there.
void writeEmptyResultFormatFiles(const std::filesystem::path& vozFolder);

}  // namespace vexarhost

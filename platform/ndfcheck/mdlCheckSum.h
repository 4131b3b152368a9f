#pragma once
// The ".CHECKSUM: " trailer of the panel program's text files. While a file is
// written line by line, printLine collects the Windows-1252 bytes of every line
// that counts (not empty, not holding ".CHECKSUM"); printChecksumLine ends the
// file with an empty line and ".CHECKSUM: " followed by the checksum text of
// those bytes, run over them as they are gathered. One running checksum serves the
// one file being written at a time: each writer calls resetChecksum before its
// first line.

#include <string>
#include <string_view>

class NdfOutputFile;

namespace mdlCheckSum {

void resetChecksum();
// Adds the line's Windows-1252 bytes; nothing for an empty line or one holding
// ".CHECKSUM" (letter case counts). Error 5 for a character with no code there.
void addLineToChecksum(std::string_view line);
// addLineToChecksum, then the line and CR LF into the file; errors name the file and the line.
void printLine(NdfOutputFile& file, std::string_view line);
// An empty line, then ".CHECKSUM: " and computeChecksum(); the running checksum is kept.
void printChecksumLine(NdfOutputFile& file);
// The checksum text of the bytes collected since the last reset.
std::string computeChecksum();

// True when a line (UTF-8 or Windows-1252 bytes) is left out of the checksum.
bool isLeftOutOfChecksum(std::string_view line);
// The checksum text of any bytes, through the checksum control; error 51 when the control refuses them.
std::string checksumOfBytes(std::string_view bytes);

}  // namespace mdlCheckSum

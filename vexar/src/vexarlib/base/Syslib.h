#pragma once
// The SYSLIB file routines: plain file operations that leave their failure in
// the engine's last-error record (module "SYSLIB", the message number as the
// code) instead of returning a text. Paths are in the engine's form and are
// opened through enginepaths.

#include <cstddef>
#include <memory>

#include "vexarlib/base/SyslibDirEntry.h"
#include "vexarlib/base/SyslibFile.h"

struct SyslibFind;

namespace syslib {
inline constexpr std::size_t maxPath = 256;
}

// Formats message `message` (table in Syslib.cpp) with the arguments and stores it.
void syslibError(int message, int systemError, ...);
void* syslibAlloc(int size);
SyslibFile* syslibOpen(const char* path, const char* mode);
// The length when the whole block was read, 0 when it was not, -1 on a file error.
int syslibRead(SyslibFile* file, void* buffer, int length);
int syslibClose(SyslibFile* file);
// A search by wildcard pattern ("*", "?") over one directory; null when nothing matches.
SyslibFind* syslibFindFirst(const char* pattern, SyslibDirEntry* entry);
int syslibFindNext(SyslibFind* search, SyslibDirEntry* entry);
void syslibFindClose(SyslibFind* search);
int syslibFindNewest(const char* pattern, SyslibDirEntry* entry);
int syslibCopyFile(const char* source, const char* target);

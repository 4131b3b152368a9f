#pragma once
// An open file of the SYSLIB routines: the runtime library's handle and the
// path it was opened with.

#include <cstdio>
#include <string>

struct SyslibFile {
    std::FILE* file = nullptr;
    std::string path;
};

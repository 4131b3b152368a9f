#pragma once
// What the NDF code takes from the application core, in one place: the release
// root, the debug flag, the short folder names, the whole-mil conversion and the
// program's version. The application core is not in the tree yet; until it is,
// these read the environment and the shared libraries directly, and each
// forwards to the core's routine once that is built.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace NdfAppServices {

// The release root: the environment variable RELROOT (empty when unset).
std::filesystem::path releaseRoot();

// The debug flag: while it is set the writers install no error trap. Off unless set here.
bool debugMode();
void setDebugMode(bool on);

// The short folder name of at most `length` characters that MakeHashName gives for the name.
std::string getHashName(std::string_view name, int16_t length);

// A value in whole mils: units 0 (inches) times 1000, 1 (mils) unchanged,
// 2 (millimetres) divided by 25.4 and times 1000, rounded halves to even into
// the 16-bit range (error 6 beyond it); any other units code gives 0.
double unitsToMilsInteger(double value, int16_t unitsCode);

struct ProgramVersion {
    int32_t major = 0, minor = 0, revision = 0;
};
// The running program's version.
ProgramVersion programVersion();

}  // namespace NdfAppServices

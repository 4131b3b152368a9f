#include "ndf/NdfAppServices.h"

#include <cstdlib>

#include "compat/Numbers.h"
#include "hashnamer/hashnamer.h"

namespace NdfAppServices {
namespace {

bool g_debugMode = false;

}  // namespace

std::filesystem::path releaseRoot() {
    const char* root = std::getenv("RELROOT");
    return root ? std::filesystem::path(root) : std::filesystem::path();
}

bool debugMode() { return g_debugMode; }
void setDebugMode(bool on) { g_debugMode = on; }

std::string getHashName(std::string_view name, int16_t length) {
    std::string hash = hashnamer::hashName(name);
    if (length < 0) length = 0;
    if (hash.size() > static_cast<size_t>(length)) hash.resize(static_cast<size_t>(length));
    return hash;
}

double unitsToMilsInteger(double value, int16_t unitsCode) {
    switch (unitsCode) {
        case 0: return compat::toInt16(value * 1000.0);
        case 1: return compat::toInt16(value);
        case 2: return compat::toInt16(value / 25.4 * 1000.0);
        default: return 0.0;
    }
}

ProgramVersion programVersion() { return ProgramVersion{1, 0, 0}; }

}  // namespace NdfAppServices

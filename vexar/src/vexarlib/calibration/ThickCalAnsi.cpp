/*
 * Puts plain C functions over the calibration class and moves calibrations to and from disk. The
 * calls on an existing calibration accept a null pointer, and the two lookups then answer 0.
 * Writing goes through a memory buffer and an atomic file writer; reading resolves the path, opens
 * the file and leaves it to the stream operator to recognise the form.
 */
#include "vexarlib/calibration/ThickCalAnsi.h"

#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include "compat/TextFile.h"
#include "sysframe/CxObjAPI.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/calibration/ThickCal.h"

extern "C" {

void initThickCalAnsiInterface(int32_t flag) {
    if (flag) CxObjAPI::Init("");
}

void terminateThickCalAnsiInterface(int32_t flag) {
    if (flag) CxObjAPI::Deinit();
}

// Error texts of the constructor also end as null here, whereas the two functions below that start
// from measurements let theirs through.
ThickCal* newThickCalFromTable(const float* const rows[256]) {
    if (!rows) return nullptr;
    try {
        return new ThickCal(rows);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const char*) {
        return nullptr;
    }
}

ThickCal* newThickCalFromCalData(uint32_t n, const float* thicknesses, uint32_t m, const float* backgrounds,
                                 const float* deltas, const float* sigmas, const uint32_t* thicknessIndexes) {
    return new ThickCal(n, thicknesses, m, backgrounds, deltas, sigmas, thicknessIndexes);
}

ThickCal* newFGOnlyThickCal(uint32_t n, const float* thicknesses, const float* foregrounds, const float* sigmas,
                            const uint32_t* thicknessIndexes) {
    return new ThickCal(n, thicknesses, foregrounds, sigmas, thicknessIndexes);
}

void deleteThickCal(ThickCal* cal) { delete cal; }

float thickness(const ThickCal* cal, float background, float delta) {
    return cal ? cal->thickness(background, delta) : 0.0f;
}

float deltaGray(const ThickCal* cal, float background, float t) { return cal ? cal->deltaGray(background, t) : 0.0f; }

int32_t setBinaryIOMode(ThickCal* cal, int32_t mode) { return cal ? cal->setBinaryIOMode(mode) : 0; }

int32_t writeThickFile(const ThickCal* cal, const char* path) {
    if (!cal || !path || !*path) return 0;
    // Written whole beside the old file and renamed over it: a failed write keeps the old calibration.
    std::unique_ptr<compat::AtomicFileWriter> out;
    // Only a writer that cannot be made gives 0; a failed write or commit further down is thrown
    // as a text.
    try {
        out = std::make_unique<compat::AtomicFileWriter>(enginepaths::newFilePath(path));
    } catch (const std::exception&) {
        return 0;
    }
    std::ostringstream bytes(std::ios::binary);
    bytes << *cal;
    try {
        out->writeBytes(bytes.str());
        out->commit();
    } catch (const std::exception&) {
        throw "Error writing file";
    }
    return 1;
}

ThickCal* readThickFile(ThickCal* cal, const char* path) {
    if (!path || !*path) return nullptr;
    const std::filesystem::path file = enginepaths::resolveExisting(path);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    // The stream operator empties the given calibration before it reads, so a read error leaves it
    // without its old table.
    if (cal) {
        in >> *cal;
        return cal;
    }
    // Held by a unique_ptr so that a read error frees it; on success the caller owns it and ends
    // it with deleteThickCal.
    auto made = std::make_unique<ThickCal>();
    in >> *made;
    return made.release();
}

void plotGraphs(ThickCal* cal) {
    if (cal) cal->plotGraphs();
}

}  // extern "C"

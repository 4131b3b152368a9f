/*
 * Looks a path up in the map and reads the file only on a miss, adding the calibration after the
 * read has succeeded; the map keeps ownership of what it returns.
 */
#include "vexarlib/calibration/ThickCalDict.h"

#include "vexarlib/calibration/ThickCal.h"
#include "vexarlib/calibration/ThickCalAnsi.h"

ThickCalDict::ThickCalDict() = default;

ThickCalDict::~ThickCalDict() = default;

ThickCal* ThickCalDict::findOrCreate(const char* path) {
    if (!path || !*path) return nullptr;
    if (auto it = calibrations_.find(path); it != calibrations_.end()) return it->second.get();
    auto cal = std::make_unique<ThickCal>();
    if (!readThickFile(cal.get(), path)) return nullptr;
    ThickCal* found = cal.get();
    calibrations_.emplace(path, std::move(cal));
    return found;
}

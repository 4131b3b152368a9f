/*
 * Reads the two calibration angles line by line and keeps them under a mutex for the getters. Each
 * angle is checked for unreadable text and then for its range, and warnings are printed once the
 * lock is released.
 */
#include "vexarlib/dispatch/RailAdjust.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"

namespace {
const char* const runMeasurements =
    "Assuming 0 degrees.\nRun 'Rail and Stage Measurements' from the K7R service menu.";
}

RailAdjust& RailAdjust::instance() {
    static RailAdjust r;
    return r;
}

void RailAdjust::readRailAdjust() {
    const std::string path = getRailAdjFile();
    std::vector<std::string> lines;
    const bool found = enginepaths::readLines(path, 79, lines);
    std::unique_lock<std::mutex> lock(mutex_);
    path_ = path;
    if (!found) {
        camera_ = rail_ = 0.0;
        // Released before printing, so that getters in other threads don't wait for the text
        // output.
        lock.unlock();
        // QKM set to exactly TRUE silences the missing-file warning only; the corrupt-data warning
        // below is still printed.
        const char* qkm = std::getenv("QKM");
        if (!qkm || std::string(qkm) != "TRUE")
            AlgPrintf("%s\n", (std::string("Warning: Camera and rail calibration data not found.  ") + runMeasurements).c_str());
        return;
    }
    struct Key {
        const char* text;
        double* angle;
    } keys[] = {{"@Fixed_Rail_Angle_Degrees", &rail_}, {"@X-ray_Camera_Angle_Degrees", &camera_}};
    bool corrupt = false;
    for (const std::string& line : lines) {
        for (const Key& k : keys) {
            std::size_t at = line.find(k.text);
            if (at == std::string::npos) continue;
            *k.angle = std::atof(line.c_str() + at + std::string(k.text).size());
            // atof returns 0 for a true zero and for text it can't parse. A value of "abc"
            // therefore counts as corrupt, while a line containing "0 degrees" is accepted as
            // zero.
            if (*k.angle == 0.0 && line.find("0 degrees") == std::string::npos) {
                corrupt = true;
                break;
            }
        }
        if (corrupt) break;
    }
    // Runs for corrupt data as well. An angle of exactly 1.0 is kept; 1.2 or -1.2 becomes 0.
    if (std::fabs(rail_) > 1.0) rail_ = 0.0;
    if (std::fabs(camera_) > 1.0) camera_ = 0.0;
    lock.unlock();
    if (corrupt)
        AlgPrintf("%s\n", (std::string("Warning: Camera and rail calibration data is corrupt.  ") + runMeasurements).c_str());
}

double RailAdjust::CameraAngle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return camera_;
}

double RailAdjust::RailAngle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rail_;
}

std::string RailAdjust::path() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

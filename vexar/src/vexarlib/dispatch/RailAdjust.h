#pragma once
// The machine's fixed rail angle and X-ray camera angle in degrees, from the
// calibration file "RAILADJ.DAT" (lines "@Fixed_Rail_Angle_Degrees <n>" and
// "@X-ray_Camera_Angle_Degrees <n>"). One object per process, read at the
// start of every inspection; warnings go to the algorithm text output.

#include <mutex>
#include <string>

class RailAdjust {
public:
    static RailAdjust& instance();

    void readRailAdjust();
    double CameraAngle() const;
    double RailAngle() const;
    std::string path() const;

private:
    mutable std::mutex mutex_;
    double camera_ = 0.0;
    double rail_ = 0.0;
    std::string path_;
};

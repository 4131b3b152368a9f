#pragma once
// The cache of solder thickness calibrations, by the path of their file: each
// file is read once and its calibration kept for as long as the board data
// live. The calibration objects themselves are not built yet: findOrCreate
// finds none, so a board in calibration-object mode does not load.

class ThickCal;

class ThickCalDict {
public:
    ThickCalDict() = default;
    ~ThickCalDict() = default;
    ThickCalDict(const ThickCalDict&) = delete;
    ThickCalDict& operator=(const ThickCalDict&) = delete;

    // The calibration read from the file named by the path, or null.
    ThickCal* findOrCreate(const char* path);
};

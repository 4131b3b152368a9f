#pragma once
// The plain C interface of the solder thickness calibrations (ThickCal) and
// their files, for the image primitives and for calibration programs. A
// calibration is handed out as a pointer that the caller gives back. Errors
// of construction, reading and writing are thrown as texts (const char*) and
// pass through unchanged.

#include <cstdint>

class ThickCal;

extern "C" {

// flag not 0: starts (init) or ends (terminate) the framework object
// environment of the process, needed for plot windows outside the engine's host.
void initThickCalAnsiInterface(int32_t flag);
void terminateThickCalAnsiInterface(int32_t flag);

// Null when no memory is left.
ThickCal* newThickCalFromTable(const float* const rows[256]);
ThickCal* newThickCalFromCalData(uint32_t n, const float* thicknesses, uint32_t m, const float* backgrounds,
                                 const float* deltas, const float* sigmas, const uint32_t* thicknessIndexes);
ThickCal* newFGOnlyThickCal(uint32_t n, const float* thicknesses, const float* foregrounds, const float* sigmas,
                            const uint32_t* thicknessIndexes);
void deleteThickCal(ThickCal* cal);

float thickness(const ThickCal* cal, float background, float delta);
float deltaGray(const ThickCal* cal, float background, float thickness);
int32_t setBinaryIOMode(ThickCal* cal, int32_t mode);

// 1 when the file was opened (the calibration written in its current form), 0 when not.
int32_t writeThickFile(const ThickCal* cal, const char* path);
// Reads into `cal`, or into a new calibration when it is null; null when the
// file does not open (the given calibration untouched).
ThickCal* readThickFile(ThickCal* cal, const char* path);
void plotGraphs(ThickCal* cal);

}  // extern "C"

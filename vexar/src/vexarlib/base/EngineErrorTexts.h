#pragma once
// Texts of the engine's error codes and of the algorithm dispatcher's results.

#include <cstdint>

// "IASERR_NO_CAD" (1) to "IASERR_THRESHOLD_TAG_TOO_LONG" (19); "IASERR Not found" otherwise.
const char* vozErrorName(int32_t code);
// The text of a ProcessADMsg result; "Alg Dipatcher message not found" otherwise.
const char* algDispatcherResultText(int32_t code);

#pragma once
// The text resdump prints of a decoded results file: everything (fullText),
// or a few lines on the board test (summaryText). Both end with the first
// inconsistency and its offset when the file has one.

#include <string>

#include "ResFileContents.h"

namespace resdump {

std::string fullText(const ResFileContents& contents);
std::string summaryText(const ResFileContents& contents);

}  // namespace resdump

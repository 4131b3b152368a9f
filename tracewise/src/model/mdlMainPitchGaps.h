#pragma once
// The pitch-gap rule of the field-of-view groups: the To of a group in use and
// the From of the next one must lie exactly one step of their written precision
// apart (16 and 16.1, 22 and 23). Bounds are number texts in the regional form;
// the precision of a text is its count of digits after the decimal symbol and
// its step 10 to the minus that count. Rounding goes to the nearest value,
// halves to even.

#include <cstdint>
#include <string_view>

namespace mdlMain {

// The step of the text (0.001 for 16.125, 1 for 22 or a text ending with the
// decimal symbol), also returned through `step`, and its decimals.
double getDecimalStep(std::string_view text, double& step, int32_t& decimals);

// True when the lower group's upper bound and the upper group's lower bound are
// not one step apart (a gap or an overlap), at the precision of the longer text
// (the second when both are as long), compared in single precision. Equal texts
// never have a gap. A text that is no number raises error 13.
bool hasPitchGap(std::string_view upperOfLower, std::string_view lowerOfUpper);

// New bounds around the midpoint at the precision of the longer text (the first
// when both are as long): the lower group ends at the midpoint, the upper one
// starts one step above it.
void splitPitchGap(std::string_view upperOfLower, std::string_view lowerOfUpper, double& newUpperOfLower,
                   double& newLowerOfUpper, double& step);
void splitPitchGapSingle(std::string_view upperOfLower, std::string_view lowerOfUpper, float& newUpperOfLower,
                         float& newLowerOfUpper, float& step);

// Closes the gaps between groups 1, 2 and 3 of the project's rule set in place,
// both bounds first padded to four decimals; the last group in use gets the To
// "Max". Expects three groups whose compared bounds are numbers; anything else
// raises.
void closeFovPitchGaps();

}  // namespace mdlMain

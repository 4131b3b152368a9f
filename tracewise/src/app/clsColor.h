#pragma once
// One named colour of a colour table ("Do Next", "Pad Top"). The colour number
// has the layout of a Windows colour reference: red + 256 * green + 65536 * blue.

#include <cstdint>
#include <string>

class clsColor {
public:
    // Name of the colour; also its key in its table.
    std::string strProperty;

    // Sets the parts as given (each in the 16-bit range) and the number from them,
    // without deriving the parts again. Error 6 when a part or the number is out of range.
    void setColors(int32_t intRed, int32_t intGreen, int32_t intBlue);

    int32_t lngHexColor() const { return lngHexColor_; }
    // Stores the number and derives the parts: for 0 to 2^24 - 1 the three low
    // bytes; for a larger or negative number red is its lowest byte, green and blue 0.
    void lngHexColor(int32_t value);

    int32_t intRed() const { return intRed_; }
    int32_t intGreen() const { return intGreen_; }
    int32_t intBlue() const { return intBlue_; }

private:
    int32_t lngHexColor_ = 0;
    int32_t intRed_ = 0;
    int32_t intGreen_ = 0;
    int32_t intBlue_ = 0;
};

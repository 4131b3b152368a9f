/*
 * Answers whether a value or name can go into the project file, using the file's own number
 * conversions and the family library rather than separate copies of their rules.
 */
#include "projectfile/ProjectFileBounds.h"

#include <cfloat>
#include <string>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/AlgorithmFamilyLibrary.h"
#include "projectfile/mdlXMLValues.h"

namespace projectFileBounds {

double largestAngle() {
    // As earlier saves wrote it, to 15 digits (a little beyond the largest
    // Single): their files keep reading.
    static const double largest = mdlXMLValues::readDecimal(compat::generalNumberText(static_cast<double>(FLT_MAX)));
    // Worked out on the first call and then kept: FLT_MAX, about 3.4028234663852886E+38, becomes
    // 3.40282346638529E+38.
    return largest;
}

bool readsBack(double value) {
    try {
        std::string text;
        mdlXMLValues::appendDecimal(text, value);
        mdlXMLValues::readDecimal(text);
        // The number read is not compared with the original; only a conversion error gives false.
        return true;
    } catch (const compat::Error&) {
        return false;
    }
}

bool isPinShape(std::string_view text) {
    for (const char* known : {"Rectangle", "Round", "Square", "Circle", "Oblong"})
        if (compat::equalsIgnoreCase(text, known)) return true;
    return false;
}

bool isProgramFamily(std::string_view text) {
    if (text.empty() || AlgorithmFamilyLibrary().getMaxSlices(text)) return true;
    for (const char* named : {"NO PACKAGE", "NO TEST", "NO LOAD"})
        if (compat::equalsIgnoreCase(text, named)) return true;
    return false;
}

}  // namespace projectFileBounds

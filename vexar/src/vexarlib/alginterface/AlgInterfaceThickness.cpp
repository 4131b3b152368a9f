/*
 * Converts a gray difference over a base gray into a solder thickness in mils, and back. Both
 * directions read the calibration source from the joint context: a gain record takes precedence,
 * otherwise the legacy table is used. A missing table produces a warning and a result of 0. The
 * context itself is dereferenced unchecked and must not be null.
 */
#include <cstdio>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/calibration/LegacyThicknessTable.h"
#include "vexarlib/calibration/SolderCalInfo.h"
#include "vexarlib/calibration/ThickCalAnsi.h"

namespace {

const SolderCalInfo* solderSource(const JointContext* c) { return static_cast<const SolderCalInfo*>(c->solderSource); }

// The legacy table's thickness, called here without going through the
// exported entry, as profiles convert every bin.
float legacyThickness(const float* table, float grayBase, float deltaGray) {
    if (!table) {
        SYS_WarningError("Error - invalid solder thickness table pointer\n");
        return 0.0f;
    }
    return legacytable::thicknessOfFactor(table, legacytable::grayFactor(table, grayBase), deltaGray);
}

// Kept out of line, so that a conversion in range sets up no text buffer.
[[gnu::noinline, gnu::cold]] void warnGrayBase(const JointContext* c, float grayBase) {
    // Even the largest float prints in under 50 characters with %f, so 96 bytes hold the whole
    // message.
    char text[96];
    std::snprintf(text, sizeof text, "Graybase out of range = %f\n", static_cast<double>(grayBase));
    AlgWarning(c, text);
}

}  // namespace

extern "C" {

float legacySolderThicknessMils(const float* table, float grayBase, float deltaGray) {
    return legacyThickness(table, grayBase, deltaGray);
}

float legacyDeltaGrayMils(const float* table, float grayBase, float thicknessMils) {
    if (!table) {
        SYS_WarningError("Error - invalid solder thickness table pointer");
        return 0.0f;
    }
    return legacytable::deltaGrayOfFactor(table, legacytable::grayFactor(table, grayBase), thicknessMils);
}

float SolderThicknessMils(const JointContext* c, float grayBase, float deltaGray) {
    const SolderCalInfo* source = solderSource(c);
    if (const SolderGainRecord* cal = source ? source->gain : nullptr) {
        // A gain of 0 means the grays are used unscaled, which also keeps the inverse below from
        // dividing by zero.
        if (cal->gain != 0.0f) {
            grayBase = grayBase * cal->gain + cal->offset;
            // The offset cancels out of a difference, so only the gain applies: with gain 2 and
            // offset 10, base 100 becomes 210 and difference 5 becomes 10.
            deltaGray *= cal->gain;
        }
        return thickness(cal->calibration, grayBase, deltaGray);
    }
    const float* table = source ? source->table : nullptr;
    // The limits 0 and 255 themselves are in range. The warning does not stop the conversion, and
    // a null table skips it because legacyThickness reports that case.
    if (table && (grayBase > 255.0f || grayBase < 0.0f)) warnGrayBase(c, grayBase);
    return legacyThickness(table, grayBase, deltaGray);
}

float DeltaGrayThicknessMils(const JointContext* c, float grayBase, float thicknessMils) {
    const SolderCalInfo* source = solderSource(c);
    if (const SolderGainRecord* cal = source ? source->gain : nullptr) {
        if (cal->gain == 0.0f) return deltaGray(cal->calibration, grayBase, thicknessMils);
        // The base is scaled as in SolderThicknessMils, and the resulting difference is divided by
        // the gain to return to the caller's gray scale: with gain 2, a calibrated difference of
        // 10 comes back as 5.
        return deltaGray(cal->calibration, grayBase * cal->gain + cal->offset, thicknessMils) / cal->gain;
    }
    return legacyDeltaGrayMils(source ? source->table : nullptr, grayBase, thicknessMils);
}

}  // extern "C"

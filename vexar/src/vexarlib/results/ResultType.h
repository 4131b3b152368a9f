#pragma once
// The kind of a measurement: one of an SPC characteristic, or one of a
// pass/fail (defect) characteristic.

enum ResultType {
    SPC_RESULT = 1,
    DEFECT_RESULT = 2,
};

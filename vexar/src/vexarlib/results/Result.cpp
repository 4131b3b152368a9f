/*
 * Packs a result's kind and pass status into one byte at construction, and finds its name only on
 * demand through the joint results collection.
 */
#include "vexarlib/results/Result.h"

#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/results/JointResultsCollection.h"

namespace {
const char* const source = "src\\vexarlib\\Result";
}

// Any other type leaves both type bits clear, so getType ends in untypedResult. A passed defect
// gives 2 | 4 = 6.
Result::Result(ResultType type, float value, bool passStatus)
    : value_(value),
      bits_(static_cast<uint8_t>((type == SPC_RESULT || type == DEFECT_RESULT ? static_cast<uint8_t>(type) : 0) |
                                 (passStatus ? passBit : 0))) {}

const char* Result::getName() const {
    const char* name =
        JointResultsCollection::getInstance()->findMeasName(legacyCumulativeCharacteristicIndex_, legacyMeasurementNumber_);
    if (!name) engineAssertReport("false", source, __LINE__);
    return name;
}

ResultType Result::untypedResult() {
    engineAssertReport("false", source, __LINE__);
    return SPC_RESULT;
}

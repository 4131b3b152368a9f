#pragma once
// One measurement of a joint, made by the characteristic writer and copied
// into the SliceResults run that holds it (12 bytes). Besides value, kind and
// pass status it carries the legacy numbers the results file is written with;
// its name is not stored but looked up in the collection's measurement-name
// table by (cumulative characteristic index, measurement number).

#include <cstdint>

#include "vexarlib/results/ResultBlocks.h"
#include "vexarlib/results/ResultType.h"

class Result {
public:
    Result(ResultType type, float value, bool passStatus);

    // From the blocks of the board's records (ResultBlocks).
    static void* operator new(std::size_t size) { return resultblocks::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { resultblocks::deallocate(p, size); }

    // The measurement name of the key, or null (reported) when the key was never registered.
    const char* getName() const;
    float getValue() const { return value_; }
    ResultType getType() const {
        if (bits_ & _SPC_RESULT_MASK) return SPC_RESULT;
        if (bits_ & _DEFECT_RESULT_MASK) return DEFECT_RESULT;
        return untypedResult();
    }
    bool getPassStatus() const { return (bits_ & passBit) != 0; }

    uint8_t getLegacyFamilyIndex() const { return legacyFamilyIndex_; }
    void setLegacyFamilyIndex(uint8_t v) { legacyFamilyIndex_ = v; }
    uint8_t getLegacyCharacteristicIndex() const { return legacyCharacteristicIndex_; }
    void setLegacyCharacteristicIndex(uint8_t v) { legacyCharacteristicIndex_ = v; }
    uint16_t getLegacyCumulativeCharacteristicIndex() const { return legacyCumulativeCharacteristicIndex_; }
    void setLegacyCumulativeCharacteristicIndex(uint16_t v) { legacyCumulativeCharacteristicIndex_ = v; }
    uint8_t getLegacyFlags() const { return legacyFlags_; }
    void setLegacyFlags(uint8_t v) { legacyFlags_ = v; }
    uint8_t getLegacyDefectDegree() const { return legacyDefectDegree_; }
    void setLegacyDefectDegree(uint8_t v) { legacyDefectDegree_ = v; }
    uint8_t getLegacyMeasurementNumber() const { return legacyMeasurementNumber_; }
    void setLegacyMeasurementNumber(uint8_t v) { legacyMeasurementNumber_ = v; }

private:
    // A result made with neither type: reported, taken as SPC.
    static ResultType untypedResult();

    static const uint8_t _SPC_RESULT_MASK = 1;
    static const uint8_t _DEFECT_RESULT_MASK = 2;
    static const uint8_t passBit = 4;
    // A place kept for a null result handed to the collection: counted, never answered.
    static const uint8_t placeholderBit = 8;
    friend class SliceResults;

    float value_;
    uint16_t legacyCumulativeCharacteristicIndex_ = 0;
    uint8_t bits_;  // type bits, pass, placeholder
    uint8_t legacyFamilyIndex_ = 0;
    uint8_t legacyCharacteristicIndex_ = 0;
    uint8_t legacyFlags_ = 0;
    uint8_t legacyDefectDegree_ = 0;
    uint8_t legacyMeasurementNumber_ = 0;
};

static_assert(sizeof(Result) == 12);

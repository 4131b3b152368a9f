#pragma once
// A characteristic of an algorithm: name, flag bits, the number of measurement
// values, the engine-owned legacy index bytes and one (label, kind) pair per
// value. A plug-in declares one of a fixed size with t_CharacRecordOf<N>.

#include <cstddef>
#include <cstdint>

struct t_MeasureDesc {
    const char* label;
    uint32_t kind;
};

struct t_CharacRecord {
    const char* name;
    uint32_t flags;
    uint32_t count;
    uint8_t normalFamily;
    uint8_t normalCharac;
    uint8_t diagFamily;
    uint8_t diagCharac;
    uint16_t normalCumulative;
    uint16_t diagCumulative;
    t_MeasureDesc measures[1];

    const t_MeasureDesc* measure(uint32_t i) const { return &measures[0] + i; }
};

template <std::size_t N>
struct t_CharacRecordOf {
    const char* name;
    uint32_t flags;
    uint32_t count;
    uint8_t normalFamily;
    uint8_t normalCharac;
    uint8_t diagFamily;
    uint8_t diagCharac;
    uint16_t normalCumulative;
    uint16_t diagCumulative;
    t_MeasureDesc measures[N];
};

static_assert(offsetof(t_CharacRecord, measures) == offsetof(t_CharacRecordOf<2>, measures));

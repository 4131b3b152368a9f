#pragma once
// A family's threshold table: the record count, the highest subtype row and the
// value array (both engine-owned), then `count` records. A plug-in declares one
// of a fixed size with t_ThreshTableOf<N>, which has the same layout.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_ThreshRecord.h"
#include "vexarlib/records/t_ThreshValue.h"

struct t_ThreshTable {
    uint32_t count;
    uint32_t highestRow;
    t_ThreshValue* values;  // (highestRow + 1) x count entries, row-major by subtype
    t_ThreshRecord records[1];

    t_ThreshRecord* record(uint32_t i) { return &records[0] + i; }
    const t_ThreshRecord* record(uint32_t i) const { return &records[0] + i; }
};

template <std::size_t N>
struct t_ThreshTableOf {
    uint32_t count;
    uint32_t highestRow;
    t_ThreshValue* values;
    t_ThreshRecord records[N];
};

static_assert(offsetof(t_ThreshTable, records) == offsetof(t_ThreshTableOf<3>, records));

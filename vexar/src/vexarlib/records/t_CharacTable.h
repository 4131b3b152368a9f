#pragma once
// An algorithm's characteristic table: the count, then that many pointers to
// characteristic records. A plug-in declares one with t_CharacTableOf<N>.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_CharacRecord.h"

struct t_CharacTable {
    uint32_t count;
    t_CharacRecord* records[1];

    t_CharacRecord* record(uint32_t i) const { return *(&records[0] + i); }
};

template <std::size_t N>
struct t_CharacTableOf {
    uint32_t count;
    t_CharacRecord* records[N];
};

static_assert(offsetof(t_CharacTable, records) == offsetof(t_CharacTableOf<2>, records));

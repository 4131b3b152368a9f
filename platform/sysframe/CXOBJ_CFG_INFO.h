#pragma once
// Class information a framework server reports: its state (2 = ready) and names.

#include <cstdint>

struct CXOBJ_CFG_INFO {
    int32_t state = 0;
    char className[32] = {};
    char instanceName[32] = {};
};

#pragma once
// The host's board-load request (532 bytes).

#include <cstddef>
#include <cstdint>

struct LOAD_BRDCAD_INFO {
    int32_t unused0;
    int32_t cadFlags;  // directory words 1 to 3 of the engine's directory context
    int32_t cadMajor;
    int32_t cadMinor;
    int32_t boardNumber;
    char boardName[256];
    char panelName[256];
};

static_assert(sizeof(LOAD_BRDCAD_INFO) == 532);
static_assert(offsetof(LOAD_BRDCAD_INFO, boardName) == 20);
static_assert(offsetof(LOAD_BRDCAD_INFO, panelName) == 276);

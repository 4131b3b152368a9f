#pragma once
// One threshold of a family's threshold table, as the plug-in declares it.

#include <cstdint>

struct t_ThreshRecord {
    const char* help;
    const char* name;
    uint32_t valueType;  // 0 FLOAT, 1 LONG
    float defaultValue;
    float minimum;
    float maximum;
    uint32_t displayNumber;
    uint32_t displayType;  // 0 double, 1 integer, 2 boolean, 3 inverted boolean, 4 choice list
    uint32_t level;        // 0 standard, 1 advanced, 2 hidden
    const char* label;
    const char* units;
    const char* imageKey;
    const char* htmlKey;
    const char* htmlDetailedKey;
    uint16_t flag;
    uint16_t unused;
    const char* choiceValues;
    const char* choiceLabels;
};

#pragma once
// One threshold of an algorithm: name (its key), value and comment as texts,
// held without conversion, and its tuning state. Used by the initial tree and,
// below each tuned subtype, by the tuned tree.

#include <string>

class clsThreshold {
public:
    std::string strThreshComment;
    std::string strThreshName;
    std::string strThreshValue;
    std::string strTunedVal;  // "initial", "tuned", "INITIAL", "TUNED" or "NOT TUNED", any case
};

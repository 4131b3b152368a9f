#pragma once
// One pin of an exclusion zone, held as the text the panel program gives.

#include <string>

class clsExlusionPin {
public:
    std::string strPin;
};

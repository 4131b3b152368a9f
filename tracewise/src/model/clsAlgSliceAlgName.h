#pragma once
// One algorithm enabled on a slice ("SHORT", "OPEN", "VOIDING", "LOCATOR"), keyed
// by strKeyword in the slice's colAlgSliceAlgNames.

#include <string>

class clsAlgSliceAlgName {
public:
    std::string strName;
    std::string strKeyword;
    std::string strValue;
};

#pragma once
// One pin of one placed component: the family and subtype it is inspected
// under, its camera exception (-1 for none), its place on the board and the
// sides it is inspected from. Keyed by pin name in the component's
// colSubtypePins. Families "No Test" and "No Load" (any case) mark pins that are
// not inspected; their subtype text carries the reference designator between
// two "|".

#include <cstdint>
#include <string>

class clsSubtypePin {
public:
    std::string strName;
    int32_t lngNumber = 0;
    std::string strFamily;
    std::string strSubtype;
    int32_t intContrast = 0;
    int32_t intIntegrations = 0;
    double dblAbsXLoc = 0;
    double dblAbsYLoc = 0;
    std::string strSurface;
    bool blnTop = false;
    bool blnBottom = false;
};

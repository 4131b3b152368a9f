/*
 * Converts on every read and never writes the result back, so the stored text stays independent of
 * the locale.
 */
#include "model/clsAttribute.h"

#include "app/mdlRegional.h"
#include "compat/Numbers.h"

std::string clsAttribute::strValue() const {
    double numeric = 0;
    if (!compat::tryParseRegionalNumber(strValue_, numeric)) return strValue_;
    std::string regional;
    if (mdlRegional::tryRegionalStringFromEng(strValue_, regional)) return regional;
    return strValue_;
}

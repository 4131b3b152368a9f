#pragma once
// Regional symbols the app tests run under besides English-US.

#include "compat/LocaleSymbols.h"

// "," as decimal symbol, "." as group symbol, day first.
inline compat::LocaleSymbols commaLocale() {
    compat::LocaleSymbols s;
    s.decimal = ",";
    s.group = ".";
    s.shortDatePattern = "dd.MM.yyyy";
    s.longTimePattern = "HH:mm:ss";
    return s;
}

// English symbols with the day first: "dd/MM/yyyy HH:mm:ss".
inline compat::LocaleSymbols dayFirstLocale() {
    compat::LocaleSymbols s;
    s.shortDatePattern = "dd/MM/yyyy";
    s.longTimePattern = "HH:mm:ss";
    return s;
}

#pragma once
// The user's regional symbols: detected once from the process locale, English-US
// when that fails. Tests replace them for a scope with ScopedLocaleSymbols, so
// a comma locale runs without any installed locale.

#include <string>

namespace compat {

struct LocaleSymbols {
    std::string decimal = ".";
    std::string group = ",";
    std::string shortDatePattern = "M/d/yyyy";  // tokens d dd M MM yyyy
    std::string longTimePattern = "h:mm:ss tt"; // tokens h hh H HH mm ss tt
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    static LocaleSymbols englishUS();
};

// The symbols in force (the innermost scoped override, else the detected ones).
const LocaleSymbols& localeSymbols();

// Replaces the symbols in force for its lifetime.
class ScopedLocaleSymbols {
public:
    explicit ScopedLocaleSymbols(LocaleSymbols s);
    ~ScopedLocaleSymbols();
    ScopedLocaleSymbols(const ScopedLocaleSymbols&) = delete;
    ScopedLocaleSymbols& operator=(const ScopedLocaleSymbols&) = delete;

private:
    const LocaleSymbols* previous_;
    LocaleSymbols symbols_;
};

}  // namespace compat

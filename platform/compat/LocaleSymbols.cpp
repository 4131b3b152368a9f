/*
 * Reads the number, date and time symbols of the user's locale and hands out the set in force.
 * localeSymbols() returns the override if one is set, else the detected set, which is worked out
 * at the first such call and kept for the life of the process. Detection starts from the English
 * defaults and replaces those for which the locale gives something usable. Overrides are linked
 * through previous_, so nested scopes must end in the reverse order of their start.
 */
#include "compat/LocaleSymbols.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <string_view>

namespace compat {
namespace {

// Checks only lead and continuation bytes, so overlong forms pass. That is enough to spot most
// Latin-1 text: a lone 0xE9 announces three bytes and fails.
bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// A locale text in UTF-8; the texts of 8-bit locales are taken as Latin-1.
std::string localeText(locale_t loc, nl_item item) {
    const char* s = nl_langinfo_l(item, loc);
    // Copied at once, because the returned pointer may not outlive the locale or a later call.
    std::string t = s ? s : "";
    if (isValidUtf8(t)) return t;
    std::string u;
    for (unsigned char c : t) {
        if (c < 0x80) {
            u.push_back(static_cast<char>(c));
        } else {
            // Latin-1 codes equal the Unicode ones, so two bytes suffice: the no-break space 0xA0
            // becomes 0xC2 0xA0.
            u.push_back(static_cast<char>(0xC0 | (c >> 6)));
            u.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return u;
}

// Turns a strftime date or time format into the pattern tokens used here
// (d dd M MM yyyy, h hh H HH mm ss tt). Unknown conversions are dropped.
std::string patternFromStrftime(std::string_view f) {
    // Literal characters pass through unchanged: "%d.%m.%Y" gives "dd.MM.yyyy".
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out.push_back(f[i]);
            continue;
        }
        if (++i >= f.size()) break;
        char c = f[i];
        // Flags and field widths of glibc ("%-d", "%_H", "%0e", "%Ey").
        while ((c == '-' || c == '_' || c == '0' || c == '^' || c == '#' || c == 'E' || c == 'O') && i + 1 < f.size())
            c = f[++i];
        switch (c) {
            case 'd': out += "dd"; break;
            case 'e': out += "d"; break;
            case 'm': out += "MM"; break;
            // A two-digit year is widened as well, so "%m/%d/%y" gives "MM/dd/yyyy".
            case 'y':
            case 'Y':
            case 'C': out += "yyyy"; break;
            case 'H': out += "HH"; break;
            case 'k': out += "H"; break;
            case 'I': out += "hh"; break;
            case 'l': out += "h"; break;
            case 'M': out += "mm"; break;
            case 'S': out += "ss"; break;
            case 'p':
            case 'P': out += "tt"; break;
            case 'D': out += "MM/dd/yyyy"; break;
            case 'F': out += "yyyy-MM-dd"; break;
            case 'T': out += "HH:mm:ss"; break;
            case 'R': out += "HH:mm"; break;
            case 'r': out += "hh:mm:ss tt"; break;
            case '%': out += "%"; break;
            default: break;
        }
    }
    // "%Y" after a century "%C" gives yyyyyyyy; keep one year token.
    for (size_t p; (p = out.find("yyyyyyyy")) != std::string::npos;) out.erase(p, 4);
    return out;
}

bool isPlainCLocale(locale_t loc) {
#ifdef _NL_LOCALE_NAME
    const char* n = nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), loc);
    const std::string_view name = n ? n : "";
    const char* t = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), loc);
    const std::string_view time = t ? t : "";
    auto plain = [](std::string_view s) { return s.empty() || s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0; };
    // Both categories must be plain; a user who sets only the time or only the number locale still
    // gets detection.
    return plain(name) && plain(time);
#else
    (void)loc;
    return false;
#endif
}

LocaleSymbols detect() {
    LocaleSymbols s = LocaleSymbols::englishUS();
    // A private copy of the user's locale: the process-wide locale is never touched.
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return s;
    // The C locale has no group symbol and a 24-hour clock, which would otherwise replace the
    // English defaults.
    if (isPlainCLocale(loc)) {
        freelocale(loc);
        return s;
    }
    const std::string decimal = localeText(loc, RADIXCHAR);
    const std::string group = localeText(loc, THOUSEP);
    const std::string date = patternFromStrftime(localeText(loc, D_FMT));
    std::string time = patternFromStrftime(localeText(loc, T_FMT));
    const std::string am = localeText(loc, AM_STR);
    const std::string pm = localeText(loc, PM_STR);
    freelocale(loc);

    if (!decimal.empty()) s.decimal = decimal;
    // A group symbol equal to the decimal one is dropped, since the number parser tries the group
    // first and would read "1,5" as 15.
    s.group = group == s.decimal ? std::string() : group;
    // A pattern lacking day, month or year is refused whole, and the English one stays.
    if (date.find('d') != std::string::npos && date.find('M') != std::string::npos && date.find('y') != std::string::npos)
        s.shortDatePattern = date;
    if (time.find_first_of("hH") != std::string::npos && time.find('m') != std::string::npos) s.longTimePattern = time;
    // Taken even when empty, as locales with a 24-hour clock often have no such texts.
    s.amDesignator = am;
    s.pmDesignator = pm;
    return s;
}

const LocaleSymbols& detected() {
    static const LocaleSymbols symbols = detect();
    return symbols;
}

// Points into a living ScopedLocaleSymbols, or is null when no override is in force.
std::atomic<const LocaleSymbols*> g_override{nullptr};

}  // namespace

LocaleSymbols LocaleSymbols::englishUS() { return LocaleSymbols{}; }

// The reference may point into an override, so it must not be kept beyond that scope.
const LocaleSymbols& localeSymbols() {
    const LocaleSymbols* o = g_override.load(std::memory_order_acquire);
    return o ? *o : detected();
}

ScopedLocaleSymbols::ScopedLocaleSymbols(LocaleSymbols s)
    : previous_(g_override.load(std::memory_order_acquire)), symbols_(std::move(s)) {
    // Stored only once symbols_ is built; release pairs with the acquire in localeSymbols(), so a
    // reader that sees the pointer sees the finished strings.
    g_override.store(&symbols_, std::memory_order_release);
}

// Runs before the members are destroyed, so the pointer is moved off symbols_ while its strings
// still exist.
ScopedLocaleSymbols::~ScopedLocaleSymbols() { g_override.store(previous_, std::memory_order_release); }

}  // namespace compat

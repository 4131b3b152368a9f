#pragma once
// Environment variables as the program reads them: an unset variable reads as
// the empty text. Tests put a ScopedEnvironment in force instead of changing the
// process environment; the innermost one answers first.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace compat {

// The variable's value; empty when it is unset.
std::string environmentVariable(std::string_view name);
// The variable's value, or nullopt when it is unset.
std::optional<std::string> findEnvironmentVariable(std::string_view name);

// The user's home folder: HOME, else the password database's entry, else "/".
std::string homeFolder();

// For its lifetime the listed variables read as given (nullopt: unset); the
// others read as before, or as unset when `others` is Unset. One thread only.
class ScopedEnvironment {
public:
    using Values = std::map<std::string, std::optional<std::string>, std::less<>>;
    enum class Others { Inherited, Unset };

    explicit ScopedEnvironment(Values values, Others others = Others::Inherited);
    ScopedEnvironment(std::string name, std::optional<std::string> value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Sets one more variable of this scope.
    void set(std::string name, std::optional<std::string> value);

private:
    friend std::optional<std::string> findEnvironmentVariable(std::string_view name);

    Values values_;
    Others others_;
    ScopedEnvironment* outer_;
};

}  // namespace compat

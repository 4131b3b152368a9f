/*
 * Looks up environment variables through a chain of scopes before asking the process. Each
 * ScopedEnvironment links to the one in force when it was made, and a lookup walks from the newest
 * outward. The chain's head is a plain static pointer without a lock.
 */
#include "compat/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace compat {
namespace {

ScopedEnvironment*& innermost() {
    static ScopedEnvironment* scope = nullptr;
    return scope;
}

}  // namespace

std::optional<std::string> findEnvironmentVariable(std::string_view name) {
    for (const ScopedEnvironment* s = innermost(); s != nullptr; s = s->outer_) {
        // A listed name ends the search even when its value is nullopt, which hides outer scopes
        // and the process.
        if (auto it = s->values_.find(name); it != s->values_.end()) return it->second;
        if (s->others_ == ScopedEnvironment::Others::Unset) return std::nullopt;
    }
    const std::string key(name);
    if (key.empty() || key.find('=') != std::string::npos) return std::nullopt;
    if (const char* v = std::getenv(key.c_str())) return std::string(v);
    return std::nullopt;
}

std::string environmentVariable(std::string_view name) { return findEnvironmentVariable(name).value_or(std::string()); }

std::string homeFolder() {
    if (std::string home = environmentVariable("HOME"); !home.empty()) return home;
    std::vector<char> buf(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry returns 0 with found null, so both are tested. pw_dir points into buf and is
    // copied on return.
    if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return "/";
}

ScopedEnvironment::ScopedEnvironment(Values values, Others others)
    : values_(std::move(values)), others_(others), outer_(innermost()) {
    innermost() = this;
}

ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value)
    : ScopedEnvironment(Values{{std::move(name), std::move(value)}}) {}

// Scopes must end in reverse order of creation, or the head would point at the wrong one.
ScopedEnvironment::~ScopedEnvironment() { innermost() = outer_; }

void ScopedEnvironment::set(std::string name, std::optional<std::string> value) {
    values_.insert_or_assign(std::move(name), std::move(value));
}

}  // namespace compat

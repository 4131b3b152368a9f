#pragma once
// The one way the compiler stops: an exit code and the line for standard
// error, which names the file, the line and the field.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace boardcomp {

enum ExitCode : int32_t { exitOk = 0, exitArguments = 2, exitInput = 3, exitWrite = 4 };

class CompileFailure : public std::runtime_error {
public:
    CompileFailure(int32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int32_t code() const { return code_; }

private:
    int32_t code_;
};

// "<file>: line <n>: <field>: <what>" as an input failure (exit 3).
[[noreturn]] void inputFailure(const std::string& file, int64_t line, const std::string& field,
                               const std::string& what);

}  // namespace boardcomp

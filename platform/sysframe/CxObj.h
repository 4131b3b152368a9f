#pragma once
// A framework object: the hosting process's identity (class and instance name)
// and its two printf-style reports into the framework log (CxLog). Formatting
// is bounded: a text is cut at reportLimit characters.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

class CxObj {
public:
    static constexpr std::size_t reportLimit = 1023;

    CxObj(std::string className, std::string instanceName);

    const std::string& className() const { return className_; }
    const std::string& instanceName() const { return instanceName_; }

    void Report(uint32_t level, int32_t code, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void ReportError(uint32_t level, int32_t code, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void vReport(bool error, uint32_t level, int32_t code, const char* format, va_list args);

private:
    std::string className_;
    std::string instanceName_;
};

#pragma once
// Small helpers of the model tests: the error a call raises, and field tables
// compared row by row.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/Error.h"

// The compat::Error that `fn` raises; a test failure when it raises none.
template <class F>
compat::Error errorOf(F&& fn) {
    try {
        fn();
    } catch (const compat::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return compat::Error(0, std::string(), std::string());
}

// One row of a field table: the field, the value found, the value expected.
struct FieldRow {
    std::string field;
    std::string actual;
    std::string expected;
};

inline void expectRows(const std::vector<FieldRow>& rows) {
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.field;
}

inline std::string v(const std::string& s) { return s; }
inline std::string v(const char* s) { return s; }
inline std::string v(bool b) { return b ? "True" : "False"; }
inline std::string v(int32_t n) { return std::to_string(n); }
inline std::string v(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}
inline std::string v(float f) { return v(static_cast<double>(f)); }

// "absent", "empty" or the element count of a child collection.
template <class Col>
std::string childState(const std::shared_ptr<Col>& c) {
    if (!c) return "absent";
    return c->Count() == 0 ? "empty" : std::to_string(c->Count());
}

#pragma once
// Test helper: for its lifetime, failed assertions are recorded (their places
// in order) and the check returns, as when a user chooses to go on.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Assert.h"

class AssertRecorder {
public:
    AssertRecorder()
        : previous_(Assert::setFailureHandler([this](std::string_view where) { places.emplace_back(where); })) {}
    ~AssertRecorder() { Assert::setFailureHandler(std::move(previous_)); }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    std::vector<std::string> places;

private:
    Assert::FailureHandler previous_;
};

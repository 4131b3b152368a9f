#pragma once
// The error a failed assertion raises while no other failure handler is
// installed: number 5, source "n/a", description "Assert Failure", and the
// message "Assert failure in " + place that the logger would show.

#include <string>
#include <string_view>

#include "compat/Error.h"

class AssertFailure : public compat::Error {
public:
    explicit AssertFailure(std::string_view where);

    std::string where;
    std::string message;

    const char* what() const noexcept override { return message.c_str(); }
};

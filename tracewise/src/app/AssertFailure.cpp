/*
 * Builds the message once, so that what() can return its characters without allocating.
 */
#include "app/AssertFailure.h"

AssertFailure::AssertFailure(std::string_view where_)
    : compat::Error(compat::err::InvalidArgument, "n/a", "Assert Failure"),
      where(where_),
      message("Assert failure in " + std::string(where_)) {}

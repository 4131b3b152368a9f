/*
 * One empty test that passes as soon as it builds.
 */
#include <gtest/gtest.h>
TEST(VxPlaceholder, Builds) {}

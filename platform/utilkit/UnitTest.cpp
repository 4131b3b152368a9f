/*
 * Keeps one process-wide atomic flag behind both query functions, so threads may read it during a
 * change.
 */
#include "utilkit/UnitTest.h"

#include <atomic>

namespace {
std::atomic<bool> testing{false};
}

bool UnitTest::unitTesting() { return testing.load(); }
void UnitTest::setUnitTesting(bool on) { testing.store(on); }
bool unitTesting() { return UnitTest::unitTesting(); }

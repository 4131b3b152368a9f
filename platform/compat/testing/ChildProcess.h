#pragma once
// A test's work run in a child process, for what must end as a killed program
// ends (its holds and open files dropped by the kernel).

#include <functional>

namespace twtest {

// Runs `fn` in a forked child that ends with exit status 1 after it unless
// `fn` (or a hook it sets) ends it earlier with ::_exit; the child's exit
// status once it is over, or -1 when it could not start or did not exit.
int exitStatusInChild(const std::function<void()>& fn);

}  // namespace twtest

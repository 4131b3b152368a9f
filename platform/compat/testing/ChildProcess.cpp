/*
 * Forks, runs the callback in the child and turns the wait status into an exit code, or -1.
 */
#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace twtest {

int exitStatusInChild(const std::function<void()>& fn) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // _exit runs no atexit handlers and flushes no stdio buffers, both of which the child
        // inherited from the parent.
        fn();
        ::_exit(1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace twtest

// Child program of the outside-program tests.
//   args <file> <arg>...   writes its arguments to <file>, each followed by a NUL byte
//   exit <code>            ends with that exit code
//   sleep <ms>             waits, then ends with 0
//   kill                   ends itself with SIGKILL
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    if (mode == "args" && argc >= 3) {
        FILE* f = std::fopen(argv[2], "wb");
        if (!f) return 9;
        for (int i = 3; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
        return std::fclose(f) == 0 ? 0 : 9;
    }
    if (mode == "exit" && argc >= 3) return std::atoi(argv[2]);
    if (mode == "sleep" && argc >= 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return 0;
    }
    if (mode == "kill") ::raise(SIGKILL);
    return 2;
}

// Child program of the process tests.
//   args <file> <arg>...   writes its arguments to <file>, each followed by a NUL byte
//   pwd <file>             writes its working folder to <file>
//   named <file>           writes its own argv[0] to <file>.part, then renames it to <file>
//   env <name>             prints the variable's value
//   flood <bytes>          prints <bytes> bytes of digits, then "END"
//   stderr                 prints "to stderr" on standard error
//   signal                 ends itself with SIGTERM
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    if (mode == "args" && argc >= 3) {
        FILE* f = std::fopen(argv[2], "wb");
        if (!f) return 3;
        for (int i = 3; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
        return std::fclose(f) == 0 ? 0 : 3;
    }
    if (mode == "named" && argc >= 3) {
        const std::string part = std::string(argv[2]) + ".part";
        FILE* f = std::fopen(part.c_str(), "wb");
        if (!f) return 3;
        std::fputs(argv[0], f);
        if (std::fclose(f) != 0) return 3;
        return std::rename(part.c_str(), argv[2]) == 0 ? 0 : 3;
    }
    if (mode == "pwd" && argc >= 3) {
        char buf[4096];
        if (!::getcwd(buf, sizeof buf)) return 3;
        FILE* f = std::fopen(argv[2], "wb");
        if (!f) return 3;
        std::fputs(buf, f);
        return std::fclose(f) == 0 ? 0 : 3;
    }
    if (mode == "env" && argc >= 3) {
        const char* v = std::getenv(argv[2]);
        std::fputs(v ? v : "<unset>", stdout);
        return 0;
    }
    if (mode == "flood" && argc >= 3) {
        const long n = std::atol(argv[2]);
        std::string block(65536, '0');
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('0' + i % 10);
        for (long left = n; left > 0; left -= static_cast<long>(block.size()))
            std::fwrite(block.data(), 1, static_cast<size_t>(left < 65536 ? left : 65536), stdout);
        std::fputs("END", stdout);
        return 0;
    }
    if (mode == "stderr") {
        std::fputs("to stderr", stderr);
        return 0;
    }
    if (mode == "signal") {
        std::fflush(stdout);
        ::raise(SIGTERM);
        return 4;
    }
    return 2;
}

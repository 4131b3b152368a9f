// The NDF compiler's double of the Export and Compile tests: appends its
// arguments, one a line and then "--", to "boardcomp.calls" beside itself,
// writes the text of "boardcomp.output" there to standard output, and exits
// with the number in "boardcomp.status" there (0 without that file).

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string folder = argv[0];
    const size_t cut = folder.find_last_of('/');
    folder = cut == std::string::npos ? std::string(".") : folder.substr(0, cut);
    if (std::FILE* calls = std::fopen((folder + "/boardcomp.calls").c_str(), "ab")) {
        for (int i = 1; i < argc; ++i) std::fprintf(calls, "%s\n", argv[i]);
        std::fprintf(calls, "--\n");
        std::fclose(calls);
    }
    if (std::FILE* out = std::fopen((folder + "/boardcomp.output").c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) std::fwrite(buffer, 1, n, stdout);
        std::fclose(out);
    }
    int status = 0;
    if (std::FILE* f = std::fopen((folder + "/boardcomp.status").c_str(), "rb")) {
        if (std::fscanf(f, "%d", &status) != 1) status = 0;
        std::fclose(f);
    }
    return status;
}

// resdump: prints a results file (.RES) decoded byte by byte, and exits 1
// naming the offset of the first inconsistency; 3, with one line naming the
// file, when the file cannot be read.
//
//   resdump [--summary] <results file>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ResDumpText.h"
#include "ResFileReader.h"

int main(int argc, char** argv) {
    bool summary = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--summary") == 0)
            summary = true;
        else if (!file)
            file = argv[i];
        else
            file = nullptr, i = argc;
    }
    if (!file) {
        std::fprintf(stderr, "usage: resdump [--summary] <results file>\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = resdump::ResFileReader::readBytes(file);
    } catch (const resdump::InputError& e) {
        std::fprintf(stderr, "resdump: %s\n", e.what());
        return 3;
    }
    const resdump::ResFileContents contents = resdump::ResFileReader::read(bytes);
    const std::string text = summary ? resdump::summaryText(contents) : resdump::fullText(contents);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return contents.consistent() ? 0 : 1;
}

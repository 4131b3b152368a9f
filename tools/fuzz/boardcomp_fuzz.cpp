// Fuzz target of the board compiler over mutated files of the hand-made demo
// program: the first byte picks the file, the rest are its lines, written with
// a trailer that verifies so the records reach the compiler. Every input is
// compiled or refused with a CompileFailure; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "BoardCompiler.h"
#include "CompileFailure.h"
#include "NdfProgramBuilder.h"

namespace {

struct Setup {
    std::filesystem::path root;
    NdfProgramBuilder program = NdfProgramBuilder::demo();
    std::vector<std::string> names;
    Setup() {
        root = std::filesystem::temp_directory_path() / ("boardcomp-fuzz-" + std::to_string(::getpid()));
        program.write(root);
        for (const auto& entry : program.files) names.push_back(entry.first);
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const std::string& file = setup.names[data[0] % setup.names.size()];
    NdfProgramBuilder mutated = setup.program;
    mutated.files[file] = linesOf(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    mutated.writeFile(setup.root, file);
    std::ostringstream out;
    try {
        const RuntimePanel panel =
            boardcomp::compileProgram(boardcomp::readNdfProgram(setup.root.string(), mutated.name), {}, out);
        for (const RuntimeBoard& b : panel.boards) (void)b.tables();
    } catch (const boardcomp::CompileFailure&) {
    }
    setup.program.writeFile(setup.root, file);
    return 0;
}

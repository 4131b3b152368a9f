// The board compiler on the large-board program (one panel, two instances,
// exported once by the NDF export): read, compiled and written, and read and
// compiled without writing (view planning included), against a baseline that
// reads every file of the program and splits every line into fields with the
// same line routines. The one-view lines of algslice.ndf are dropped after the
// export, since the large board's BGAs exceed their field of view, and so are
// the board outlines of board.ndf, which some of its parts overhang.
// Targets: the compile with its write at most 4 x (the baseline + a plain
// write of the same bytes: each output file written whole in one call and
// synced, without a temporary or a rename); the in-memory compile (which holds
// the view planning) under 1 s.
// The program read and compiled with 20,000 and 40,000 extra untested
// components whose names share one value of the standard library's string
// hash, against as many random names of their length: the ratio stays small
// and the same at twice the components.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BoardCompiler.h"
#include "CollidingNames.h"
#include "ExtraComponents.h"
#include "NdfLargeExport.h"
#include "NdfRecordFile.h"
#include "compat/TextFile.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace fs = std::filesystem;

namespace {

struct LargeProgram {
    LargeProgram() {
        std::string folder;
        exported = large.run(&folder);
        if (exported) {
            program = fs::path(folder).lexically_normal();
            if (program.filename().empty()) program = program.parent_path();  // given with its separator
            name = mdlNDFWrite::panelFolderProject(folder);
            // The large board's BGAs are bigger than their field of view: without the
            // one-view lines they are split into tiles instead of refused.
            dropLines(fs::path(folder) / "algslice.ndf", ".PLACE_ALL_PADS_IN_ONE_VIEW:");
            for (const auto& e : fs::recursive_directory_iterator(folder))
                if (e.path().filename() == "board.ndf") dropLines(e.path(), ".DIMENSIONS:");
        }
        root = large.root;
    }
    // The file without its lines that start with `prefix`, its trailer made again.
    static void dropLines(const fs::path& file, const std::string& prefix) {
        std::istringstream in(compat::readFileBytes(file));
        std::string text, counted;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(prefix, 0) == 0 || line.find(".CHECKSUM") != std::string::npos) continue;
            text += line + "\r\n";
            if (!mdlCheckSum::isLeftOutOfChecksum(line)) counted += line;
        }
        while (text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0) text.resize(text.size() - 2);
        text += "\r\n.CHECKSUM: " + mdlCheckSum::checksumOfBytes(counted) + "\r\n";
        std::ofstream(file, std::ios::binary) << text;
    }
    NdfLargeProject::LargeExport large{"tw-boardcomp-bench"};
    fs::path root;
    bool exported = false;
    std::string name;
    fs::path program;  // the panel folder
};

LargeProgram& large() {
    static LargeProgram l;
    return l;
}

void BM_CompileAndWrite(benchmark::State& state) {
    LargeProgram& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    for (auto _ : state) {
        std::ostringstream out, err;
        if (boardcomp::runBoardComp({l.name, "-n", (l.root / "ndf").string(), "-r", (l.root / "out").string()}, "",
                                    out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CompileAndWrite)->Unit(benchmark::kMillisecond);

void BM_ReadAndCompile(benchmark::State& state) {
    LargeProgram& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    for (auto _ : state) {
        std::ostringstream out;
        try {
            benchmark::DoNotOptimize(
                boardcomp::compileProgram(boardcomp::readNdfProgram((l.root / "ndf").string(), l.name), {}, out));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_ReadAndCompile)->Unit(benchmark::kMillisecond);

void readAndCompileWith(benchmark::State& state, const std::vector<std::string>& names) {
    LargeProgram& l = large();
    const fs::path root = l.root / "extra";
    if (!l.exported || !bench::withExtraComponents(l.program, root / l.program.filename(), names)) {
        state.SkipWithError("the export failed");
        return;
    }
    for (auto _ : state) {
        std::ostringstream out;
        try {
            benchmark::DoNotOptimize(
                boardcomp::compileProgram(boardcomp::readNdfProgram(root.string(), l.name), {}, out));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(names.size()));
}

constexpr std::size_t kNameLength = 112;  // 7 runs of 16 bytes, within a name's 127

void BM_ReadAndCompileCraftedNames(benchmark::State& state) {
    if (!bench::collideHere(bench::collidingNames(2, 7, 5))) state.SetLabel("names do not collide in this library");
    readAndCompileWith(state, bench::collidingNames(static_cast<std::size_t>(state.range(0)), 7, 5));
}
void BM_ReadAndCompileRandomNames(benchmark::State& state) {
    readAndCompileWith(state, bench::randomNames(static_cast<std::size_t>(state.range(0)), kNameLength));
}
BENCHMARK(BM_ReadAndCompileCraftedNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndCompileRandomNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Every file of the program read and every line split with the line routines.
void BM_ReadAndSplitBaseline(benchmark::State& state) {
    LargeProgram& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        size_t fields = 0;
        for (const auto& e : fs::recursive_directory_iterator(l.root / "ndf")) {
            if (!e.is_regular_file()) continue;
            boardcomp::NdfRecordFile f(e.path());
            for (boardcomp::NdfLine line; f.next(line);) {
                mdlNDFLoad::normalizeWhitespace(line.text, false);
                std::string clean;
                if (mdlNDFLoad::cleanRecordLine(line.text, 1, "#", " ", "", clean))
                    fields += boardcomp::splitFields(clean).size();
            }
            bytes += static_cast<int64_t>(e.file_size());
        }
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadAndSplitBaseline)->Unit(benchmark::kMillisecond);

// The bytes boardcomp writes, each file written whole with one call and synced.
void BM_PlainWriteBaseline(benchmark::State& state) {
    LargeProgram& l = large();
    if (!l.exported) state.SkipWithError("the export failed");
    std::ostringstream out, err;
    if (boardcomp::runBoardComp({l.name, "-n", (l.root / "ndf").string(), "-r", (l.root / "out").string()}, "", out,
                                err) != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(l.root / "out"))
        if (e.is_regular_file()) files.push_back(compat::readFileBytes(e.path()));
    const fs::path plain = l.root / "plain";
    fs::create_directories(plain);
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string file = (plain / std::to_string(i)).string();
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            const bool ok = fd >= 0 && ::write(fd, files[i].data(), files[i].size()) ==
                                           static_cast<ssize_t>(files[i].size()) && ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (!ok) {
                state.SkipWithError("the plain write failed");
                return;
            }
            bytes += static_cast<int64_t>(files[i].size());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_PlainWriteBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

// The viewer's speed: reading and writing the large board's .VX file against
// a plain line split and a plain buffered write of the same bytes, the
// extents of a board of 100,000 pads, and a full offscreen redraw of it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "vxeditor/VxFileReader.h"
#include "vxeditor/VxFileWriter.h"
#include "vxeditor/qt/VxView.h"
#include "vxgen/vxgenBoards.h"

namespace {

struct LargeBoard {
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vxeditor_bench_large-" + std::to_string(::getpid()) + ".VX");
    std::string text;
    int16_t board = 0;

    ~LargeBoard() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    LargeBoard() {
        vxgenBoards::large(*vx);
        text = vxeditor::VxFileWriter::text(vx->document());
        vxeditor::VxFileWriter::write(vx->document(), path.string());
        std::vector<int16_t> boards;
        vx->listGeometriesOfType(1, boards);
        board = boards.at(0);
    }
};

LargeBoard& large() {
    static LargeBoard b;
    return b;
}

void BM_VxReadLargeBoard(benchmark::State& state) {
    auto& b = large();
    for (auto _ : state) {
        auto doc = std::make_unique<vxeditor::VxDocument>();
        vxeditor::VxFileReader::read(b.path.string(), *doc);
        benchmark::DoNotOptimize(doc->nextPosition);
        state.PauseTiming();  // dropping the document is no part of reading it
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_VxReadLargeBoard)->Unit(benchmark::kMillisecond);

void BM_PlainLineSplitLargeBoard(benchmark::State& state) {
    auto& b = large();
    for (auto _ : state) {
        std::ifstream in(b.path, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_PlainLineSplitLargeBoard)->Unit(benchmark::kMillisecond);

// The same lines, each also split into its blank-separated fields.
void BM_PlainFieldSplitLargeBoard(benchmark::State& state) {
    auto& b = large();
    for (auto _ : state) {
        std::ifstream in(b.path, std::ios::binary);
        std::string line;
        std::vector<std::string> fields;
        std::size_t count = 0;
        while (std::getline(in, line)) {
            fields.clear();
            std::size_t at = 0;
            while (at <= line.size()) {
                std::size_t end = line.find(' ', at);
                if (end == std::string::npos) end = line.size();
                fields.emplace_back(line, at, end - at);
                at = end + 1;
            }
            count += fields.size();
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_PlainFieldSplitLargeBoard)->Unit(benchmark::kMillisecond);

void BM_VxWriteLargeBoard(benchmark::State& state) {
    auto& b = large();
    const auto out = b.path.string() + ".out";
    for (auto _ : state) vxeditor::VxFileWriter::write(b.vx->document(), out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_VxWriteLargeBoard)->Unit(benchmark::kMillisecond);

void BM_PlainBufferedWriteLargeBoard(benchmark::State& state) {
    auto& b = large();
    const auto out = b.path.string() + ".plain";
    for (auto _ : state) {
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        std::size_t at = 0;
        while (at < b.text.size()) {
            const std::size_t end = b.text.find('\n', at) + 1;
            f.write(b.text.data() + at, static_cast<std::streamsize>(end - at));
            at = end;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_PlainBufferedWriteLargeBoard)->Unit(benchmark::kMillisecond);

// 176 on the board of 100,000 pads once its extents are known.
void BM_VxExtentsLargeBoard(benchmark::State& state) {
    auto& b = large();
    double x0, x1, y0, y1;
    b.vx->getExtents(b.board, x0, x1, y0, y1);
    for (auto _ : state) benchmark::DoNotOptimize(b.vx->getExtents(b.board, x0, x1, y0, y1));
}
BENCHMARK(BM_VxExtentsLargeBoard)->Unit(benchmark::kMicrosecond);

// 176 right after a move, when every cached box is recomputed.
void BM_VxExtentsLargeBoardAfterMove(benchmark::State& state) {
    auto& b = large();
    std::vector<int32_t> comps;
    b.vx->listInsertsOfType(b.board, 3, comps);
    double x0, x1, y0, y1, step = 0;
    for (auto _ : state) {
        b.vx->moveInsert(b.board, comps.front(), 125 + (step += 1e-3), 125);
        benchmark::DoNotOptimize(b.vx->getExtents(b.board, x0, x1, y0, y1));
    }
}
BENCHMARK(BM_VxExtentsLargeBoardAfterMove)->Unit(benchmark::kMillisecond);

void BM_VxViewRedrawLargeBoard(benchmark::State& state) {
    auto& b = large();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "vxeditor_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    vxeditor::VxView view(b.vx);
    view.resize(1200, 800);
    b.vx->zoomExtents();
    QImage image(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) view.render(&image);
}
BENCHMARK(BM_VxViewRedrawLargeBoard)->Unit(benchmark::kMillisecond);

}  // namespace

// The viewer's speed: reading and writing the large board's .VX file against
// a plain line split and a plain buffered write of the same bytes, the
// extents of a board of 100,000 pads, and a full offscreen redraw of it; and
// the read of a board of 20,000 and 40,000 components at entity positions a
// file may choose, crafted to share the top bits of their Fibonacci products
// (the position index's old hash) against random ones: the ratio stays small
// and the same at twice the components.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CollidingNames.h"
#include "vxeditor/VxFileReader.h"
#include "vxeditor/VxFileWriter.h"
#include "vxeditor/qt/VxView.h"
#include "vxgen/vxgenBoards.h"

namespace {

// Generates one large board, keeps it in memory, as text and as a temporary file, and shares it
// among the read, write, extents and redraw benchmarks. The plain variants handle the same text or
// file and report the same byte count, so their throughputs compare directly with the reader's and
// writer's. The position benchmarks stand apart: they compose a small-format board text around a
// list of entity positions and read it from memory.
struct LargeBoard {
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    // The process id in the name keeps two runs at the same time from overwriting or deleting each
    // other's file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vxeditor_bench_large-" + std::to_string(::getpid()) + ".VX");
    std::string text;
    int16_t board = 0;

    ~LargeBoard() {
        // With the error_code form, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    LargeBoard() {
        vxgenBoards::large(*vx);
        text = vxeditor::VxFileWriter::text(vx->document());
        vxeditor::VxFileWriter::write(vx->document(), path.string());
        std::vector<int16_t> boards;
        vx->listGeometriesOfType(1, boards);
        // at() throws if the generated board lists no geometry of this type, rather than leaving a
        // bad number for the extents benchmarks.
        board = boards.at(0);
    }
};

LargeBoard& large() {
    // Built by whichever benchmark asks first and removed at program exit; since each one calls it
    // before its loop, generating the board is not timed.
    static LargeBoard b;
    return b;
}

void BM_VxReadLargeBoard(benchmark::State& state) {
    auto& b = large();
    for (auto _ : state) {
        // Each read gets a new document, so no iteration adds to the entities of the one before.
        auto doc = std::make_unique<vxeditor::VxDocument>();
        vxeditor::VxFileReader::read(b.path.string(), *doc);
        benchmark::DoNotOptimize(doc->nextPosition);
        state.PauseTiming();  // dropping the document is no part of reading it
        doc.reset();
        state.ResumeTiming();
    }
    // Counts the whole text once per iteration, so the rate is in bytes of the file, not in
    // entities.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_VxReadLargeBoard)->Unit(benchmark::kMillisecond);

void BM_PlainLineSplitLargeBoard(benchmark::State& state) {
    auto& b = large();
    for (auto _ : state) {
        // Opening the file is inside the loop, as it is for the reader, which is given a path.
        std::ifstream in(b.path, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_PlainLineSplitLargeBoard)->Unit(benchmark::kMillisecond);

// A board of one component insert at each of `positions`, every one of one
// land pattern of two pads.
std::string boardAtPositions(const std::vector<int32_t>& positions) {
    // Starts at 3 so that the NEXT position is at least 4 even for an empty list; positions 1 and
    // 2 are taken by the two pads. Positions 1048577 and 1048580 give a NEXT position of 1048581.
    int32_t last = 3;
    for (const int32_t p : positions) last = std::max(last, p);
    // Each NEXT number is one above the highest used below: geometries 1 to 3, layers 0 to 2, file
    // 1 and width 1. Keep them in step when adding an entry.
    std::string text = "VXTEXT 1\nUNIT 1\nNEXT geometry 4 layer 3 position " + std::to_string(last + 1) +
                       " file 2 keyword 1 width 2\n"
                       "LAYER 0 \"0\" type 0 colour 255 255 255 on 1 pair -1 property 0\n"
                       "LAYER 1 \"PAD_TOP\" type 6 colour 255 0 0 on 1 pair 2 property 0\n"
                       "LAYER 2 \"PAD_BOTTOM\" type 7 colour 0 0 255 on 1 pair 1 property 0\n"
                       "WIDTH 1 geometry 1\n"
                       "GEOMETRY 1 \"R20\" type 0 kind 1 fileno -1 pending 0\n"
                       "APERTURE shape 1 a 20 b 0 c 0 d 0 count 0 xoffset 0 yoffset 0 rotation 0 width 1\n"
                       "ENDGEOMETRY\n"
                       "GEOMETRY 2 \"LP\" type 5 kind 0 fileno 1 pending 0\n"
                       "INSERT 1 layer 1 class 0 shown 1 colour - geometry 1 name \"1\" itype 2 x -50 y 0 scale 1 rotation 0 mirror 0\n"
                       "INSERT 2 layer 1 class 0 shown 1 colour - geometry 1 name \"2\" itype 2 x 50 y 0 scale 1 rotation 0 mirror 0\n"
                       "ENDGEOMETRY\n"
                       "GEOMETRY 3 \"BRD\" type 1 kind 0 fileno 1 pending 0\n";
    // Spreads the components 1000 to a row, 200 units apart: i = 1234 becomes U1235 at x 46800, y
    // 200.
    for (std::size_t i = 0; i < positions.size(); ++i)
        text += "INSERT " + std::to_string(positions[i]) + " layer -1 class 0 shown 1 colour - geometry 2 name \"U" +
                std::to_string(i + 1) + "\" itype 3 x " + std::to_string(i % 1000 * 200) + " y " +
                std::to_string(i / 1000 * 200) + " scale 1 rotation 0 mirror 0\n";
    text += "ENDGEOMETRY\nFILE 1 \"BRD\" fileno 1 geometry 3 shown 1 x 0 y 0 scale 1 rotation 0 mirrored 0 reserved 0\n"
            "END VX\n";
    return text;
}

void readAtPositions(benchmark::State& state, const std::vector<int32_t>& positions) {
    // Composed once before the loop and read from memory, so neither building the text nor disk
    // access is in the time.
    const std::string text = boardAtPositions(positions);
    for (auto _ : state) {
        auto doc = std::make_unique<vxeditor::VxDocument>();
        try {
            vxeditor::VxFileReader::readText(text, "POSITIONS.VX", *doc);
        } catch (const std::exception& e) {
            // A text the reader rejects is reported as an error of this benchmark and ends its
            // loop, instead of the exception stopping the whole program.
            state.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(doc->nextPosition);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    // Items are components, so the rates at 20,000 and 40,000 compare directly: if the cost per
    // component stays the same, so does the rate.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(positions.size()));
}

// Above the plain table's reach, so that every position goes to the open-addressing table.
constexpr int32_t kBeyondDense = 1 << 20;

// Differs from the random variant only in how the positions are chosen; count, lower bound and
// board text are the same, so a gap between the two comes from the positions.
void BM_VxReadCraftedPositions(benchmark::State& state) {
    readAtPositions(state, bench::fibonacciCollidingPositions(static_cast<std::size_t>(state.range(0)), kBeyondDense));
}
void BM_VxReadRandomPositions(benchmark::State& state) {
    readAtPositions(state, bench::randomPositions(static_cast<std::size_t>(state.range(0)), kBeyondDense));
}
BENCHMARK(BM_VxReadCraftedPositions)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VxReadRandomPositions)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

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
            // <= rather than < lets the field after a final blank, or the single field of an empty
            // line, be counted as an empty string. "WIDTH 1 geometry 1" is 18 characters long and
            // gives 4 fields; at then becomes 19 and the loop ends.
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
    // Written beside the board's file, not over it, because the read benchmarks use that one.
    const auto out = b.path.string() + ".out";
    for (auto _ : state) vxeditor::VxFileWriter::write(b.vx->document(), out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_VxWriteLargeBoard)->Unit(benchmark::kMillisecond);

void BM_PlainBufferedWriteLargeBoard(benchmark::State& state) {
    auto& b = large();
    const auto out = b.path.string() + ".plain";
    for (auto _ : state) {
        // The stream is closed at the end of each iteration, so flushing its buffer is part of the
        // time.
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        std::size_t at = 0;
        while (at < b.text.size()) {
            // Takes the line with its newline. The last line must end in one as well: otherwise
            // find returns npos, and npos + 1 is 0.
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
    // This untimed call computes the extents, so the loop measures only the repeated query.
    b.vx->getExtents(b.board, x0, x1, y0, y1);
    for (auto _ : state) benchmark::DoNotOptimize(b.vx->getExtents(b.board, x0, x1, y0, y1));
}
BENCHMARK(BM_VxExtentsLargeBoard)->Unit(benchmark::kMicrosecond);

// 176 right after a move, when every cached box is recomputed.
void BM_VxExtentsLargeBoardAfterMove(benchmark::State& state) {
    auto& b = large();
    std::vector<int32_t> comps;
    // One insert is moved again and again, so the list must hold at least one.
    b.vx->listInsertsOfType(b.board, 3, comps);
    double x0, x1, y0, y1, step = 0;
    for (auto _ : state) {
        // step grows by 0.001 each time, giving x = 125.001, 125.002 and so on, so every move
        // really changes the position. The move itself is timed with the query, and the shared
        // board keeps the last position.
        b.vx->moveInsert(b.board, comps.front(), 125 + (step += 1e-3), 125);
        benchmark::DoNotOptimize(b.vx->getExtents(b.board, x0, x1, y0, y1));
    }
}
BENCHMARK(BM_VxExtentsLargeBoardAfterMove)->Unit(benchmark::kMillisecond);

void BM_VxViewRedrawLargeBoard(benchmark::State& state) {
    auto& b = large();
    // Must run before QApplication is created, which reads the variable then; a platform already
    // chosen in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "vxeditor_bench";
    static char* argv[] = {name, nullptr};
    // A process may have only one QApplication, and it keeps referring to argc and argv, so all of
    // them are static and the object is never deleted. It has to exist before the view, which is a
    // widget.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    vxeditor::VxView view(b.vx);
    view.resize(1200, 800);
    // Brings the whole board into the view, so that each redraw covers all of it and not a part.
    b.vx->zoomExtents();
    // The same size as the view, so the rendering is not cut off.
    QImage image(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) view.render(&image);
}
BENCHMARK(BM_VxViewRedrawLargeBoard)->Unit(benchmark::kMillisecond);

}  // namespace

// The project file of the large board (5,000 components with 100,000 subtype
// pins, 300 land patterns with 6,000 pads, 300 packages with 6,000 pins, a
// panel with four instances, 2,000 thresholds), model built in memory:
//   write: mdlSaveLoad::writeProjectFile against a plain buffered write of the
//          same bytes (fwrite per line, flushed and synced), both in bytes/s;
//   read:  the parse with clsXMLProject over the CAD-side model against a raw
//          expat parse of the same bytes with empty handlers;
//   many attributes: one element of 100,000 and of 400,000 attributes through
//          the reader with empty handlers against the raw expat parse of the
//          same bytes: the ratio stays the same at four times the attributes;
//   colliding names: one element of 10,000, 20,000 and 40,000 attributes, and
//          as many sibling elements, whose names share one value of the
//          standard library's string hash, against the raw expat parse of the
//          same bytes: the ratio stays the same at four times the names.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <expat.h>

#include "CollidingNames.h"
#include "LargeBoard.h"
#include "app/clsXMLErrorHandler.h"
#include "compat/TextFile.h"
#include "compat/Variant.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlSaveLoad.h"
#include "saxxml/ContentHandler.h"
#include "saxxml/SaxReader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLandPatterns = 300, kPads = 6000;

std::string named(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

// The large board's four land patterns and packages, filled up to 300 each with
// 6,000 pads and pins in all, one panel with four instances.
void addCadExtras(clsProject& p) {
    auto board = p.colBoards()->Item("1");
    int pads = 0;
    for (const auto& lp : *board->colLandPatterns()) pads += lp->colPads()->Count();
    const int extra = kLandPatterns - board->colLandPatterns()->Count();
    for (int i = 0; i < extra; ++i) {
        const int32_t geometry = 1000 + i;
        auto lp = board->colLandPatterns()->Add(geometry, named("LP", i), true, std::to_string(geometry));
        const int n = (kPads - pads) / (extra - i);
        for (int k = 1; k <= n; ++k)
            lp->colPads()->Add(std::to_string(k), 100, 0, 0.5f * static_cast<float>(k), 0, "Round", 0.4f, 0.4f, 0,
                               std::to_string(k));
        pads += n;
    }
    auto panel = p.colPanels()->Add(2, 2, "PANEL", 2, 8, 1000, 500, "2");
    for (int i = 1; i <= 4; ++i)
        panel->colBoardInstances()->Add(named("B", i), 200 + i, 1, 250.0f * static_cast<float>(i), 0, 0, 0,
                                        named("B", i));
}

// Everything the project file carries beyond the CAD data.
std::shared_ptr<clsProject> makeWrittenProject() {
    auto p = LargeBoard::makeLargeProject();
    addCadExtras(*p);
    p->strCurrentBoard = "1";  // as a CAD import sets it; the read refuses a board that is none of the project's
    int pins = 0;
    for (const auto& k : *p->colPackages()) pins += k->colPins()->Count();
    const int extra = kLandPatterns - p->colPackages()->Count();
    for (int i = 0; i < extra; ++i) {
        const std::string name = named("PKG", i);
        auto k = p->colPackages()->Add(name, 2000 + i, true, "Res", 1, 1.6, 0.8, "Library", "Assigned", 0, 0, name);
        const int n = (kPads - pins) / (extra - i);
        for (int j = 1; j <= n; ++j)
            k->colPins()->Add(std::to_string(j), j, "Round", 0.3, 0.3, 0, 0.5 * j, 0, 0, 0, 1.27, "Res", name, true,
                              0.5 * j, 0, "Round", 0.4, 0.4, 650, 2, std::to_string(j));
        pins += n;
    }
    for (const auto& lp : *p->colBoards()->Item("1")->colLandPatterns())
        for (const auto& pad : *lp->colPads()) {
            pad->strDefaultPinShape = "Round";
            pad->dblDefaultPinPitch = 1.27;
            pad->strXGroup = "X1";
            pad->strYGroup = "Y1";
        }
    auto initial = p->colThresholdsInitial()->Add("ORB2", "ORB2");
    auto tuned = p->colThresholdsTuned()->Add("ORB2", "ORB2");
    for (int a = 0; a < 10; ++a) {
        const std::string alg = named("ALG", a);
        auto ia = initial->colThreshInitialAlgs()->Add(alg, alg);
        for (int t = 0; t < 100; ++t)
            ia->colThresholds()->Add(named("T", t), "0.5", "comment", "initial", named("T", t));
        auto ta = tuned->colThreshAlgs()->Add(alg, alg);
        for (int s = 0; s < 10; ++s) {
            auto sub = ta->colThreshSubtypes()->Add(named("S", s), s, named("S", s));
            for (int t = 0; t < 10; ++t)
                sub->colThresholds()->Add(named("T", t), "0.7", "tuned", "tuned", named("T", t));
        }
    }
    return p;
}

// What the CAD import builds: the same boards, land patterns, pads and panel, no subtype pins or packages.
std::shared_ptr<clsProject> makeCadSide() {
    auto p = LargeBoard::makeLargeProject();
    addCadExtras(*p);
    for (const auto& c : *p->colBoards()->Item("1")->colComponents()) c->colSubtypePins(std::make_shared<colSubtypePins>());
    p->colPackages(std::make_shared<colPackages>());
    return p;
}

struct Files {
    fs::path dir = fs::temp_directory_path() / ("project_file_bench." + std::to_string(::getpid()));
    fs::path project = dir / "LARGE.k7r";
    std::string bytes;

    Files() {
        fs::create_directories(dir);
        gProject = makeWrittenProject();
        ProjectFileWriteResult result;
        if (!mdlSaveLoad::writeProjectFile(project.string(), result)) std::fprintf(stderr, "%s\n", result.strCause.c_str());
        bytes = compat::readFileBytes(project);
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Files& files() {
    static Files f;
    return f;
}

void BM_WriteProjectFile(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        ProjectFileWriteResult result;
        if (!mdlSaveLoad::writeProjectFile(f.project.string(), result)) state.SkipWithError(result.strCause.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond);

void BM_PlainBufferedWrite(benchmark::State& state) {
    Files& f = files();
    const fs::path plain = f.dir / "plain.k7r";
    std::vector<std::string_view> lines;
    for (size_t from = 0; from < f.bytes.size();) {
        const size_t end = f.bytes.find('\n', from) + 1;
        lines.emplace_back(f.bytes.data() + from, end - from);
        from = end;
    }
    for (auto _ : state) {
        FILE* out = std::fopen(plain.c_str(), "wb");
        for (const auto& l : lines) std::fwrite(l.data(), 1, l.size(), out);
        std::fflush(out);
        ::fsync(::fileno(out));
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_PlainBufferedWrite)->Unit(benchmark::kMillisecond);

void BM_ReadProjectFile(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = makeCadSide();
        state.ResumeTiming();
        auto handler = std::make_shared<clsXMLProject>(target);
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseText(f.bytes, "LARGE.k7r");
        if (!handler->failures().empty()) {
            state.SkipWithError(handler->failures().front().strDescription.c_str());
            break;
        }
        state.PauseTiming();
        target.reset();  // the release of the model is not part of the read
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond);

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}

// The bytes parsed by expat alone with empty handlers, the floor of every read.
void rawExpatParse(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("ISO-8859-1");
        XML_SetElementHandler(parser, noStart, noEnd);
        if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) != XML_STATUS_OK)
            state.SkipWithError("parse failed");
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The bytes through the reader with empty handlers.
void emptyHandlersParse(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        saxxml::SaxReader reader;
        reader.setContentHandler(std::make_shared<saxxml::ContentHandler>());
        reader.parseText(bytes, "BENCH.xml");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_RawExpatParse(benchmark::State& state) {
    rawExpatParse(state, files().bytes);
}
BENCHMARK(BM_RawExpatParse)->Unit(benchmark::kMillisecond);

// An element of n attributes, each named apart.
const std::string& manyAttributes(int64_t n) {
    static std::map<int64_t, std::string> made;
    std::string& bytes = made[n];
    if (bytes.empty()) {
        bytes = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<TRACE_WISE";
        // Names of one length and last letter: no quick test tells them apart.
        char name[32];
        for (int64_t i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, " a%07lldz=\"1\"", static_cast<long long>(i));
            bytes += name;
        }
        bytes += "/>\n";
    }
    return bytes;
}

void BM_ReadManyAttributes(benchmark::State& state) {
    emptyHandlersParse(state, manyAttributes(state.range(0)));
}
BENCHMARK(BM_ReadManyAttributes)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_RawExpatManyAttributes(benchmark::State& state) {
    rawExpatParse(state, manyAttributes(state.range(0)));
}
BENCHMARK(BM_RawExpatManyAttributes)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// One element of n attributes whose names collide (`true`), or n empty sibling
// elements of such names below one root.
const std::string& collidingNamesDocument(int64_t n, bool attributes) {
    static std::map<std::pair<int64_t, bool>, std::string> made;
    std::string& bytes = made[{n, attributes}];
    if (bytes.empty()) {
        bytes = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<TRACE_WISE";
        if (!attributes) bytes += ">";
        for (const std::string& name : bench::collidingNames(static_cast<std::size_t>(n)))
            bytes += attributes ? " " + name + "=\"1\"" : "<" + name + "/>";
        bytes += attributes ? "/>\n" : "</TRACE_WISE>\n";
    }
    return bytes;
}

void readCollidingNames(benchmark::State& state, bool attributes) {
    if (!bench::collideHere(bench::collidingNames(2))) state.SetLabel("names do not collide in this library");
    emptyHandlersParse(state, collidingNamesDocument(state.range(0), attributes));
}

void expatCollidingNames(benchmark::State& state, bool attributes) {
    rawExpatParse(state, collidingNamesDocument(state.range(0), attributes));
}

// The same element of colliding attribute names read as a project file.
void BM_ProjectFileCollidingAttributes(benchmark::State& state) {
    const std::string& bytes = collidingNamesDocument(state.range(0), true);
    for (auto _ : state) {
        auto handler = std::make_shared<clsXMLProject>(std::make_shared<clsProject>());
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseText(bytes, "COLLIDING.k7r");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ProjectFileCollidingAttributes)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ReadCollidingAttributes(benchmark::State& state) { readCollidingNames(state, true); }
void BM_RawExpatCollidingAttributes(benchmark::State& state) { expatCollidingNames(state, true); }
void BM_ReadCollidingSiblings(benchmark::State& state) { readCollidingNames(state, false); }
void BM_RawExpatCollidingSiblings(benchmark::State& state) { expatCollidingNames(state, false); }
BENCHMARK(BM_ReadCollidingAttributes)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawExpatCollidingAttributes)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCollidingSiblings)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawExpatCollidingSiblings)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

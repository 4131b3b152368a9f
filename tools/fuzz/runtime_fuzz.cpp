// Fuzz target of the engine's board loader and joint loop: a small board of
// ORB2 joints (two views of two slices, a subview at 0 and one at 45 degrees)
// written once as a runtime folder by the tests' runtime-folder writer, then
// per input the folder put back, changed by the input's mutations and loaded
// by LoadBoardCAD by the engine in this process with the real ORB2.so. A share
// of the boards that load (one input in 16, chosen by the input's bytes) is
// also inspected once on flat synthetic images; RUNTIME_FUZZ_INSPECT=N in the
// environment inspects one in N, 1 every one, 0 none (an inspection costs some
// thirty loads). The folder lies in /dev/shm when
// there is one: the load's file opens are most of its time on a disc. A load
// may fail; the run must end and nothing may crash.
//
// Input: 8-byte mutations, each the file (byte 0, modulo the folder's files in
// name order) and the operation (byte 1):
// - below 0x80, a word written: its width (0 one byte, 1 two, else four), the
//   offset (bytes 2-3, modulo the file's size) and the value (bytes 4-7,
//   little-endian);
// - 0x80 to 0xBF, records appended: copies of record (bytes 2-3, modulo the
//   file's records), 1 + byte 4 modulo 4 of them, at the file's end;
// - 0xC0 to 0xFF, records dropped: 1 + byte 4 modulo 4 of them from record
//   (bytes 2-3, modulo the file's records) on.
// A record is one of the table's fixed size (a byte for the other files);
// with bit 0 of byte 5 set an append or drop also changes the board record's
// count of that table by as many records. And for BOARD.RTF a resize is a
// change of board 1's counts instead: the count (bytes 2-3 modulo 6: views,
// joint records, sorted joints, configuration values, FOVs, cross-reference
// capacity) plus the signed byte 4, or set to bytes 4-7 when byte 5 is not 0.
// The seeds count the files as: 0 TT650_0.DAT, 1 ALGOLIST, 2 ALGO_CFG,
// 3 FOV_XREF, 4 JOINTLST, 5 RPTCAD, 6 SLICEALG, 7 SLICE_ZS, 8 SUBVIEWS,
// 9 VIEWLIST, 10 VIEW_DZ, 11 BOARD, 12 PANEL, 13 THRSHLDS.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "HostBoard.h"
#include "HostEnvironment.h"
#include "HostRuntimeFolder.h"
#include "HostServers.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/records/MSCMD_END_REPLY.h"
#include "vexarlib/records/VOZ_INSPECT.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t frameWidth = 64, frameHeight = 48;
constexpr int32_t views = 2, slices = 2;
// Images of more views and slices than the board has: appended views and a changed slice
// count still find their images (a view waiting for one that never comes costs seconds).
constexpr int32_t imageViews = 16, imageSlices = 2 * slices;

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "runtime fuzz set-up: %s\n", what);
    std::abort();
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Setup {
    fs::path work;
    std::unique_ptr<vexarhost::HostEnvironment> env;
    std::unique_ptr<vexarhost::HostServers> servers;
    std::unique_ptr<CVexar> engine;
    uint32_t inspectShare = 16;            // one board that loads in this many is inspected, 0 none
    fs::path boardFile;                    // BOARD.RTF
    std::map<fs::path, std::string> files;  // the written folder
    std::vector<fs::path> names;

    Setup() {
        char self[4096] = {};
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        require(n > 0, "the program's own path");
        const fs::path orb2 = fs::path(self).parent_path().parent_path() / "orb2" / "ORB2.so";
        require(fs::exists(orb2), "ORB2.so beside the program's bin folder");
        std::error_code ec;
        const fs::path memory = "/dev/shm";
        work = (fs::is_directory(memory, ec) ? memory : fs::temp_directory_path()) /
               ("runtime-fuzz-" + std::to_string(::getpid()));
        const char* inspectSwitch = std::getenv("RUNTIME_FUZZ_INSPECT");
        if (inspectSwitch) inspectShare = static_cast<uint32_t>(std::strtoul(inspectSwitch, nullptr, 10));
        fs::create_directories(work);
        env = std::make_unique<vexarhost::HostEnvironment>(
            work, std::vector<std::pair<std::string, fs::path>>{{"ORB2.so", orb2}},
            "[IMGMGR]\nsysFrameWidth=" + std::to_string(frameWidth) + "\nsysFrameHeight=" + std::to_string(frameHeight) +
                "\n");
        // Algorithms 1 and 2 of family 3: ORB2's locator and SPC.
        const RuntimeBoard board = vexarhost::makeTestBoard(views, slices, 3, 45, 3, 650.0f);
        vexarhost::writeRuntimeFolder(*env, board, "PANEL1", "BOARD1", 1, {"# thresholds of PANEL1"});
        RuntimeBoard images = board;
        images.views.resize(imageViews, images.views.back());
        for (RuntimeBoard::View& v : images.views) v.sliceHeights.resize(imageSlices, 0);
        const fs::path imageFolder = work / "images";
        vexarhost::writeBoardImages(imageFolder, images, frameWidth, frameHeight,
                                    [](int32_t v, int32_t s) { return 60.0f + 40.0f * ((v + s) % 2); });
        vexarhost::ServerOptions options;
        options.frameWidth = frameWidth;
        options.frameHeight = frameHeight;
        servers = std::make_unique<vexarhost::HostServers>(imageFolder, options);
        for (const fs::path& root : {work / "rtf", env->releaseRoot() / "CALIB"}) {
            if (!fs::exists(root)) continue;
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file()) files[e.path()] = readBytes(e.path());
        }
        for (const auto& [path, bytes] : files) {
            if (!bytes.empty()) names.push_back(path);
            if (path.filename() == "BOARD.RTF") boardFile = path;
        }
        require(!names.empty() && !boardFile.empty(), "the runtime folder");
        engine = std::make_unique<CVexar>();
        require(engine->Init() == 0, "the engine's Init");
        require(GetAlgFamilyNumber("ORB2") == 3, "ORB2 as family 3");
    }
    ~Setup() {
        if (engine) engine->DeInit();
        engine.reset();
        servers.reset();
        env.reset();
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    // The files the last input changed, as written.
    void restore() {
        for (const fs::path& p : changed) writeBytes(p, files.at(p));
        changed.clear();
    }
    std::vector<fs::path> changed;
};

Setup& setup() {
    static Setup s;
    return s;
}

// A table's record size and the offset of its count in a board record (0: none).
struct TableShape {
    std::size_t record;
    std::size_t boardCount;
};

TableShape shapeOf(const fs::path& file) {
    static const std::map<std::string, TableShape> shapes = {
        {"VIEWLIST.RTF", {64, 276}}, {"JOINTLST.RTF", {44, 284}}, {"ALGO_CFG.RTF", {4, 304}},
        {"SUBVIEWS.RTF", {40, 0}},   {"SLICE_ZS.RTF", {4, 0}},    {"SLICEALG.RTF", {16, 0}},
        {"ALGOLIST.RTF", {2, 0}},    {"VIEW_DZ.RTF", {4, 0}},     {"BOARD.RTF", {332, 0}}};
    const auto it = shapes.find(file.filename().string());
    return it == shapes.end() ? TableShape{1, 0} : it->second;
}

// The board record's counts a resize of BOARD.RTF changes.
constexpr std::size_t boardCounts[] = {276, 284, 288, 304, 308, 312};

void addToWord(std::string& bytes, std::size_t offset, int64_t delta, bool set = false, int32_t value = 0) {
    if (offset + 4 > bytes.size()) return;
    int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    word = set ? value : static_cast<int32_t>(static_cast<uint32_t>(word) + static_cast<uint32_t>(delta));
    std::memcpy(bytes.data() + offset, &word, 4);
}

// Whether the input's board is inspected: one input in the share, by a hash of its bytes,
// so that an input found inspects again when it is run alone.
bool inspected(const Setup& s, const uint8_t* data, std::size_t size) {
    if (s.inspectShare <= 1) return s.inspectShare == 1;
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash % s.inspectShare == 0;
}

void mutate(Setup& s, const uint8_t* data, std::size_t size) {
    std::map<fs::path, std::string> changed;
    const auto bytesOf = [&](const fs::path& file) -> std::string& {
        auto it = changed.find(file);
        if (it == changed.end()) it = changed.emplace(file, s.files.at(file)).first;
        return it->second;
    };
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        const uint8_t* m = data + at;
        const fs::path& file = s.names[m[0] % s.names.size()];
        std::string& bytes = bytesOf(file);
        const std::size_t index = static_cast<std::size_t>(m[2]) | (static_cast<std::size_t>(m[3]) << 8);
        if (m[1] < 0x80) {
            if (bytes.empty()) continue;
            const std::size_t width = m[1] == 0 ? 1 : m[1] == 1 ? 2 : 4;
            const std::size_t offset = index % bytes.size();
            for (std::size_t k = 0; k < width && offset + k < bytes.size(); ++k)
                bytes[offset + k] = static_cast<char>(m[4 + k]);
            continue;
        }
        if (file == s.boardFile) {
            int32_t value = 0;
            std::memcpy(&value, m + 4, 4);
            addToWord(bytes, boardCounts[index % std::size(boardCounts)], static_cast<int8_t>(m[4]), m[5] != 0, value);
            continue;
        }
        const TableShape shape = shapeOf(file);
        const std::size_t records = bytes.size() / shape.record;
        const std::size_t count = 1 + m[4] % 4;
        int64_t delta = 0;
        if (m[1] < 0xC0) {
            if (records == 0) continue;
            const std::string copy = bytes.substr((index % records) * shape.record, shape.record);
            for (std::size_t k = 0; k < count; ++k) bytes += copy;
            delta = static_cast<int64_t>(count);
        } else {
            if (records == 0) continue;
            const std::size_t first = index % records, dropped = std::min(count, records - first);
            bytes.erase(first * shape.record, dropped * shape.record);
            delta = -static_cast<int64_t>(dropped);
        }
        if ((m[5] & 1) && shape.boardCount) addToWord(bytesOf(s.boardFile), shape.boardCount, delta);
    }
    for (const auto& [path, bytes] : changed) {
        writeBytes(path, bytes);
        s.changed.push_back(path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Setup& s = setup();
    CxLog::clear();
    s.restore();
    mutate(s, data, size);
    CVexar& engine = *s.engine;
    // An empty request first, so that the load reads the folder again.
    LOAD_BRDCAD_INFO none{};
    engine.LoadBoardCAD(&none);
    LOAD_BRDCAD_INFO request{};
    request.boardNumber = 1;
    std::strcpy(request.panelName, "PANEL1");
    std::strcpy(request.boardName, "BOARD1");
    if (engine.LoadBoardCAD(&request) != 0 || !engine.getCAD() || !engine.getCAD()->loaded ||
        !inspected(s, data, size))
        return 0;
    const int32_t count = engine.getCAD()->viewCount();
    if (count <= 0 || engine.LoadTestViewList(1, nullptr, count) != 0) return 0;
    VOZ_INSPECT inspect{};
    inspect.processorsToStart = 2;
    inspect.selectorA = inspect.selectorB = inspect.selectorA23 = inspect.selectorB23 = -1;
    if (engine.StartInspection(&inspect) != 0) return 0;
    MSCMD_END_REPLY reply{};
    engine.EndInspection(&reply);
    return 0;
}

// Fuzz target of the engine's board loader and joint loop: a small board of
// ORB2 joints (two views of two slices, a subview at 0 and one at 45 degrees)
// written once as a runtime folder by the tests' runtime-folder writer, then
// per input the folder put back, changed by the input's word mutations and
// loaded by LoadBoardCAD by the engine in this process with the real ORB2.so.
// With RUNTIME_FUZZ_INSPECT=1 in the environment a board that loads is also
// inspected once on flat synthetic images (some ten times slower per input).
// The folder lies in /dev/shm when there is one: the load's file opens are
// most of its time on a disc. A load may fail; the run must end and nothing
// may crash.
//
// Input: 8-byte mutations, each the file (byte 0, modulo the folder's files in
// name order), the width (byte 1: 0 one byte, 1 two, else four), the offset
// (bytes 2-3, modulo the file's size) and the value (bytes 4-7, little-endian).
// The seeds count the files as: 0 TT650_0.DAT, 1 ALGOLIST, 2 ALGO_CFG,
// 3 FOV_XREF, 4 JOINTLST, 5 RPTCAD, 6 SLICEALG, 7 SLICE_ZS, 8 SUBVIEWS,
// 9 VIEWLIST, 10 VIEW_DZ, 11 BOARD, 12 PANEL, 13 THRSHLDS.
#include <unistd.h>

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
// Images of more slices than the board has: a changed slice count still finds its images.
constexpr int32_t imageSlices = 2 * slices;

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
    bool inspect = false;                  // each board that loads is inspected too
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
        inspect = inspectSwitch && std::strcmp(inspectSwitch, "1") == 0;
        fs::create_directories(work);
        env = std::make_unique<vexarhost::HostEnvironment>(
            work, std::vector<std::pair<std::string, fs::path>>{{"ORB2.so", orb2}},
            "[IMGMGR]\nsysFrameWidth=" + std::to_string(frameWidth) + "\nsysFrameHeight=" + std::to_string(frameHeight) +
                "\n");
        // Algorithms 1 and 2 of family 3: ORB2's locator and SPC.
        const RuntimeBoard board = vexarhost::makeTestBoard(views, slices, 3, 45, 3, 650.0f);
        vexarhost::writeRuntimeFolder(*env, board, "PANEL1", "BOARD1", 1, {"# thresholds of PANEL1"});
        RuntimeBoard images = board;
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
        for (const auto& [path, bytes] : files)
            if (!bytes.empty()) names.push_back(path);
        require(!names.empty(), "the runtime folder");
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

void mutate(Setup& s, const uint8_t* data, std::size_t size) {
    std::map<fs::path, std::string> changed;
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        const fs::path& file = s.names[data[at] % s.names.size()];
        auto it = changed.find(file);
        if (it == changed.end()) it = changed.emplace(file, s.files.at(file)).first;
        std::string& bytes = it->second;
        const std::size_t width = data[at + 1] == 0 ? 1 : data[at + 1] == 1 ? 2 : 4;
        const std::size_t offset = (static_cast<std::size_t>(data[at + 2]) | (static_cast<std::size_t>(data[at + 3]) << 8)) %
                                   bytes.size();
        for (std::size_t k = 0; k < width && offset + k < bytes.size(); ++k) bytes[offset + k] = static_cast<char>(data[at + 4 + k]);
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
    if (engine.LoadBoardCAD(&request) != 0 || !engine.getCAD() || !engine.getCAD()->loaded || !s.inspect) return 0;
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

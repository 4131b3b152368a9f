/*
 * Construction goes from the outside in: work folder, environment, servers, engine. Destruction
 * runs the other way, so the engine is gone before the servers it talks to. Building a harness
 * does not call Init; a test does that itself, once the images it needs are written, and can ask
 * for the recorder after the engine has loaded Image.so. The log, the mailbox time-outs and the
 * virtual clock are shared by the whole process, so they are reset here to keep one test from
 * disturbing the next.
 */
#pragma once
// One engine in a host of its own for a test: a temporary work folder with a
// release root whose bin folder links the test family (Image.so) and any
// other libraries asked for, the root variables and class-query file, the
// machine's servers over an image folder, and the engine object.

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HostBoard.h"
#include "HostEnvironment.h"
#include "HostServers.h"
#include "TestFamilyRecorder.h"
#include "TestSupport.h"
#include "framestore/CMSProcState.h"
#include "machipc/ImgMgrServer.h"
#include "machipc/PgmFile.h"
#include "framestore/CLocalImgBufs.h"
#include "machipc/MachineServer.h"
#include "machipc/ViewerServer.h"
#include "sysframe/CxLMailBox.h"
#include "sysframe/CxLog.h"
#include "sysframe/CxTime.h"
#include "vexarlib/engine/CVexar.h"

namespace enginetest {

// Without TW_BINARY_DIR the folder is taken relative to the current directory, so the result then
// depends on where the tests are started.
inline std::filesystem::path familyDir() {
    const char* bin = std::getenv("TW_BINARY_DIR");
    return std::filesystem::path(bin ? bin : ".") / "testfamily";
}

struct HarnessOptions {
    vexarhost::ServerOptions servers;
    std::string classQuery;  // extra class-query text
    // Assigning a new list replaces this default; Image.so has to stay in it for recorder() to
    // find anything.
    std::vector<std::pair<std::string, std::filesystem::path>> plugins{{"Image.so", familyDir() / "Image.so"}};
    std::string offsets;  // offsets.txt of the image folder, when given
    // Puts 0 into the class-query file only; the servers still get servers.frameHeight.
    bool frameHeightZero = false;
};

// The options of a harness whose machine frame is width x height (that of a compiled board).
inline HarnessOptions withFrame(int32_t width, int32_t height) {
    HarnessOptions o;
    o.servers.frameWidth = width;
    o.servers.frameHeight = height;
    return o;
}

class EngineHarness {
public:
    explicit EngineHarness(HarnessOptions o = {}) : options_(std::move(o)) {
        CxLog::clear();
        CxLMailBox::clearPostTimeOuts();
        std::string query = "[IMGMGR]\nsysFrameWidth=" + std::to_string(options_.servers.frameWidth) +
                            "\nsysFrameHeight=" + std::to_string(options_.frameHeightZero ? 0 : options_.servers.frameHeight) +
                            "\n" + options_.classQuery;
        env_ = std::make_unique<vexarhost::HostEnvironment>(dir_.path(), options_.plugins, query);
        std::filesystem::create_directories(images());
        // Written before the servers are created over the folder, so the file is already there
        // when they start.
        if (!options_.offsets.empty()) twtest::writeFileBytes(images() / "offsets.txt", options_.offsets);
        servers_ = std::make_unique<vexarhost::HostServers>(images(), options_.servers);
        engine_ = std::make_unique<CVexar>();
    }
    ~EngineHarness() {
        // The engine goes first, while its servers are still up. The resets below also cover a
        // test that an ASSERT ended between switching a time-out or the clock on and off.
        engine_.reset();
        servers_.reset();
        env_.reset();
        CxLMailBox::clearPostTimeOuts();
        CxSetVirtualClock(false);
    }

    CVexar& engine() { return *engine_; }
    void destroyEngine() { engine_.reset(); }
    std::filesystem::path images() const { return dir_.path() / "images"; }
    const std::filesystem::path& rel() const { return env_->releaseRoot(); }
    const std::filesystem::path& work() const { return dir_.path(); }
    vexarhost::HostEnvironment& environment() { return *env_; }
    ImgMgrServer* imageServer() { return servers_->images(); }
    MachineServer* machine() { return servers_->machine(); }
    ViewerServer* viewer() { return servers_->viewer(); }
    int32_t frameWidth() const { return options_.servers.frameWidth; }
    int32_t frameHeight() const { return options_.servers.frameHeight; }

    void install(const RuntimeBoard& board, const std::string& panel = "PANEL1", const std::string& name = "BOARD1",
                 int32_t number = 1) {
        vexarhost::installBoard(*engine_, board, panel, name, number);
    }
    // The gray depends only on view and slice: view 3, slice 1 gives 100 + 30 + 1 = 131, so a
    // pixel tells a test which image it came from.
    void writeImages(const RuntimeBoard& board, float value = 100.0f) {
        vexarhost::writeBoardImages(images(), board, frameWidth(), frameHeight(),
                                    [value](int32_t v, int32_t s) { return value + 10.0f * v + s; });
    }

    // The recorder of the Image.so the engine loaded (found among the loaded modules).
    static TestFamilyRecorder* recorder() {
        std::string loaded;
        ::dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                const std::string name = info->dlpi_name ? info->dlpi_name : "";
                const std::string tail = "/Image.so";
                if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
                    *static_cast<std::string*>(out) = name;
                    return 1;
                }
                return 0;
            },
            &loaded);
        if (loaded.empty()) return nullptr;
        // RTLD_NOLOAD yields a handle only if the library is already resident, so this reaches the
        // engine's own instance and never loads a second one. The dlclose drops just the reference
        // taken here; the function stays callable because the engine still holds the library.
        void* h = ::dlopen(loaded.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!h) return nullptr;
        auto fn = reinterpret_cast<TestFamilyRecorder* (*)()>(::dlsym(h, "TestFamilyRecorderAddr"));
        ::dlclose(h);
        return fn ? fn() : nullptr;
    }

    static VOZ_INSPECT inspectRequest(int32_t processors = 2, int32_t kind = 0) {
        VOZ_INSPECT r{};
        r.processorsToStart = processors;
        r.inspectionKind = kind;
        r.selectorA = r.selectorB = r.selectorA23 = r.selectorB23 = -1;
        return r;
    }

    // Waits (real time, bounded) until the condition holds.
    template <class F>
    static bool eventually(F&& condition, int ms = 10000) {
        // The sleeps are real even while the virtual clock is on. The check after the loop catches
        // a condition that came true during the last sleep.
        for (int i = 0; i < ms; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

private:
    HarnessOptions options_;
    twtest::TempDir dir_;
    std::unique_ptr<vexarhost::HostEnvironment> env_;
    std::unique_ptr<vexarhost::HostServers> servers_;
    std::unique_ptr<CVexar> engine_;
};

}  // namespace enginetest

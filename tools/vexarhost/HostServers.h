#pragma once
// The machine's servers as the host registers them for the engine: the image
// manager over an image folder, the machine controller, the viewer and the
// drawing window "DRAWCAD" of the calibration plots (each optional). They are unregistered, and the image-buffer table destroyed, when
// the object ends.

#include <cstdint>
#include <filesystem>
#include <memory>

class ImgMgrServer;
class MachineServer;
class ViewerServer;
class DrawCadServer;

namespace vexarhost {

struct ServerOptions {
    bool imageServer = true;
    bool machine = true;
    bool viewer = true;
    bool drawCad = true;
    int32_t frameWidth = 64;
    int32_t frameHeight = 48;
    int32_t imageBuffers = 16;
};

class HostServers {
public:
    HostServers(const std::filesystem::path& imageFolder, const ServerOptions& options);
    ~HostServers();
    HostServers(const HostServers&) = delete;
    HostServers& operator=(const HostServers&) = delete;

    ImgMgrServer* images() const { return images_.get(); }
    MachineServer* machine() const { return machine_.get(); }
    ViewerServer* viewer() const { return viewer_.get(); }
    DrawCadServer* drawCad() const { return drawCad_.get(); }

private:
    std::shared_ptr<ImgMgrServer> images_;
    std::shared_ptr<MachineServer> machine_;
    std::shared_ptr<ViewerServer> viewer_;
    std::shared_ptr<DrawCadServer> drawCad_;
};

}  // namespace vexarhost

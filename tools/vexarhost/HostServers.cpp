/*
 * Builds the servers the options ask for and registers each with CxObjRegistry, then withdraws
 * them by name on destruction. A server switched off leaves its pointer null, and its accessor
 * returns null.
 */
#include "HostServers.h"

#include "framestore/ImageBufferStore.h"
#include "machipc/DrawCadServer.h"
#include "machipc/ImgMgrServer.h"
#include "machipc/MachineServer.h"
#include "machipc/ViewerServer.h"
#include "sysframe/CxObjRegistry.h"

namespace vexarhost {

HostServers::HostServers(const std::filesystem::path& imageFolder, const ServerOptions& o) {
    if (o.imageServer) {
        images_ = std::make_shared<ImgMgrServer>(imageFolder, o.imageBuffers, o.frameWidth, o.frameHeight);
        CxObjRegistry::registerServer(images_);
    }
    if (o.machine) {
        machine_ = std::make_shared<MachineServer>();
        CxObjRegistry::registerServer(machine_);
    }
    if (o.viewer) {
        viewer_ = std::make_shared<ViewerServer>();
        CxObjRegistry::registerServer(viewer_);
    }
    if (o.drawCad) {
        drawCad_ = std::make_shared<DrawCadServer>();
        CxObjRegistry::registerServer(drawCad_);
    }
}

HostServers::~HostServers() {
    // All four names are withdrawn whatever the options were, and before the pointers below are
    // dropped.
    CxObjRegistry::unregisterServer("IMGMGR");
    CxObjRegistry::unregisterServer("MACHINE");
    CxObjRegistry::unregisterServer("VIEWER");
    CxObjRegistry::unregisterServer("DRAWCAD");
    drawCad_.reset();
    // Dropped ahead of the buffer table; machine_ and viewer_ go only after this body, as members.
    images_.reset();
    ImageBufferStore::destroy();
}

}  // namespace vexarhost

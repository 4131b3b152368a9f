/*
 * Maps names to shared servers under one mutex. Removing or replacing an entry drops the
 * registry's reference alone, so a client already connected keeps its server until it connects
 * again.
 */
#include "sysframe/CxObjRegistry.h"

#include <map>
#include <mutex>

#include "sysframe/CxObjServer.h"

namespace {
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<CxObjServer>>& servers() {
    static std::map<std::string, std::shared_ptr<CxObjServer>> m;
    return m;
}
}  // namespace

void CxObjRegistry::registerServer(std::shared_ptr<CxObjServer> server) {
    if (!server) return;
    std::lock_guard<std::mutex> lock(registryMutex());
    // A second server of the same name replaces the first. std::move is just a cast here; the
    // pointer is taken in the assignment, after name() has been read.
    servers()[server->name()] = std::move(server);
}

void CxObjRegistry::unregisterServer(const std::string& name) {
    std::lock_guard<std::mutex> lock(registryMutex());
    servers().erase(name);
}

std::shared_ptr<CxObjServer> CxObjRegistry::find(const std::string& name) {
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = servers().find(name);
    return it == servers().end() ? nullptr : it->second;
}

void CxObjRegistry::clear() {
    std::lock_guard<std::mutex> lock(registryMutex());
    servers().clear();
}

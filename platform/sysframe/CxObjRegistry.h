#pragma once
// The process's servers by name: the host registers them, framework clients
// (CxObjIpc) find them when they connect. Names compare exactly. Thread-safe.

#include <memory>
#include <string>

class CxObjServer;

class CxObjRegistry {
public:
    static void registerServer(std::shared_ptr<CxObjServer> server);
    static void unregisterServer(const std::string& name);
    static std::shared_ptr<CxObjServer> find(const std::string& name);
    static void clear();
};

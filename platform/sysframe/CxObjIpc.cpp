/*
 * Connects a client to a server object of the same process by looking its name up in CxObjRegistry
 * and keeping a shared pointer. The mutex guards that pointer alone: calls copy it under the lock
 * and use the server afterwards, so a concurrent Disconnect cannot destroy it mid-call.
 */
#include "sysframe/CxObjIpc.h"

#include <cstring>

#include "sysframe/CxObjRegistry.h"
#include "sysframe/CxObjServer.h"

CxObjIpc::CxObjIpc(const char* serverName) : serverName_(serverName ? serverName : "") {}

CxObjIpc::~CxObjIpc() = default;

// Making the connection is finding the server in the process.
int32_t CxObjIpc::Create() { return Connect(0); }

int32_t CxObjIpc::Connect(int32_t) {
    auto s = CxObjRegistry::find(serverName_);
    std::lock_guard<std::mutex> lock(mutex_);
    // A failed lookup stores null, which also drops an earlier connection.
    server_ = s;
    return s ? 0 : errNotConnected;
}

int32_t CxObjIpc::Disconnect() {
    std::lock_guard<std::mutex> lock(mutex_);
    server_.reset();
    return 0;
}

int32_t CxObjIpc::CxObjQueryClass(int32_t, CXOBJ_CFG_INFO* info) {
    std::shared_ptr<CxObjServer> s;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        s = server_;
    }
    if (!s) return errNotConnected;
    // Null is allowed here: the call then tells only whether a connection exists.
    if (info) {
        *info = CXOBJ_CFG_INFO{};
        info->state = s->ready() ? CxObjServer::stateReady : CxObjServer::stateNotReady;
        std::strncpy(info->className, s->name().c_str(), sizeof info->className - 1);
        std::strncpy(info->instanceName, s->name().c_str(), sizeof info->instanceName - 1);
    }
    return 0;
}

int32_t CxObjIpc::CxObjAbort() {
    int32_t status = 0;
    auto s = readyServer(status);
    if (s) s->abort();
    return status;
}

bool CxObjIpc::CheckConnection() {
    // A not-ready server fails both attempts, yet the client stays connected to it after the
    // second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) Disconnect();
        CXOBJ_CFG_INFO info;
        if (Connect(0) == 0 && CxObjQueryClass(0, &info) == 0 && info.state == CxObjServer::stateReady) return true;
    }
    return false;
}

std::shared_ptr<CxObjServer> CxObjIpc::readyServer(int32_t& status) const {
    std::shared_ptr<CxObjServer> s;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        s = server_;
    }
    if (!s) {
        status = errNotConnected;
        return nullptr;
    }
    if (!s->ready()) {
        // A separate status lets callers tell a server that is not ready from one that was never
        // connected.
        status = errNotReady;
        return nullptr;
    }
    status = 0;
    return s;
}

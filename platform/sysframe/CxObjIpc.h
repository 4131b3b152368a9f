#pragma once
// A framework client of a named server object. Connect finds the server in the
// process registry; the class information reports state 2 while the server is
// ready. The machine clients (machipc) derive from it. Status 0 is success.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "sysframe/CXOBJ_CFG_INFO.h"

class CxObjServer;

class CxObjIpc {
public:
    static constexpr int32_t errNotConnected = static_cast<int32_t>(0xFFF00001u);
    static constexpr int32_t errNotReady = static_cast<int32_t>(0xFFF00002u);

    explicit CxObjIpc(const char* serverName);
    virtual ~CxObjIpc();
    CxObjIpc(const CxObjIpc&) = delete;
    CxObjIpc& operator=(const CxObjIpc&) = delete;

    // Creates the connection: the same as Connect (0).
    int32_t Create();
    int32_t Connect(int32_t flags = 0);
    int32_t Disconnect();
    int32_t CxObjQueryClass(int32_t flags, CXOBJ_CFG_INFO* info);
    int32_t CxObjAbort();
    // Connect and query; on failure disconnect, connect and query once more.
    // True when the server answered with state 2.
    bool CheckConnection();

    const std::string& serverName() const { return serverName_; }

protected:
    // The connected server when it is ready; null otherwise (status in `status`).
    std::shared_ptr<CxObjServer> readyServer(int32_t& status) const;
    template <class T>
    std::shared_ptr<T> readyServerAs(int32_t& status) const {
        auto s = std::dynamic_pointer_cast<T>(readyServer(status));
        if (!s && status == 0) status = errNotConnected;
        return s;
    }

private:
    std::string serverName_;
    mutable std::mutex mutex_;
    std::shared_ptr<CxObjServer> server_;
};

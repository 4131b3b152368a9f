#pragma once
// A framework server object reached by name through CxObjIpc. Servers live in
// the process (CxObjRegistry); a server can be set not ready, which its
// clients see in the class information and in the status of their calls.

#include <atomic>
#include <string>

class CxObjServer {
public:
    static constexpr int32_t stateReady = 2;
    static constexpr int32_t stateNotReady = 1;

    explicit CxObjServer(std::string name) : name_(std::move(name)) {}
    virtual ~CxObjServer() = default;

    const std::string& name() const { return name_; }
    bool ready() const { return ready_.load(); }
    void setReady(bool on) { ready_.store(on); }
    // Called by a client's CxObjAbort.
    virtual void abort() {}

private:
    std::string name_;
    std::atomic<bool> ready_{true};
};

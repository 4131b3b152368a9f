#pragma once
// The machine controller "MACHINE", in the process: it records every event the
// engine sends, in order, and answers each operator-text request with the next
// text of its script ("" once the script is used up). Thread-safe.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "machipc/MachineEvent.h"
#include "sysframe/CxObjServer.h"

class MachineServer : public CxObjServer {
public:
    MachineServer() : CxObjServer("MACHINE") {}

    int32_t putString(const char* text, int32_t length);
    int32_t viewIsProcessed(int32_t view, int32_t& reply);
    int32_t algDiagDetail(const UI_IASALGDETAIL& detail);
    // Copies at most size - 1 characters of the next scripted answer, terminated.
    int32_t getString(char* buffer, int32_t size, int32_t& reply);

    void script(std::vector<std::string> answers);
    // Called with each event as it is recorded, under the server's lock; empty for none.
    void setListener(std::function<void(const MachineEvent&)> listener);
    std::vector<MachineEvent> events() const;
    std::vector<int32_t> processedViews() const;
    void clear();

private:
    // Records `e`, the lock held.
    void record(MachineEvent e);

    mutable std::mutex mutex_;
    std::vector<MachineEvent> events_;
    std::function<void(const MachineEvent&)> listener_;
    std::deque<std::string> script_;
};

/*
 * Records what the engine sends as a list of events and answers text requests from a queue of
 * scripted strings. Every call builds its event, then stores it through one shared step that also
 * tells the listener. A single mutex covers events, script and listener, so the recorded order is
 * the order in which calls got the lock.
 */
#include "machipc/MachineServer.h"

#include <algorithm>
#include <cstring>

int32_t MachineServer::putString(const char* text, int32_t length) {
    MachineEvent e;
    e.kind = MachineEvent::Kind::PutString;
    // Stops at the first NUL or at `length`, whichever comes first. A null text or a length of 0
    // or less still records an event, with empty text.
    if (text && length > 0) e.text.assign(text, strnlen(text, static_cast<std::size_t>(length)));
    std::lock_guard<std::mutex> lock(mutex_);
    record(std::move(e));
    return 0;
}

int32_t MachineServer::viewIsProcessed(int32_t view, int32_t& reply) {
    MachineEvent e;
    e.kind = MachineEvent::Kind::ViewIsProcessed;
    e.view = view;
    std::lock_guard<std::mutex> lock(mutex_);
    record(std::move(e));
    reply = 0;
    return 0;
}

int32_t MachineServer::algDiagDetail(const UI_IASALGDETAIL& detail) {
    MachineEvent e;
    e.kind = MachineEvent::Kind::AlgDiagDetail;
    e.detail = detail;
    std::lock_guard<std::mutex> lock(mutex_);
    record(std::move(e));
    return 0;
}

int32_t MachineServer::getString(char* buffer, int32_t size, int32_t& reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string answer;
    if (!script_.empty()) {
        answer = script_.front();
        // The answer is used up even when the buffer is null or has no room.
        script_.pop_front();
    }
    if (buffer && size > 0) {
        // One byte is kept for the terminator: "HELLO" into a size of 4 gives "HEL". The event
        // below records the whole answer.
        std::size_t n = std::min(answer.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, answer.data(), n);
        buffer[n] = '\0';
    }
    MachineEvent e;
    e.kind = MachineEvent::Kind::GetString;
    e.text = answer;
    record(std::move(e));
    reply = 0;
    return 0;
}

void MachineServer::record(MachineEvent e) {
    events_.push_back(std::move(e));
    // The listener must not call back into this server: the mutex is held and is not recursive.
    // The reference it gets may dangle after later events, so it should copy what it keeps.
    if (listener_) listener_(events_.back());
}

void MachineServer::setListener(std::function<void(const MachineEvent&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

void MachineServer::script(std::vector<std::string> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces answers not yet used instead of adding to them.
    script_.assign(answers.begin(), answers.end());
}

std::vector<MachineEvent> MachineServer::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<int32_t> MachineServer::processedViews() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int32_t> v;
    for (const auto& e : events_)
        if (e.kind == MachineEvent::Kind::ViewIsProcessed) v.push_back(e.view);
    return v;
}

void MachineServer::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The script and the listener stay in place.
    events_.clear();
}

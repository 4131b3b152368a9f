#pragma once
// One event of a control or form: at most one handler, set by the owning form
// (`grid.validateEdit.on(...)`), raised synchronously on the caller's stack.
// Arguments the handler may change are C++ references (`bool& cancel`).

#include <functional>
#include <utility>

namespace ui {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void on(Handler h) { handler_ = std::move(h); }
    void clear() { handler_ = nullptr; }
    bool connected() const { return static_cast<bool>(handler_); }

    // The handler runs on a copy, so it may replace or clear itself while running.
    void raise(Args... args) const {
        if (!handler_) return;
        Handler h = handler_;
        h(std::forward<Args>(args)...);
    }
    void operator()(Args... args) const { raise(std::forward<Args>(args)...); }

private:
    Handler handler_;
};

}  // namespace ui

#pragma once
// The instant-help pane's browser: shows local HTML help pages in the pane, or in
// a window of its own. No events.

#include <string>

#include "ui/Control.h"

namespace ui {

class HelpView : public Control {
public:
    HelpView(Form& form, std::string name) : Control(form, std::move(name), ControlKind::HelpView) {}

    void navigate(const std::string& url);
    void navigateNewWindow(const std::string& url);
    const std::string& url() const { use(); return url_; }

private:
    void saveDeclared() override { declaredUrl_ = url_; }
    void restoreDeclared() override { url_ = declaredUrl_; }

    std::string url_;
    std::string declaredUrl_;
};

}  // namespace ui

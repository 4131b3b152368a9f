/*
 * Converts an NDF folder into a fresh VxControl and keeps it for the calls that follow. Import has
 * to succeed before GetActiveFile, AutoBoardOrigin or SaveDataFileAs, which otherwise return -1.
 * Results go through fail or succeed, so code and message change together.
 */
#include "ndftovx/NdfToVx.h"

#include <utility>

#include "ndftovx/NdfToVxImport.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxFileWriter.h"

namespace ndftovx {
namespace {

// A function-local static is built on first use, so a factory can be installed even during static
// initialization.
Factory& installed() {
    static Factory f;
    return f;
}

}  // namespace

int16_t Application::fail(int16_t code, std::string message) {
    message_ = std::move(message);
    return code;
}

int16_t Application::succeed() {
    message_.clear();
    return 0;
}

int16_t Application::HideVIRDEX(bool) { return succeed(); }
int16_t Application::SplashMin() { return succeed(); }
int16_t Application::SplashMessage(const std::string&) { return succeed(); }

int16_t Application::GetAPIVersion(int16_t& major, int16_t& minor) {
    major = 1;
    minor = 23;
    return succeed();
}

// A wrong format returns before imported_ is cleared, so an earlier import stays in force; a
// failed conversion leaves none.
int16_t Application::Import(int16_t format, std::string& folder, const std::string&) {
    if (format != 44) return fail(-2, "Format " + std::to_string(format) + " is not an NDF folder.");
    imported_ = false;
    auto vx = std::make_shared<vxeditor::VxControl>();
    std::string message;
    const int16_t panel = convertNdfFolder(*vx, folder, message);
    if (panel < 0) return fail(-3, "The NDF folder " + folder + " cannot be converted: " + message);
    vx_ = std::move(vx);
    activeFile_ = panel;
    imported_ = true;
    return succeed();
}

// The pointer belongs to vx_ and dies when the next good Import replaces it.
const vxeditor::VxDocument* Application::document() const { return imported_ ? &vx_->document() : nullptr; }

int16_t Application::GetActiveFile(int32_t& fileId) {
    fileId = 0;
    if (!imported_) return fail(-1, "No NDF folder was imported.");
    fileId = activeFile_;
    return succeed();
}

int16_t Application::AutoBoardOrigin(int32_t&, bool, bool) {
    if (!imported_) return fail(-1, "No NDF folder was imported.");
    return succeed();
}

// An exception from the writer becomes -4 with its text as the message.
int16_t Application::SaveDataFileAs(const std::string& path) {
    if (!imported_) return fail(-1, "No NDF folder was imported to save as " + path + ".");
    try {
        vxeditor::VxFileWriter::write(vx_->document(), path);
    } catch (const std::exception& e) {
        return fail(-4, e.what());
    }
    return succeed();
}

int16_t Application::Exit() { return succeed(); }

// An empty std::function tests false, which selects the plain Application.
std::unique_ptr<Application> create() {
    if (installed()) return installed()();
    return std::make_unique<Application>();
}

Factory setFactory(Factory factory) { return std::exchange(installed(), std::move(factory)); }

}  // namespace ndftovx

#pragma once
// Our stand-in for the outside converter NDFtoVX.Application: it turns a panel
// program's folder into CAD data and saves it as a .VX file. Each member
// returns a 16-bit code, negative on failure; lastMessage() then tells why.
// The import makes its converter through create(), which tests replace.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vxeditor {
class VxControl;
class VxDocument;
}  // namespace vxeditor

namespace ndftovx {

// The aperture shape code of a pad or pin of shape Ob (an oblong of its two
// sizes, as the export writes a shape named "Oblong"): a code the viewer keeps
// without a meaning of its own and draws as a rectangle of both sizes, so a
// reader of the CAD data can tell it from a round aperture of two sizes (C).
inline constexpr int16_t kOblongApertureShape = 10;

class Application {
public:
    virtual ~Application() = default;

    virtual int16_t HideVIRDEX(bool hide);
    virtual int16_t SplashMin();
    virtual int16_t SplashMessage(const std::string& text);
    // The interface version: 1.23.
    virtual int16_t GetAPIVersion(int16_t& major, int16_t& minor);
    // Format 44 reads the NDF folder `folder` (ending with a separator) as the active file.
    virtual int16_t Import(int16_t format, std::string& folder, const std::string& options);
    virtual int16_t GetActiveFile(int32_t& fileId);
    virtual int16_t AutoBoardOrigin(int32_t& fileId, bool boards, bool panel);
    virtual int16_t SaveDataFileAs(const std::string& path);
    virtual int16_t Exit();

    // Why the last member failed; empty after a success.
    const std::string& lastMessage() const { return message_; }
    // The imported document (null before a good Import).
    const vxeditor::VxDocument* document() const;

protected:
    int16_t fail(int16_t code, std::string message);
    int16_t succeed();

private:
    std::string message_;
    bool imported_ = false;
    std::shared_ptr<vxeditor::VxControl> vx_;
    int32_t activeFile_ = 0;
};

using Factory = std::function<std::unique_ptr<Application>()>;

// A converter from the factory in force.
std::unique_ptr<Application> create();
// Installs `factory` (empty: the default) and returns the one it replaces.
Factory setFactory(Factory factory);

}  // namespace ndftovx

/*
 * Holds the path of the picture and the stretch flag; each change is announced through
 * notifyContent, and no image data is read here.
 */
#include "ui/Image.h"

#include <filesystem>

#include "compat/Error.h"

namespace ui {

Image::Image(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Image) {}

bool Image::stretch() const { use(); return s_.stretch; }
void Image::setStretch(bool on) { use(); s_.stretch = on; notifyContent(); }
const std::string& Image::picturePath() const { use(); return s_.path; }

void Image::loadPicture(const std::string& path) {
    use();
    std::error_code ec;
    // With ec the check doesn't throw on an unreadable path but counts it as missing. The old path
    // survives the error, as it is replaced only afterwards.
    if (!std::filesystem::is_regular_file(path, ec))
        throw compat::Error(compat::err::FileNotFound, name(), "File not found: " + path);
    s_.path = path;
    notifyContent();
}

void Image::clearPicture() {
    use();
    s_.path.clear();
    notifyContent();
}

}  // namespace ui

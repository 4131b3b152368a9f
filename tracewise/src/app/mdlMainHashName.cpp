/*
 * Derives a short folder name through MakeHashName and uses it to look for a file under
 * g_strNdfRoot, which must have been filled before.
 */
#include "app/mdlMainHashName.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/mdlMainEnvironment.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"

namespace fs = std::filesystem;

namespace mdlMain {

std::string getHashName(const std::string& name, int32_t length) {
    const size_t room = static_cast<size_t>(std::max<int32_t>(length, 0));
    // MakeHashName is given no length, so `length` has to cover all it writes; a negative one
    // counts as 0.
    std::string buffer(room, ' ');
    // The library takes the name's bytes in the system code page.
    const std::string bytes = compat::encodeWindows1252(name, compat::Unmappable::Question);
    const int16_t written = MakeHashName(bytes.c_str(), buffer.data());
    // A count outside the buffer is not trusted.
    const size_t n = std::clamp<size_t>(written < 0 ? 0 : static_cast<size_t>(written), 0, room);
    // For a length of 8, a count of 12 gives 8 characters and a count of -1 gives an empty text.
    return buffer.substr(0, n);
}

bool hashedFolderFileExists(const std::string& name, const std::string& fileName) {
    const fs::path folder = compat::resolveCaseInsensitive(g_strNdfRoot + "/" + getHashName(name, 8));
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    const fs::path file = compat::findCaseInsensitive(folder, fileName);
    return !file.empty() && fs::is_regular_file(file, ec);
}

}  // namespace mdlMain

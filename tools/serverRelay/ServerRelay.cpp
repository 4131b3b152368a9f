#include "ServerRelay.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace serverRelay {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool isPlainFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && !fs::is_symlink(p, ec) && fs::is_directory(p, ec);
}

// The program's folder: by the name's hash, else by DIR_ID.DAT (trimmed, without regard to case).
fs::path findProgram(const fs::path& root, const std::string& name) {
    const fs::path hashed = compat::findCaseInsensitive(root, hashnamer::hashName(name).substr(0, 8));
    if (isPlainFolder(hashed)) return hashed;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isPlainFolder(it->path())) continue;
        const fs::path id = compat::findCaseInsensitive(it->path(), "DIR_ID.DAT");
        if (id.empty() || fs::is_symlink(id, ec) || !fs::is_regular_file(id, ec)) continue;
        const std::vector<std::string> lines = compat::readTextLines(id);
        if (!lines.empty() && compat::equalsIgnoreCase(trimmed(lines.front()), name)) return it->path();
    }
    return {};
}

// The file's lines without their trailer, then an empty line and the trailer of those lines.
std::string withNewTrailer(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the trailer goes; a data line holding the word stays (and stays out of the sum).
        if (!trimmed(line).starts_with(".CHECKSUM")) lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    mdlCheckSum::resetChecksum();
    std::string out;
    for (const std::string& line : lines) {
        mdlCheckSum::addLineToChecksum(compat::decodeWindows1252(line));
        out += line + "\r\n";
    }
    return out + "\r\n.CHECKSUM: " + mdlCheckSum::computeChecksum() + "\r\n";
}

// The temporaries a cleaner run killed part-way left beside the files it rewrites.
void removeStaleTemporaries(const fs::path& folder) {
    const std::vector<fs::path> files = mdlPackage::programFilesWithTrailers(folder);
    std::vector<fs::path> folders = {folder};
    for (const fs::path& f : files) folders.push_back(f.parent_path());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const fs::path& dir : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string target;
            if (!it->is_regular_file(ec) || !compat::isAtomicTemporaryName(it->path().filename().string(), &target))
                continue;
            if (std::find(files.begin(), files.end(), dir / target) != files.end()) fs::remove(it->path(), ec);
        }
    }
}

// The backup's folder for `relative`, each folder of it made when missing. BACKUP and the folders
// below it must be real folders: through a link the backup would land elsewhere.
fs::path backupFolder(const fs::path& folder, const fs::path& relative) {
    fs::path at = folder;
    std::vector<fs::path> parts = {"BACKUP"};
    for (const fs::path& part : relative.parent_path()) parts.push_back(part);
    for (const fs::path& part : parts) {
        at /= part;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(at, ec);
        if (st.type() == fs::file_type::not_found) {
            if (!fs::create_directory(at, ec) && ec)
                throw std::runtime_error("cannot create the folder " + at.string() + ": " + ec.message());
            continue;
        }
        if (fs::is_symlink(st)) throw std::runtime_error(at.string() + " is a link, not a folder of the program");
        if (!fs::is_directory(st)) throw std::runtime_error(at.string() + " is no folder");
    }
    return at;
}

}  // namespace

int run(const std::vector<std::string>& arguments, const fs::path& ndfRoot, std::ostream& out) {
    if (arguments.size() != 2 || arguments[0] != "writeCleanNdfsForTracewise" || trimmed(arguments[1]).empty()) {
        out << "ERROR: usage: serverRelay writeCleanNdfsForTracewise <program name>\n";
        return kBadArguments;
    }
    const std::string name = trimmed(arguments[1]);
    if (!isPlainFolder(ndfRoot)) {
        out << "ERROR: the NDF root " << ndfRoot.string() << " is no folder\n";
        return kNotFound;
    }
    const fs::path folder = findProgram(ndfRoot, name);
    if (folder.empty()) {
        out << "ERROR: no panel program named " << name << " in " << ndfRoot.string() << "\n";
        return kNotFound;
    }
    removeStaleTemporaries(folder);
    for (const fs::path& file : mdlPackage::programFilesWithTrailers(folder)) {
        try {
            const std::string bytes = compat::readFileBytes(file);
            if (mdlPackage::verifyChecksumOfBytes(bytes)) continue;
            const fs::path relative = fs::relative(file, folder);
            // A temporary renamed in place: a link or another name of the old backup is replaced, not written through.
            const fs::path backup = backupFolder(folder, relative) / relative.filename();
            compat::writeTextFileAtomic(backup, [&](compat::AtomicFileWriter& w) { w.writeBytes(bytes); });
            const std::string fixed = withNewTrailer(bytes);
            compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& w) { w.writeBytes(fixed); });
        } catch (const std::exception& e) {
            out << "ERROR: cannot write " << file.string() << ": " << e.what() << "\n";
            return kWriteFailed;
        }
    }
    out << "Command was successful\n";
    return kSuccess;
}

}  // namespace serverRelay

/*
 * Opens a results file for random access and hands out byte ranges, either into memory or straight
 * into another descriptor. The size is taken once in the constructor, and both reads and copyTo
 * measure a request against it before touching the file. A range outside it ends in damaged(),
 * while a range that passes but cannot be delivered throws at the step that failed.
 */
#include "vexarlib/results/ResFileInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "utilkit/FileWriteException.h"

#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "vexarlib/base/EnginePaths.h"

ResFileInput::ResFileInput(const std::string& name) : name_(name), path_(enginepaths::resolveExisting(name)) {
    if (!path_.empty()) file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) throw FileOpenException("Error opening " + enginepaths::shownPath(name));
    std::error_code ec;
    size_ = std::filesystem::file_size(path_, ec);
    if (ec) {
        // The destructor does not run when a constructor throws, so the handle is closed by hand
        // here.
        close();
        throw FileReadException("Error reading " + enginepaths::shownPath(name));
    }
}

ResFileInput::~ResFileInput() { close(); }

void ResFileInput::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

int ResFileInput::duplicateDescriptor() const { return file_ ? ::fcntl(::fileno(file_), F_DUPFD_CLOEXEC, 0) : -1; }

void ResFileInput::read(uint64_t offset, void* out, uint64_t length, const char* what) {
    // Comparing with the remainder instead of adding offset and length keeps huge values from
    // wrapping: with size 100, offset 90 and length 20, 20 exceeds 10 and is refused.
    if (offset > size_ || length > size_ - offset) damaged(what, offset);
    // An empty range ends before the handle is tested, so it succeeds even after close() and with
    // a null out.
    if (length == 0) return;
    if (!file_ || ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        std::fread(out, 1, static_cast<std::size_t>(length), file_) != length)
        throw FileReadException("Error reading " + enginepaths::shownPath(name_) + " at offset " + std::to_string(offset));
}

void ResFileInput::copyTo(int out, uint64_t offset, uint64_t length, const char* what) {
    if (offset > size_ || length > size_ - offset) damaged(what, offset);
    const int in = file_ ? ::fileno(file_) : -1;
    auto off = static_cast<off_t>(offset);
    while (length > 0) {
        const ssize_t n = ::copy_file_range(in, &off, out, nullptr, static_cast<std::size_t>(length), 0);
        if (n > 0) {
            length -= static_cast<uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Zero means no progress while bytes are still owed, and looping on would never finish.
        if (n == 0) throw FileReadException("Error reading " + enginepaths::shownPath(name_) + " at offset " + std::to_string(off));
        // No kernel copy between these files: through a buffer.
        std::vector<uint8_t> buffer(static_cast<std::size_t>(std::min<uint64_t>(length, 1 << 20)));
        const ssize_t r = ::pread(in, buffer.data(), buffer.size(), off);
        if (r <= 0) throw FileReadException("Error reading " + enginepaths::shownPath(name_) + " at offset " + std::to_string(off));
        for (ssize_t done = 0; done < r;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) throw FileWriteException("Error writing the copy of " + enginepaths::shownPath(name_));
            done += w;
        }
        // pread leaves off alone, whereas copy_file_range advances it itself, so only this path
        // adds to it.
        off += r;
        length -= static_cast<uint64_t>(r);
    }
}

std::vector<uint8_t> ResFileInput::read(uint64_t offset, uint64_t length, const char* what) {
    if (offset > size_ || length > size_ - offset) damaged(what, offset);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
    read(offset, bytes.data(), length, what);
    return bytes;
}

void ResFileInput::damaged(const char* what, uint64_t offset) const {
    throw FileReadException("The results file " + enginepaths::shownPath(name_) + " is cut or damaged: " + what + " at offset " +
                            std::to_string(offset) + " lies outside its " + std::to_string(size_) + " bytes");
}

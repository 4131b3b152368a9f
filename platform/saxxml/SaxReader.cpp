/*
 * Gives a file or a block of memory to SaxParse as one contiguous run of bytes. Both entry points
 * first settle where the encoding comes from, then call begin(), feedWhole() and end() in that
 * order. Undecided never reaches begin(): it is turned into Undeclared once no more bytes can
 * settle it.
 */
#include "saxxml/SaxReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "saxxml/SaxParse.h"
#include "saxxml/saxxmlEncoding.h"

namespace saxxml {

namespace {

namespace fs = std::filesystem;

const char* const kSource = "SaxReader";

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

void checkOpenable(const fs::path& path, const std::string& name) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A missing path can set ec as well, so this test comes first; otherwise it would be raised as
    // FileAccess instead of FileNotFound.
    if (st.type() == fs::file_type::not_found) {
        throw compat::Error(compat::err::FileNotFound, kSource, "File not found: " + quoted(name));
    }
    if (ec) throw compat::Error(compat::err::FileAccess, kSource, "Cannot open " + quoted(name) + ": " + ec.message());
    // On POSIX a folder can be opened read-only and fails only when read, so it is caught here
    // with a clearer message.
    if (fs::is_directory(st)) {
        throw compat::Error(compat::err::FileAccess, kSource, "Cannot open " + quoted(name) + ": it is a folder");
    }
}

// The whole file, mapped read-only where it can be, else read.
class WholeFile {
public:
    WholeFile(const fs::path& path, const std::string& name) {
        checkOpenable(path, name);
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) throw compat::Error(compat::err::FileAccess, kSource, "Cannot open " + quoted(name));
        struct stat st {};
        // A pipe, an empty file or a failed mapping goes on to the read loop below. A size of 0
        // cannot be mapped, and some special files report 0 although they have content.
        if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* m = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd_, 0);
            if (m != MAP_FAILED) {
                map_ = m;
                size_ = static_cast<std::size_t>(st.st_size);
                ::madvise(map_, size_, MADV_SEQUENTIAL);
                return;
            }
        }
        for (;;) {
            char chunk[1 << 16];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw compat::Error(compat::err::FileAccess, kSource, "Cannot read " + quoted(name));
            if (n == 0) break;
            read_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ~WholeFile() {
        if (map_) ::munmap(map_, size_);
        if (fd_ >= 0) ::close(fd_);
    }
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The view is valid only while this object lives, so parseFile() holds the object until
    // parse.end() has returned.
    std::string_view bytes() const { return map_ ? std::string_view(static_cast<const char*>(map_), size_) : read_; }

private:
    int fd_ = -1;
    void* map_ = nullptr;
    std::size_t size_ = 0;
    std::string read_;
};

}  // namespace

void SaxReader::parseFile(const fs::path& path) {
    const std::string name = path.string();
    const WholeFile file(path, name);
    const std::string_view bytes = file.bytes();
    SaxParse parse(content_.get(), errors_.get(), name);
    EncodingSource source = encodingSource(bytes.substr(0, kChunkSize));
    if (source == EncodingSource::Undecided) {
        // Only the first chunk was looked at. A 300-byte file that breaks off inside its
        // declaration has been seen whole, so it goes to the parser as Undeclared; one of
        // kChunkSize bytes or more is reported here.
        if (bytes.size() >= kChunkSize) {
            parse.fail("the XML declaration does not end within the first " + std::to_string(kChunkSize) + " bytes",
                       1, 1);
        }
        source = EncodingSource::Undeclared;
    }
    parse.begin(source);
    parse.feedWhole(bytes, source);
    parse.end();
}

void SaxReader::parseText(std::string_view bytes, const std::string& nameForMessages) {
    SaxParse parse(content_.get(), errors_.get(), nameForMessages);
    // Looks at all the bytes, so the kChunkSize limit of parseFile() does not apply to a
    // declaration in memory.
    EncodingSource source = encodingSource(bytes);
    // All bytes are here: an unfinished declaration is a fault the parser reports.
    if (source == EncodingSource::Undecided) source = EncodingSource::Undeclared;
    parse.begin(source);
    parse.feedWhole(bytes, source);
    parse.end();
}

}  // namespace saxxml

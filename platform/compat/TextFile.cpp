#include "compat/TextFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <cstdio>
#include <random>
#include <utility>

#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/Text.h"

namespace fs = std::filesystem;

namespace compat {
namespace {

// Code points of the bytes 0x80 to 0x9F; the five undefined bytes keep their C1 value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct Utf8Form {
    unsigned char len;
    char bytes[3];
};

constexpr Utf8Form utf8Of(char32_t c) {
    if (c < 0x800)
        return {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
    return {3,
            {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))}};
}

// UTF-8 of each byte 0x80 to 0xFF.
constexpr std::array<Utf8Form, 128> kDecode = [] {
    std::array<Utf8Form, 128> t{};
    for (unsigned b = 0x80; b <= 0xFF; ++b) t[b - 0x80] = utf8Of(b < 0xA0 ? kHigh[b - 0x80] : b);
    return t;
}();

// Length of the run of ASCII bytes at the start of [p, end).
size_t asciiRun(const char* p, const char* end) {
    const char* q = p;
    while (end - q >= 8) {
        uint64_t w;
        std::memcpy(&w, q, 8);
        if (w & 0x8080808080808080ull) break;
        q += 8;
    }
    while (q < end && static_cast<unsigned char>(*q) < 0x80) ++q;
    return static_cast<size_t>(q - p);
}

void appendDecoded(std::string& out, std::string_view bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const size_t run = asciiRun(p, end);
        out.append(p, run);
        p += run;
        while (p < end && static_cast<unsigned char>(*p) >= 0x80) {
            const Utf8Form& f = kDecode[static_cast<unsigned char>(*p) - 0x80];
            out.append(f.bytes, f.len);
            ++p;
        }
    }
}

// The Windows-1252 byte of a code point, or -1.
int byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

[[noreturn]] void throwUnmappable(char32_t c, bool malformed, size_t offset, std::string_view file) {
    std::string what = malformed ? "A malformed UTF-8 sequence" : "The character " + characterCode(c);
    std::string where = file.empty() ? std::string("the text") : "\"" + std::string(file) + "\"";
    throw Error(err::InvalidArgument, "compat",
                what + " at character offset " + std::to_string(offset) + " of " + where + " has no Windows-1252 form");
}

// Encodes `utf8` onto `out`; `offset` counts the characters consumed so far
// (also across calls, so a writer names the offset within its whole file).
void appendEncoded(std::string& out, std::string_view utf8, Unmappable mode, std::string_view file, size_t& offset) {
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        const size_t run = asciiRun(p, end);
        out.append(p, run);
        p += run;
        offset += run;
        if (p >= end) break;
        // One multi-byte sequence.
        const auto b = static_cast<unsigned char>(*p);
        size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len != 0 && static_cast<size_t>(end - p) >= len;
        for (size_t k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(p[k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        const int mapped = ok ? byteOf(c) : -1;
        if (mapped >= 0) {
            out.push_back(static_cast<char>(mapped));
        } else if (mode == Unmappable::Question) {
            out.push_back('?');
        } else {
            throwUnmappable(c, !ok, offset, file);
        }
        p += ok ? len : 1;
        ++offset;
    }
}

[[noreturn]] void throwFileError(int number, const std::string& what, const fs::path& file, int errnum) {
    std::string d = what + " \"" + file.string() + "\"";
    if (errnum) d += ": " + std::string(std::strerror(errnum));
    throw Error(number, "compat", d);
}

[[noreturn]] void throwOpenError(const fs::path& file, int errnum) {
    if (errnum == ENOENT || errnum == ENOTDIR) throwFileError(err::FileNotFound, "File not found:", file, 0);
    throwFileError(err::FileAccess, "Path/File access error: cannot open", file, errnum);
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Opens an existing file for reading; a name spelt in another case is found too.
int openForReading(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        const fs::path other = resolveCaseInsensitive(file);
        if (!other.empty() && other != file) fd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) errno = ENOENT;
    }
    if (fd < 0) throwOpenError(file, errno);
    return fd;
}

// Reads up to `n` bytes; 0 at the end of the file.
size_t readSome(int fd, char* buf, size_t n, const fs::path& file) {
    for (;;) {
        const ssize_t got = ::read(fd, buf, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) throwFileError(err::FileAccess, "Path/File access error: cannot read", file, errno);
    }
}

// `written` counts the bytes the file took, also those of a write that failed part-way.
void writeAll(int fd, const char* p, size_t n, const fs::path& file, uint64_t& written) {
    while (n > 0) {
        const ssize_t put = ::write(fd, p, n);
        if (put < 0) {
            if (errno == EINTR) continue;
            throwFileError(err::FileAccess, "Path/File access error: cannot write", file, errno);
        }
        p += put;
        n -= static_cast<size_t>(put);
        written += static_cast<uint64_t>(put);
    }
}

// Calls fn for each line of `text` by the reading rule (LF or CR LF ends a line;
// a last line without end counts; nothing follows a final line end).
template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* contentEnd = nl && lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        if (!fn(std::string_view(p, static_cast<size_t>(contentEnd - p)))) return;
        p = nl ? nl + 1 : end;
    }
}

constexpr size_t kWriteBuffer = 1 << 20;
constexpr uint64_t kWriteBack = 8 << 20;

constexpr std::size_t kTemporarySuffixDigits = 16;

std::string temporaryName(const fs::path& target) {
    thread_local std::mt19937_64 gen{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    char suffix[kTemporarySuffixDigits + 8];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(gen()));
    std::string name(1, '.');
    name.append(target.filename().string()).append(1, '.').append(suffix).append(".tmp");
    return name;
}

// A growable byte buffer that leaves new room uninitialised (the read fills it).
class RawBuffer {
public:
    char* data() { return data_.get(); }
    size_t size() const { return size_; }
    void resize(size_t n) {
        if (n > capacity_) {
            std::unique_ptr<char[]> bigger(new char[n]);
            if (size_) std::memcpy(bigger.get(), data_.get(), std::min(size_, n));
            data_ = std::move(bigger);
            capacity_ = n;
        }
        size_ = n;
    }

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0, capacity_ = 0;
};

// Reads the whole file into `bytes` (a std::string or a RawBuffer) with as few reads as its size allows.
template <class Buffer>
void readWhole(const fs::path& file, Buffer& bytes) {
    Fd fd(openForReading(file));
    struct stat st {};
    bytes.resize(0);
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) bytes.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // Full (or of unknown size): probe for more before growing.
            char probe[4096];
            const size_t got = readSome(fd.get(), probe, sizeof probe, file);
            if (got == 0) break;
            bytes.resize(std::max<size_t>(65536, bytes.size() * 2));
            std::memcpy(bytes.data() + have, probe, got);
            have += got;
            continue;
        }
        const size_t got = readSome(fd.get(), bytes.data() + have, bytes.size() - have, file);
        if (got == 0) break;
        have += got;
    }
    bytes.resize(have);
}

}  // namespace

bool isAtomicTemporaryName(std::string_view name, std::string* target) {
    constexpr std::string_view kEnd = ".tmp";
    const std::size_t tail = 1 + kTemporarySuffixDigits + kEnd.size();
    if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(kEnd)) return false;
    const std::string_view digits = name.substr(name.size() - kEnd.size() - kTemporarySuffixDigits, kTemporarySuffixDigits);
    if (name[name.size() - tail] != '.') return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    if (target) *target = std::string(name.substr(1, name.size() - 1 - tail));
    return true;
}

char32_t windows1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte;
}

std::string decodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    appendDecoded(out, bytes);
    return out;
}

std::string encodeWindows1252(std::string_view utf8, Unmappable mode, std::string_view fileForMessage) {
    std::string out;
    out.reserve(utf8.size());
    size_t offset = 0;
    appendEncoded(out, utf8, mode, fileForMessage, offset);
    return out;
}

std::string readFileBytes(const fs::path& file) {
    std::string bytes;
    readWhole(file, bytes);
    return bytes;
}

std::string readTextFile(const fs::path& file) { return decodeWindows1252(readFileBytes(file)); }

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    forEachLine(text, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

std::vector<std::string> readTextLines(const fs::path& file) {
    RawBuffer bytes;
    readWhole(file, bytes);
    std::vector<std::string> lines;
    forEachLine(std::string_view(bytes.data(), bytes.size()), [&](std::string_view line) {
        std::string& s = lines.emplace_back();
        s.reserve(line.size());
        appendDecoded(s, line);
        return true;
    });
    return lines;
}

void forEachTextLine(const fs::path& file, const std::function<bool(std::string_view)>& fn) {
    Fd fd(openForReading(file));
    constexpr size_t kChunk = 1 << 20;
    std::string buf;        // undelivered bytes: at most one partial line, then a chunk
    std::string decoded;
    bool more = true;
    bool stopped = false;
    size_t start = 0;       // first byte of buf not yet delivered
    while (more && !stopped) {
        // Keep the partial line, read the next chunk behind it.
        buf.erase(0, start);
        start = 0;
        const size_t have = buf.size();
        buf.resize(have + kChunk);
        const size_t got = readSome(fd.get(), buf.data() + have, kChunk, file);
        buf.resize(have + got);
        more = got > 0;
        std::string_view pending(buf);
        // Deliver every complete line; the rest waits for more bytes (or the end).
        // Only the new bytes can hold a line end: the kept part had none.
        const size_t lastNl = pending.substr(have).rfind('\n');
        std::string_view complete =
            lastNl == std::string_view::npos ? std::string_view() : pending.substr(0, have + lastNl + 1);
        if (!more) complete = pending;
        forEachLine(complete, [&](std::string_view line) {
            decoded.clear();
            appendDecoded(decoded, line);
            if (!fn(decoded)) stopped = true;
            return !stopped;
        });
        start = complete.size();
    }
}

// ---------------------------------------------------------------------------

namespace {

// The batch of the thread, if any.
thread_local FolderSyncBatch* currentBatch = nullptr;

void syncFolder(const fs::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

struct AtomicFileWriter::Impl {
    Unmappable mode;
    fs::path temp;
    std::string targetText;
    Fd fd;
    // Keeps the temporary held (compat::isHeld) until it is renamed or removed.
    Fd hold;
    std::string buffer;
    size_t chars = 0;   // characters written so far, for error messages
    bool done = false;  // committed or abandoned
    uint64_t written = 0;
    uint64_t writingBack = 0;  // bytes handed to the disk so far

    void put(std::string_view bytes, const fs::path& target) {
        writeAll(fd.get(), bytes.data(), bytes.size(), target, written);
        // A large file goes to the disk while the rest is made, so that the
        // sync at the commit waits only for its last part.
        if (written - writingBack >= kWriteBack) {
            ::sync_file_range(fd.get(), static_cast<off_t>(writingBack), static_cast<off_t>(written - writingBack),
                              SYNC_FILE_RANGE_WRITE);
            writingBack = written;
        }
    }

    void flushIfFull(const fs::path& target) {
        if (buffer.size() < kWriteBuffer) return;
        try {
            put(buffer, target);
        } catch (...) {
            discard();
            throw;
        }
        buffer.clear();
    }

    void discard() {
        fd.reset();
        if (!temp.empty()) {
            std::error_code ec;
            fs::remove(temp, ec);
        }
        hold.reset();
        done = true;
    }
};

namespace {
bool sameFile(int fd, const fs::path& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
           opened.st_dev == named.st_dev;
}
}  // namespace

HeldTemporary createHeldTemporary(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt <= 100; ++attempt) {
        HeldTemporary t;
        t.path = folder / temporaryName(target);
        // Created with the usual mode (umask applies).
        const int fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        const bool taken = rc != 0 && errno == EWOULDBLOCK;
        // Between the open and the lock a sweep may have taken the new file for
        // a leftover (held it, or removed it): another name then.
        if (taken || (rc == 0 && !sameFile(fd, t.path))) {
            if (taken && sameFile(fd, t.path)) ::unlink(t.path.c_str());
            ::close(fd);
            continue;
        }
        t.fd = fd;
        // The lock is on the open file, so a second descriptor keeps it past
        // the close before the rename (as compat::WorkHold's).
        if (rc == 0) t.hold = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        return t;
    }
    errno = EEXIST;
    return {};
}

AtomicFileWriter::AtomicFileWriter(fs::path target, Unmappable mode)
    : target_(resolveOrSelf(target)), impl_(new Impl{mode, {}, {}, Fd(), Fd(), {}, 0, false, 0, 0}) {
    impl_->targetText = target_.string();
    // The old file's mode is copied at commit.
    HeldTemporary temp = createHeldTemporary(target_);
    if (temp.fd < 0) {
        const int e = errno;
        delete impl_;
        throwFileError(err::FileAccess, "Path/File access error: cannot create a temporary file for", target_, e);
    }
    impl_->fd.reset(temp.fd);
    impl_->hold.reset(temp.hold);
    impl_->temp = std::move(temp.path);
    impl_->buffer.reserve(kWriteBuffer + 4096);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!impl_->done) impl_->discard();
    delete impl_;
}

namespace {
void checkOpen(bool done, const fs::path& target) {
    if (done) throw Error(err::Internal, "compat", "The file \"" + target.string() + "\" is already closed");
}
}  // namespace

void AtomicFileWriter::write(std::string_view utf8) {
    checkOpen(impl_->done, target_);
    Impl& m = *impl_;
    const size_t size = m.buffer.size(), chars = m.chars;
    try {
        appendEncoded(m.buffer, utf8, m.mode, m.targetText, m.chars);
    } catch (...) {
        // Nothing of a text that cannot be written stays behind.
        m.buffer.resize(size);
        m.chars = chars;
        throw;
    }
    m.flushIfFull(target_);
}

void AtomicFileWriter::writeLine(std::string_view utf8) {
    write(utf8);
    impl_->buffer.append("\r\n", 2);
    impl_->chars += 2;
}

void AtomicFileWriter::writeBytes(std::string_view bytes) {
    checkOpen(impl_->done, target_);
    if (bytes.size() >= kWriteBuffer) {
        // A large block goes to the file as it stands, after what is buffered.
        Impl& m = *impl_;
        try {
            m.put(m.buffer, target_);
            m.buffer.clear();
            m.put(bytes, target_);
        } catch (...) {
            m.discard();
            throw;
        }
        m.chars += bytes.size();
        return;
    }
    impl_->buffer.append(bytes);
    impl_->chars += bytes.size();
    impl_->flushIfFull(target_);
}

uint64_t AtomicFileWriter::bytesWritten() const { return impl_->written; }

uint64_t AtomicFileWriter::bytesHanded() const { return impl_->written + impl_->buffer.size(); }

void AtomicFileWriter::commit() {
    checkOpen(impl_->done, target_);
    Impl& m = *impl_;
    try {
        m.put(m.buffer, target_);
        m.buffer.clear();
        struct stat old {};
        if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(m.fd.get(), old.st_mode & 07777);
        if (::fsync(m.fd.get()) != 0)
            throwFileError(err::FileAccess, "Path/File access error: cannot write", target_, errno);
        if (::close(m.fd.release()) != 0)
            throwFileError(err::FileAccess, "Path/File access error: cannot write", target_, errno);
        std::error_code renamed;
        renameEntry(m.temp, target_, renamed);
        if (renamed) throwFileError(err::FileAccess, "Path/File access error: cannot replace", target_, renamed.value());
    } catch (...) {
        m.discard();
        throw;
    }
    m.temp.clear();
    m.hold.reset();
    m.done = true;
    // The rename itself is made durable by syncing the folder (best effort).
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    if (currentBatch)
        currentBatch->add(folder);
    else
        syncFolder(folder);
}

FolderSyncBatch::FolderSyncBatch() : outer_(currentBatch) { currentBatch = this; }

FolderSyncBatch::~FolderSyncBatch() {
    currentBatch = outer_;
    syncFolders();
}

void FolderSyncBatch::syncFolders() {
    for (const fs::path& folder : folders_) syncFolder(folder);
    folders_.clear();
}

void FolderSyncBatch::add(const fs::path& folder) {
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
}

void writeTextFileAtomic(const fs::path& file, const std::function<void(AtomicFileWriter&)>& fill, Unmappable mode) {
    AtomicFileWriter w(file, mode);
    fill(w);
    w.commit();
}

void writeTextLinesAtomic(const fs::path& file, const std::vector<std::string>& lines) {
    AtomicFileWriter w(file);
    for (const auto& line : lines) w.writeLine(line);
    w.commit();
}

void appendTextFile(const fs::path& file, std::string_view utf8) {
    const fs::path target = resolveOrSelf(file);
    std::string bytes;
    size_t offset = 0;
    appendEncoded(bytes, utf8, Unmappable::Question, target.string(), offset);
    Fd fd(::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) throwFileError(err::FileAccess, "Path/File access error: cannot open", target, errno);
    uint64_t appended = 0;
    writeAll(fd.get(), bytes.data(), bytes.size(), target, appended);
    if (::close(fd.release()) != 0) throwFileError(err::FileAccess, "Path/File access error: cannot write", target, errno);
}

}  // namespace compat

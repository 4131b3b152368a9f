#pragma once
// 8-bit text files of the machine: Windows-1252 on disk, UTF-8 inside.
// Decoding maps all 256 bytes (the five undefined ones to U+0081, U+008D,
// U+008F, U+0090, U+009D), so any byte sequence round-trips. Lines end in
// CR LF when written; LF and CR LF are accepted when read.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace compat {

enum class Unmappable { Error, Question };

// The code point of one Windows-1252 byte, by the mapping above.
char32_t windows1252CodePoint(unsigned char byte);
std::string decodeWindows1252(std::string_view bytes);
// A character with no Windows-1252 form raises error 5 naming `fileForMessage`
// and the character offset, or becomes "?" when asked.
std::string encodeWindows1252(std::string_view utf8, Unmappable mode = Unmappable::Error,
                              std::string_view fileForMessage = {});

// Every line of the file, decoded; a last line without line end is returned, no
// empty line is added after a final line end. Error 53 when missing, 75 when unreadable.
std::vector<std::string> readTextLines(const std::filesystem::path& file);
std::string readTextFile(const std::filesystem::path& file);   // decoded, line ends kept
std::string readFileBytes(const std::filesystem::path& file);  // raw bytes

// Splits decoded text into lines by the reading rule above.
std::vector<std::string> splitLines(std::string_view text);

// Streams lines one by one (for large files); the callback returns false to stop.
void forEachTextLine(const std::filesystem::path& file, const std::function<bool(std::string_view)>& fn);

// Writes a file atomically: a temporary beside the target, flushed, synced and
// renamed over it. On any failure (also when `fill` throws) the old file is
// untouched, the temporary removed and the error raised (75 naming the file).
// The temporary is held (compat::isHeld) until it is renamed or removed.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target, Unmappable mode = Unmappable::Error);
    ~AtomicFileWriter();  // removes the temporary when commit() was not reached
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::string_view utf8);      // encoded to Windows-1252
    void writeLine(std::string_view utf8);  // then CR LF
    void writeBytes(std::string_view bytes);
    void commit();
    // Bytes that have reached the temporary so far (after a failed write, those
    // it took); the rest waits in the buffer.
    uint64_t bytesWritten() const;
    // Bytes handed to the writer so far, buffered or written.
    uint64_t bytesHanded() const;

    const std::filesystem::path& target() const { return target_; }

private:
    struct Impl;
    std::filesystem::path target_;
    Impl* impl_;
};

// While one lives on a thread, an AtomicFileWriter committed on that thread
// still syncs its file before the rename, but leaves syncing the folder (which
// makes the rename itself durable) to the batch: each folder once, when the
// batch ends. For a writer of many files into a few folders.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

    // Syncs the folders of the files committed so far (best effort).
    void syncFolders();

private:
    friend class AtomicFileWriter;
    void add(const std::filesystem::path& folder);

    FolderSyncBatch* outer_;
    std::vector<std::filesystem::path> folders_;
};

// True for the name of an AtomicFileWriter's temporary (".<target name>.<16 hex
// digits>.tmp"), such as a writer killed part-way leaves; `target` then takes
// the name of the file it was to replace.
bool isAtomicTemporaryName(std::string_view name, std::string* target = nullptr);

// A new file beside `target` under a temporary's name (as above), open for
// writing (`fd`) and held (compat::isHeld) while `hold` is open: held before
// a sweep of leftovers can take it for one, so that a sweep that removes only
// what nobody holds never removes a live writer's temporary. Where the file
// system takes no lock, `hold` is -1. Both -1, errno set, when none is made.
struct HeldTemporary {
    std::filesystem::path path;
    int fd = -1;
    int hold = -1;
};
HeldTemporary createHeldTemporary(const std::filesystem::path& target);

// Convenience forms over AtomicFileWriter.
void writeTextFileAtomic(const std::filesystem::path& file, const std::function<void(AtomicFileWriter&)>& fill,
                         Unmappable mode = Unmappable::Error);
void writeTextLinesAtomic(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Appends text (encoded, "?" for unmappable characters) to a log file, creating it.
void appendTextFile(const std::filesystem::path& file, std::string_view utf8);

}  // namespace compat

#pragma once
// One text file of the panel program being written. Lines are UTF-8 inside and
// Windows-1252 on disk, each ended by CR LF. The file is written to a temporary
// file beside the target and renamed over it by commit(); a file dropped before
// commit() leaves no trace, and an older file of that name stays as it was.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "compat/TextFile.h"

class NdfOutputFile {
public:
    explicit NdfOutputFile(const std::filesystem::path& target);

    // The line as Windows-1252 bytes. A character with no code there or that the
    // readers refuse (a line break, a control character but tab) is error 5
    // naming the line's text and `fileName` (when given).
    static std::string encodeLine(std::string_view line, std::string_view fileName);
    // The same without a copy for a plain ASCII line: the result views `line`
    // itself or `scratch`, which then holds the encoded bytes.
    static std::string_view encodeLine(std::string_view line, std::string_view fileName, std::string& scratch);

    void writeLine(std::string_view line);
    // Writes already encoded bytes, then CR LF.
    void writeEncodedLine(std::string_view bytes);
    // Room for `n` more bytes straight among the bytes gathered for the file,
    // or null when `n` is more than they ever hold; keep(n) then takes the
    // bytes written there. For a writer that copies and checks a line in one pass.
    char* room(size_t n) {
        if (used_ + n > kPending) {
            flushPending();
            if (n > kPending) return nullptr;
        }
        return pending_.get() + used_;
    }
    void keep(size_t n) { used_ += n; }
    // Renames the finished file over the target.
    void commit();

    const std::filesystem::path& path() const { return writer_.target(); }
    // The file name used in messages.
    const std::string& name() const { return name_; }

private:
    void flushPending();

    compat::AtomicFileWriter writer_;
    std::string name_;
    // Room for the bytes gathered before they go to the writer.
    static constexpr size_t kPending = 64 * 1024;
    std::unique_ptr<char[]> pending_;
    size_t used_ = 0;
};

/*
 * Loads a whole file into memory in openFile and then hands out its lines, so one reader can serve
 * several files in turn.
 */
#include "app/TextFileReader.h"

#include <filesystem>
#include <system_error>

#include "app/Assert.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"

void TextFileReader::openFile(std::string_view path) {
    closeFile();
    Assert::check(!path.empty(), "TextFileReader.openFile()");
    path_ = compat::toSlashes(path);
    const std::filesystem::path existing = compat::resolveCaseInsensitive(path_);
    // With an error code the file test answers False on failure and does not throw.
    std::error_code ec;
    Assert::check(!existing.empty() && std::filesystem::is_regular_file(existing, ec), "TextFileReader.openFile()");
    // A missing file that the assertion let through is reported by the reading itself (error 53).
    lines_ = compat::readTextLines(existing.empty() ? std::filesystem::path(path_) : existing);
}

std::string TextFileReader::getNextLine() {
    Assert::check(hasMoreLines(), "TextFileReader.getNextLine()");
    if (!hasMoreLines()) return {};
    // The line is moved out of the store, so it can be handed out only once per opening.
    return std::move(lines_[next_++]);
}

void TextFileReader::closeFile() {
    lines_.clear();
    lines_.shrink_to_fit();
    next_ = 0;
}

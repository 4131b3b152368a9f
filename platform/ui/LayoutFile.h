#pragma once
// The small text files of the toolbar and splitter layouts: a first line
// "version 1", then one record per line. Written through a temporary file and a
// rename, so a failed write leaves the old file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class LayoutFile {
public:
    struct Line {
        int number;  // 1-based line in the file
        std::vector<std::string> words;
    };

    // The lines after the version line, split at blanks; none when the file is
    // missing, unreadable or of another version (`problem` says which).
    static std::optional<std::vector<Line>> read(const std::filesystem::path& path, std::string* problem = nullptr);
    // Raises compat::Error 75 naming the file when it cannot be written.
    static void write(const std::filesystem::path& path, const std::vector<std::string>& lines);
    static bool parseInt(const std::string& word, int& value);
};

}  // namespace ui

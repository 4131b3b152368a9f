/*
 * Reads and writes versioned text files of blank-separated words. Reading reports a problem
 * through an empty optional and a message, while writing throws. The version line is handled on
 * both sides here, so callers pass and receive only the records.
 */
#include "ui/LayoutFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "compat/Error.h"

namespace ui {

std::optional<std::vector<LayoutFile::Line>> LayoutFile::read(const std::filesystem::path& path, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<Line>> {
        if (problem) *problem = path.string() + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    bool versioned = false;
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so that the numbers in messages and in Line
        // match the file.
        ++number;
        // The file is opened in binary mode, so a CRLF ending leaves its carriage return in the
        // text.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        Line line{number, {}};
        std::string w;
        while (words >> w) line.words.push_back(w);
        if (line.words.empty()) continue;
        if (!versioned) {
            if (line.words.size() != 2 || line.words[0] != "version" || line.words[1] != "1")
                return fail("line " + std::to_string(number) + ": expected \"version 1\"");
            versioned = true;
            continue;
        }
        lines.push_back(std::move(line));
    }
    // Reached with no lines at all or with only blank ones; a file holding just the version line
    // gives an empty vector instead.
    if (!versioned) return fail("empty file");
    return lines;
}

void LayoutFile::write(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << "version 1\n";
        for (const auto& l : lines) out << l << '\n';
        // Flushing brings out errors of buffered data before the check below. The stream closes at
        // the end of this block, ahead of the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            throw compat::Error(compat::err::FileAccess, "LayoutFile", "Cannot write " + path.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw compat::Error(compat::err::FileAccess, "LayoutFile", "Cannot replace " + path.string());
    }
}

bool LayoutFile::parseInt(const std::string& word, int& value) {
    auto res = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "-12" is accepted, while "12x", "+12" and an empty word are
    // not. After "12x" value already holds 12, so use it only when the result is true.
    return res.ec == std::errc() && res.ptr == word.data() + word.size();
}

}  // namespace ui

/*
 * Collects the names of a directory's regular files that match a wildcard pattern, sorted by
 * character code. The constructor passes each name through matches.
 */
#include "utilkit/FileList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

bool FileList::matches(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last star swallows one more character and matching resumes behind
            // it. With "a*c" and "abcc" the star first takes "b", then "bc".
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

FileList::FileList(const std::string& pattern, const std::string& directory) {
    // A directory that cannot be opened gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(directory, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string name = e.path().filename().string();
        if (matches(pattern, name)) files_.push_back(name);
    }
    std::sort(files_.begin(), files_.end());
}

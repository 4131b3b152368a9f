#pragma once
// The files of a directory whose names match a pattern ("*" any run, "?" one
// character), compared without regard to case.

#include <string>
#include <vector>

class FileList {
public:
    FileList(const std::string& pattern, const std::string& directory);
    int getNumberOfFilesInList() const { return static_cast<int>(files_.size()); }
    const std::vector<std::string>& files() const { return files_; }

    static bool matches(const std::string& pattern, const std::string& name);

private:
    std::vector<std::string> files_;
};

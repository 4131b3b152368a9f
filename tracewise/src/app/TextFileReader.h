#pragma once
// Reads a Windows-1252 text file line by line (CR LF or LF), as the NDF pin-file
// reader does. Its preconditions (a path, an existing file, a line left to
// read) are assertions.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TextFileReader {
public:
    // Asserts a path and an existing file (found without regard to case), then reads it.
    void openFile(std::string_view path);
    bool hasMoreLines() const { return next_ < lines_.size(); }
    // The next line without its line end; asserts hasMoreLines(), and gives an empty text past the end.
    std::string getNextLine();
    void closeFile();

private:
    std::string path_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

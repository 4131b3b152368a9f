#pragma once
// A small panel program written by hand, for the compiler's tests, fuzz
// target and benchmark: the panel
// files and the side folders as lines, written below an NDF root with their
// checksum trailers. `demo()` is one panel with two instances of one board:
// on side A a 2 x 2 ORB2 BGA, a chip, a through-hole connector, a pad part
// without a slice order and a gullwing part at 45 degrees; on side B one
// gullwing part. Files are named "panel.ndf" or "<side>/<file>".

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class NdfProgramBuilder {
public:
    static NdfProgramBuilder demo();

    std::string name = "Demo Prog";
    std::map<std::string, std::vector<std::string>> files;

    // Replaces the first line of `file` that equals `line`; false when none does.
    bool replaceLine(const std::string& file, const std::string& line, const std::string& with);
    void addLine(const std::string& file, const std::string& line);

    // Writes every file below ndfRoot / hash8(name); returns the panel folder.
    std::filesystem::path write(const std::filesystem::path& ndfRoot) const;
    // One file with its trailer.
    void writeFile(const std::filesystem::path& ndfRoot, const std::string& file) const;
    // The path a file name of `files` is written to.
    std::filesystem::path pathOf(const std::filesystem::path& ndfRoot, const std::string& file) const;
};

#pragma once
// An exported NDF file rewritten in another unit, as a user's tool would: every
// length of the lines the export writes in the file's unit converted, its
// ".UNIT:" lines naming the new unit, the ".CHECKSUM: " trailer made anew. The
// file is known by its name: panel.ndf, landpat.ndf, padgeom.ndf, package.ndf,
// board.ndf, fov_data.ndf. Lengths the formats give in mils whatever the unit
// (a board-thickness group's delta Z) stay.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ndftest {

// The file's lines (CR LF removed), as its bytes stand.
std::vector<std::string> lines(const std::filesystem::path& file);
// The lines written back as the file, CR LF after each, the ".CHECKSUM: " line made anew from the others.
void writeSigned(const std::filesystem::path& file, const std::vector<std::string>& text);

// `unit` is written as given ("INCHES", "millimeters"); its word upper-cased
// must be INCHES or MILLIMETERS. Returns the number of lengths converted.
int writeLengthsIn(const std::filesystem::path& file, const std::string& unit);

// The value of the file's ".UNIT:" lines replaced by `value`, lengths kept, the
// trailer made anew; returns the number of the first such line (0 without one).
int writeUnitValue(const std::filesystem::path& file, const std::string& value);

// writeLengthsIn on each of `files` for its lifetime; the files are put back as they were after.
class LengthsIn {
public:
    LengthsIn(const std::vector<std::filesystem::path>& files, const std::string& unit);
    ~LengthsIn();
    LengthsIn(const LengthsIn&) = delete;
    LengthsIn& operator=(const LengthsIn&) = delete;
    // The fewest lengths converted in one of the files.
    int fewest() const { return fewest_; }

private:
    std::map<std::filesystem::path, std::string> saved_;
    int fewest_ = 0;
};

}  // namespace ndftest

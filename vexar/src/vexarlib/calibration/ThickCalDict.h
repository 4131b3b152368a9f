#pragma once
// The cache of solder thickness calibrations of the board data, by the path
// of their file: each file is read once and its calibration kept for as long
// as the cache lives. Paths are compared byte for byte, with case; the file
// itself is found without regard to case. Filled on the board loader's thread.

#include <map>
#include <memory>
#include <string>

class ThickCal;

class ThickCalDict {
public:
    ThickCalDict();
    ~ThickCalDict();
    ThickCalDict(const ThickCalDict&) = delete;
    ThickCalDict& operator=(const ThickCalDict&) = delete;

    // The calibration read from the file named by the path; null for an empty
    // path or a file that does not open (nothing cached, so a later call tries
    // again). Read errors (texts) pass on and nothing is cached.
    ThickCal* findOrCreate(const char* path);
    std::size_t size() const { return calibrations_.size(); }

private:
    std::map<std::string, std::unique_ptr<ThickCal>> calibrations_;
};

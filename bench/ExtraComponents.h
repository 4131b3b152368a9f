#pragma once
// A copy of an exported panel program with extra components on its first
// board side, each a copy of that side's component of fewest pins under a
// name of the caller's, not tested (board.ndf, componen.ndf and pins.ndf get
// its records, their checksums made again): the rows that set names crafted
// against a table's hash beside random names of their length, where reading
// the names is the work and planning views is not.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compat/TextFile.h"
#include "ndfcheck/mdlCheckSum.h"

namespace bench {

namespace extra_detail {

namespace fs = std::filesystem;

inline std::vector<std::string> lines(const fs::path& file) {
    std::istringstream in(compat::readFileBytes(file));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(".CHECKSUM") == std::string::npos) out.push_back(line);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

inline void write(const fs::path& file, const std::vector<std::string>& lines) {
    std::string text, counted;
    for (const std::string& line : lines) {
        text += line + "\r\n";
        if (!mdlCheckSum::isLeftOutOfChecksum(line)) counted += line;
    }
    text += "\r\n.CHECKSUM: " + mdlCheckSum::checksumOfBytes(counted) + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The record's name: its first field without the "@".
inline std::string nameOf(const std::string& line) { return line.substr(1, line.find(' ') - 1); }

}  // namespace extra_detail

// `program` copied to `into` (replaced) with a component of each of `names`;
// false when the program has no board side with a component.
inline bool withExtraComponents(const std::filesystem::path& program, const std::filesystem::path& into,
                                const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    using namespace extra_detail;
    fs::remove_all(into);
    fs::create_directories(into);
    fs::copy(program, into, fs::copy_options::recursive);
    std::vector<fs::path> sides;
    for (const auto& e : fs::directory_iterator(into))
        if (e.is_directory() && fs::exists(e.path() / "board.ndf") && fs::exists(e.path() / "componen.ndf"))
            sides.push_back(e.path());
    if (sides.empty()) return false;
    std::sort(sides.begin(), sides.end());
    const fs::path side = sides.front();
    std::vector<std::string> board = lines(side / "board.ndf"), listing = lines(side / "componen.ndf"),
                             pins = lines(side / "pins.ndf");
    std::map<std::string, std::vector<std::string>> pinsOf;
    for (const std::string& line : pins)
        if (!line.empty() && line[0] == '@') pinsOf[nameOf(line)].push_back(line);
    // The listed component of fewest pins (at least one), and its records.
    std::string model;
    for (const std::string& line : listing)
        if (!line.empty() && line[0] == '@' && pinsOf.count(nameOf(line)) &&
            (model.empty() || pinsOf[nameOf(line)].size() < pinsOf[model].size()))
            model = nameOf(line);
    if (model.empty()) return false;
    const auto recordOf = [&](const std::vector<std::string>& file) {
        for (const std::string& line : file)
            if (!line.empty() && line[0] == '@' && nameOf(line) == model) return line.substr(model.size() + 1);
        return std::string();
    };
    const std::string placed = recordOf(board);
    std::string listed = recordOf(listing);  // " TRUE package ...": the test field first
    listed = " FALSE" + listed.substr(listed.find(' ', 1));
    const std::vector<std::string> modelPins = pinsOf[model];
    for (const std::string& name : names) {
        board.push_back("@" + name + placed);
        listing.push_back("@" + name + listed);
        for (const std::string& pin : modelPins) pins.push_back("@" + name + pin.substr(model.size() + 1));
    }
    write(side / "board.ndf", board);
    write(side / "componen.ndf", listing);
    write(side / "pins.ndf", pins);
    return true;
}

}  // namespace bench

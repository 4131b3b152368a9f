#pragma once
// The summary of one inspected board: what the results file holds, named
// through the board's report-CAD file, against the defects planted in its
// images (planted.txt as xraysynth writes it).
//
// planted.txt lines: `<component> <pin> <defect> joint <N> view <V>`, a
// bridge followed by its second pin and that pin's joint.

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ResFileContents.h"

namespace ressummary {

// Bad input; the text names the file and, where there is one, the line.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PlantedDefect {
    std::size_t line = 0;
    std::string component;
    std::string pin;
    std::string defect;
    int32_t joint = 0;
    int32_t view = 0;
    std::string pin2;    // bridge only
    int32_t joint2 = -1;  // bridge only
};

std::vector<PlantedDefect> parsePlanted(const std::string& text, const std::string& fileName);
std::vector<PlantedDefect> readPlanted(const std::filesystem::path& file);

// The names of a compiled board: its files read and checked as the engine's
// board load reads and checks them (the board record `boardNumber` of the
// panel folder's BOARD.RTF, the tables of RPTCAD.RTF's folder and RPTCAD.RTF
// itself), the views from its view list and each joint's component from its
// joint list. A file the engine refuses is an InputError in the engine's words.
struct BoardNames {
    std::vector<std::string> components;    // by component number
    std::map<int32_t, std::string> pins;     // by sorted joint number
    std::map<int32_t, int32_t> componentOf;  // sorted joint number -> component number
    int32_t views = 0;

    // "U1 A1" for a joint, its number when the report-CAD file does not name it.
    std::string jointName(int32_t joint) const;
};

BoardNames readBoardNames(const std::filesystem::path& reportCad, int32_t boardNumber);

// Decodes the results file; an inconsistency is an InputError naming the file and offset.
resdump::ResFileContents readResults(const std::filesystem::path& file);

// The planted defects checked against the board's names (component, pin and
// joint agree); an InputError names the planted.txt line otherwise.
void checkPlanted(const std::vector<PlantedDefect>& planted, const BoardNames& names, const std::string& fileName);

// The components the panel program marks for test (TRUE or PARTIAL in the
// componen.ndf of either side) on the board instance `key`, in file order,
// side A first, the export's placeholders left out; read from the program
// `program` below `ndfRoot` with the compiler's reader. An InputError names
// the file and line of a fault, or the instance the panel file does not hold.
std::vector<std::string> readTestedComponents(const std::filesystem::path& ndfRoot, const std::string& program,
                                              const std::string& key);

// The algorithm that must reject a planted defect of that kind for it to
// count as found: void Voiding, bridge Short, missing Insufficient, shift
// Misalignment.
const std::string& expectedAlgorithm(const std::string& defect);

struct Counts {
    int32_t planted = 0, found = 0, falseCalls = 0;
    int32_t plantedNotInspected = 0;  // planted defects none of whose joints was inspected
    std::vector<std::string> leftOut;  // the components of the "components left out" line
    std::vector<int32_t> notInspected;  // the board's joints without records, ascending
};

// The summary text; `counts` receives its figures. `tested` (the components
// marked for test) adds those the compiled board lacks to the components left out.
std::string summarize(const resdump::ResFileContents& results, const BoardNames& names,
                      const std::vector<PlantedDefect>& planted, const std::vector<std::string>& tested = {},
                      Counts* counts = nullptr);

}  // namespace ressummary

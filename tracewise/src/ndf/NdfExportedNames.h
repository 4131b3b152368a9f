#pragma once
// The project's board and component behind a component name of a board side
// that the last export wrote: portion "U7_2" of side "CPU_A1" is component U7
// of board CPU. Read from the open project and the export's split table, one
// board's names gathered when first asked for.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

class NdfExportedNames {
public:
    struct Component {
        std::string board;
        std::string reference;
    };
    // None for a side name that no board of the project gives ("<board>_A<n>"
    // or "<board>_B<n>"); a name the split table does not hold (an inspection
    // zone) is its own reference.
    std::optional<Component> find(const std::string& sideName, const std::string& ndfName);

private:
    // Per board geometry number, the written names of its split references.
    std::unordered_map<int32_t, std::unordered_map<std::string, std::string>> names_;
};

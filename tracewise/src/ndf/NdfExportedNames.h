#pragma once
// The project's board and component behind a component name of a board side
// that the last export wrote: portion "U7_2" of side "CPU_A1" is component U7
// of board CPU. Read from the open project and the export's split table, one
// board's names gathered when first asked for.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class clsComponent;
namespace mdlNDFWrite {
class BoardSideIndex;
}

class NdfExportedNames {
public:
    NdfExportedNames();
    ~NdfExportedNames();

    struct Component {
        std::string board;
        std::string reference;
        const clsComponent* component = nullptr;  // null for a name the split table does not hold
        int32_t portion = -1;                       // among the component's portions
    };
    // None for a side name that no board of the project gives ("<board>_A<n>"
    // or "<board>_B<n>"); a name the split table does not hold (an inspection
    // zone) is its own reference.
    std::optional<Component> find(const std::string& sideName, const std::string& ndfName);

    // The component's pins held by the given portions of it and by no other,
    // in its pin order: "pins A1-A8 (8 of 64)". Empty when they are all the
    // pins its portions hold (the whole component) or none.
    std::string pinsOnlyIn(const Component& component, const std::vector<int32_t>& portions) const;

private:
    struct Board {
        std::unique_ptr<mdlNDFWrite::BoardSideIndex> index;
        // The written name of each split reference: its component and portion.
        std::unordered_map<std::string, std::pair<const clsComponent*, int32_t>> names;
    };
    // Per board geometry number.
    std::unordered_map<int32_t, Board> boards_;
    std::unordered_map<const clsComponent*, const mdlNDFWrite::BoardSideIndex*> indexOf_;
};

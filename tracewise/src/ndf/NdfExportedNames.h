#pragma once
// The project's board and component behind a component name of a board side
// that the last export wrote: portion "U7_2" of side "CPU_A1" is component U7
// of board CPU; with Test As Single Board, portion "U7_BD2_1" of side
// "brdMaster_A1" is the copy of U7 for the second instance, of its board CPU.
// Read from the open project, the export's split table and the master board
// the export keeps, one board's names gathered when first asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compat/KeyedHash.h"

class clsBoard;
class clsComponent;
namespace mdlNDFWrite {
class BoardSideIndex;
}

class NdfExportedNames {
public:
    NdfExportedNames();
    ~NdfExportedNames();

    struct Component {
        std::string board;      // the project's board
        std::string reference;  // the project's component
        // The component written (for Test As Single Board the master's copy);
        // null for a name the split table does not hold.
        const clsComponent* component = nullptr;
        int32_t portion = -1;  // among the written component's portions
    };
    // A written component and one of its portions.
    using Portion = std::pair<const clsComponent*, int32_t>;

    // None for a side name that no board of the project nor the master board
    // gives ("<board>_A<n>" or "<board>_B<n>") and for a name of the master
    // board that is no copy; a name the split table does not hold (an
    // inspection zone) is its own reference.
    std::optional<Component> find(const std::string& sideName, const std::string& ndfName);

    // The pins of one project component (the written copies of it given)
    // that, in some copy, the given portions hold and no other does, in its
    // pin order: "pins A1-A8, B1 (9 of 64)". A run stands for pins of one row
    // numbered one after the other ("B12, C1-C3"). Empty when they are all the
    // pins its portions hold (the whole component) or none.
    std::string pinsOnlyIn(const std::vector<Portion>& portions) const;

private:
    struct Board {
        std::unique_ptr<mdlNDFWrite::BoardSideIndex> index;
        // The written name of each split reference: its component and portion.
        std::unordered_map<std::string, std::pair<const clsComponent*, int32_t>, compat::KeyedHash, std::equal_to<>>
            names;
    };
    std::unordered_map<const clsBoard*, Board> boards_;
    std::unordered_map<const clsComponent*, const mdlNDFWrite::BoardSideIndex*> indexOf_;
};

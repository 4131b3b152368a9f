#pragma once
// What the steps of one NDF load share, and the board cache: while a load runs
// every board is named "sideA|sideB", and the cache finds a side's board by the
// side name (upper-cased, compared without regard to case) until the next load.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compat/KeyedHash.h"
#include "compat/OrderedDictionary.h"

class clsBoard;
class clsComponent;

// The pins pins.ndf renamed, by board, component and the name before (letter
// case aside). Every file of a program names a pin as pins.ndf does; the other
// files of a program written before that name it as the model did.
class NdfPinRenames {
public:
    void add(const clsBoard& board, std::string_view component, std::string_view from, const std::string& to);
    // `pin` when the component has a pin of that name, else the name pins.ndf gave it, else `pin`.
    std::string current(const clsBoard& board, const clsComponent& component, const std::string& pin) const;

private:
    static std::string key(const clsBoard& board, std::string_view component, std::string_view pin);
    std::unordered_map<std::string, std::string, compat::KeyedHash, std::equal_to<>> names_;
};

struct NdfLoadContext {
    std::string strPanelFolder;          // ends with a separator
    int16_t intUnit = 1;                 // of panel.ndf's numbers: 0 inches, 1 mils, 2 millimetres
    double dblPanelXExtent = 0.0;        // whole mils
    std::vector<std::string> fiducials;  // ".FIDUCIAL" values in file order
    int16_t intBoardInstanceCounter = 1;
    std::vector<std::string> sideNames;  // in order of registration, each once, compared exactly
    compat::OrderedDictionary<std::string> sideFolders;     // side name -> its board-side folder
    compat::OrderedDictionary<std::string> boardNameMapping;  // keys compared exactly
    NdfPinRenames pinRenames;
};

namespace mdlNDFLoad {

// True when the cache holds the side name; False before the first load.
bool boardExists(const std::string& sideName);
// Caches the board under the side name, which the cache must not hold yet.
void addBoard(const std::string& sideName, std::shared_ptr<clsBoard> board);
// The board of a side name the current load registered; null when the check's
// handler goes on for a name the cache does not hold.
std::shared_ptr<clsBoard> getBoard(const std::string& sideName);
// Empties the cache at the start of a load.
void resetBoardCache();

}  // namespace mdlNDFLoad

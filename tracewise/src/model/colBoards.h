#pragma once
// The project's boards, keyed by the decimal text of their geometry number
// (the single-board export's master board: "-111").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsBoard.h"

class colBoards : public ModelCollection<clsBoard> {
public:
    colBoards();

    // A new board with contrast and integrations 1, subtyping by side and nine
    // new, empty children. `intFileNumber` is taken to a 16-bit integer: out of
    // range or not finite is error 6 tagged 11, and nothing is added.
    std::shared_ptr<clsBoard> Add(int32_t intGeometrynumber, int32_t lngFilePosition, std::string strName,
                                  double intFileNumber, int32_t intType, double dblXExtent, double dblYExtent,
                                  std::string_view sKey);
    // The replace form of Item: whatever is stored under `key` is removed (its
    // errors ignored) and `board` itself added under `key`, at the end.
    void setItem(std::string_view key, std::shared_ptr<clsBoard> board);
    // Keyed by geometry number; absent collections become empty, the thickness
    // set is copied without presence test (absent: error 91, tag 20).
    std::shared_ptr<colBoards> CopySelf() const;
};

#pragma once
// The boards placed on one panel, keyed by reference name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsBoardInstance.h"

class colBoardInstances : public ModelCollection<clsBoardInstance> {
public:
    colBoardInstances();

    // `intMirror` is taken to a 16-bit integer: out of range or not finite is
    // error 6 tagged 521, and nothing is added.
    std::shared_ptr<clsBoardInstance> Add(std::string strReferenceName, int32_t lngBoardInstanceId,
                                          int32_t intGeometrynumber, float sglX, float sglY, float sglRotation,
                                          double intMirror, std::string_view sKey);
    // Keyed by reference name.
    std::shared_ptr<colBoardInstances> CopySelf() const;
    // The instance at `lngKeyIdx` under `strNewName`, moved to the end; none when
    // the position is out of range. A name another instance holds raises the
    // duplicate-key error (tag 529) and changes nothing.
    std::shared_ptr<clsBoardInstance> ChangeBoardInstanceKeyName(int32_t lngKeyIdx, std::string_view strNewName);
};

#pragma once
// One event the engine sent to the machine controller, as "MACHINE" records it.

#include <cstdint>
#include <string>

#include "machipc/UI_IASALGDETAIL.h"

struct MachineEvent {
    enum class Kind { PutString, ViewIsProcessed, AlgDiagDetail, GetString };
    Kind kind = Kind::PutString;
    std::string text;  // PutString: the text; GetString: the answer given
    int32_t view = 0;  // ViewIsProcessed
    UI_IASALGDETAIL detail{};

    // One line for a transcript: "PutString \"...\"", "ViewIsProcessed 5", ...
    std::string describe() const;
};

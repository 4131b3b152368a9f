#pragma once
// What the machine controller "MACHINE" recorder received from the engine, as
// the algorithm interface tests compare it: the texts put on the display and
// the number of operator prompts, in order.

#include <cstddef>
#include <string>
#include <vector>

#include "machipc/MachineServer.h"

namespace algtest {

inline std::vector<std::string> shownTexts(const MachineServer& machine) {
    std::vector<std::string> out;
    for (const MachineEvent& e : machine.events())
        if (e.kind == MachineEvent::Kind::PutString) out.push_back(e.text);
    return out;
}

inline std::size_t promptCount(const MachineServer& machine) {
    std::size_t n = 0;
    for (const MachineEvent& e : machine.events()) n += e.kind == MachineEvent::Kind::GetString;
    return n;
}

}  // namespace algtest

#pragma once
// The field-of-view sizes a project may use: the machine's standard sizes by
// model (M810: 650, 800; M830 and M840: 200, 260, 320, 400, 650, 800) and, for
// the series Fell, Crag and CragW, 850; plus the extra sizes of the rule set's
// "NewFOV". Sizes are whole numbers of mils.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compat/Variant.h"

namespace mdlMain {

// A new collection of the standard sizes in ascending order. A series or model
// outside the table is logged as "Error in mdlMain.getFovCollection" with the
// box and the end of the program; where a debug mode goes on, none is returned.
std::shared_ptr<compat::Collection> getFovCollection(std::string_view series, std::string_view model);

// The first size of the ascending collection larger than `fov`, else its last,
// 0 for an empty one. A failure is logged as "Error in mdlMain.getNextFov" like
// getFovCollection's and gives 0.
int32_t getNextFov(const std::shared_ptr<compat::Collection>& sizes, int32_t fov);

// The choices of the FOV step's field-of-view column: the project's "NewFOV"
// sizes and the standard ones of its machine in ascending natural order, only
// those from 200 (600 for M810) to 1000 when any lies outside; duplicates stay.
// Returns the text joined by `delimiter` and puts it into `text` and the choices
// into `choices`. A missing rule set raises.
std::string getFovChoiceList(std::vector<std::string>& choices, std::string& text, std::string_view delimiter);

}  // namespace mdlMain

#pragma once
// The step state machine and the control-panel redraw. Every step and option
// form reports through setProcessState: phase 1 when its form was closed
// without finishing (the step becomes 2, "In Progress"), phase 2 when it was
// finished (3, and a successor still at 0 becomes 1, "Do Next"). Every call
// ends with refreshControlPanel, which turns the states of the open project and
// its current board into the control panel's buttons, boxes and check marks and
// keeps the two group states of the optional processes. Neither traps errors.

#include <cstdint>
#include <string>

namespace mdlProcessControlPanel {

// Step states.
inline constexpr int32_t kNotReachable = 0;
inline constexpr int32_t kDoNext = 1;
inline constexpr int32_t kInProgress = 2;
inline constexpr int32_t kFinished = 3;
inline constexpr int32_t kInvalid = 4;

// Phases of setProcessState.
inline constexpr int16_t kPhaseClosed = 1;
inline constexpr int16_t kPhaseFinished = 2;

// Moves the states of the step `strCommand` (an exact command name such as
// "cmdAssignPackages") for `intPhase`, then redraws. A name or phase the tables
// do not list changes nothing. The current board is looked up for board-level
// names only; a current board that is not a board of the project fails those
// before anything changes.
void setProcessState(const std::string& strCommand, int16_t intPhase);

// Redraws the control panel from the open project's states.
void refreshControlPanel();

// True for the names of the board-level steps and options.
bool isBoardLevelCommand(const std::string& strCommand);

}  // namespace mdlProcessControlPanel

#pragma once
// What a change of machine (series or model) does to the open project: the
// field-of-view rules checked against the FOVs the new machine offers and the
// unavailable ones replaced, and the dependent-step pass that re-fits the FOVs
// of pins, board-thickness points and alignment groups and makes finished
// steps Invalid (4) when their work no longer fits. Shared by the Set Project
// Options step and the project defaults dialog; neither the rules' reset nor
// any question to the user is made here.

#include <cstdint>
#include <memory>
#include <string>

#include "compat/Variant.h"

class clsBoard;
class clsPanel;

namespace mdlMachineChange {

// Largest panel of a series in whole mils: 24000 x 40000 on "CragW", else 18000 x 27000.
bool panelFitsSeries(const std::string& series, double xMils, double yMils);

// True when the FOV of every group of the rules (in use or not) is one the
// machine offers. An error inside is logged with the box and ends the program.
bool areCurrentFovsValid(const std::string& series, const std::string& model);
// The group FOVs the machine does not offer, in group order, repeats included.
std::shared_ptr<compat::Collection> getUnavailableFovs(const std::string& series, const std::string& model);
// Each group FOV the machine lacks becomes the machine's next larger FOV (its
// largest when none is larger); pitch range, resolution and snap stay.
void replaceUnavailableFovs(const std::string& series, const std::string& model);

// Which package pins the pass re-fits.
enum class PinScope {
    OffRuleFovs,  // pins whose FOV is no rule FOV (the step)
    EveryPin,     // every pin, exceptions included (the defaults dialog)
};

// The machine before and after, as the caller's form knew them.
struct MachineChange {
    std::string oldSeries, oldModel;
    std::string newSeries, newModel;
    // Dual Panel Load is ticked now and was not when the form got the focus.
    bool dualPanelNewlyTicked = false;
    PinScope pins = PinScope::OffRuleFovs;
};

// The pins of every package of the scope get FOV and resolution from the
// rules by their pitch, with blnFOVException False. Every lookup starts from
// FOV 0, so a pitch no group takes gets the lookup's fallback.
void refitPackagePins(PinScope scope);
// A finished board-thickness step whose FOV is no rule FOV becomes 4; its points
// get the second rule FOV in ascending order (the only one when one group is
// in use; kept when none is). True when the state became 4.
bool refitBoardThickness(clsBoard& board);
// A finished alignment step whose groups (the board's, else the current
// panel's) no longer have the rule FOV of their first point's pitch: the groups
// get it and the state becomes 4. True when the state became 4.
bool refitAlignmentGroups(clsBoard& board, clsPanel* currentPanel);

// The dependent-step pass after the new options are stored: the panel-size
// check (series change, Define Panel finished), the split line after Dual Panel
// Load was newly ticked past a finished export, then, on a machine change, the
// pins, board-thickness points and alignment groups. True when a step became 4.
bool invalidateDependentSteps(const MachineChange& change);

}  // namespace mdlMachineChange

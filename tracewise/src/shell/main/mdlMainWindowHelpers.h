#pragma once
// The small procedures of mdlMain that many forms share: the main window's
// caption and the project summary, the graphic panel's rich-text pane and
// selection colours, the sampling controls of the test-status form, the split
// line of a long panel, the standard questions, and a few value functions.
// They drive the shell's forms, so they are built into the shell's library.

#include <cstdint>
#include <string_view>

#include "compat/Variant.h"

class clsPanel;
namespace ui {
class Text;
}

namespace mdlMain {

// Focus to the box and its whole text selected, when the box is enabled.
void selectAllText(ui::Text& box);
// Caption of the main window (keeping a debug mark) and the project summary.
void updateMainCaption();
// Shows (True) or hides the graphic panel's rich-text pane above the viewer.
void showRichTextPane(bool show);
// The project's "GraphicPanelSelectColor" colours to the viewer (179, 178, 177).
void applySelectionColors();
// Shows or hides the sampling controls of the test-status form while it is active.
void updateSamplingControls();
// True when the collection holds an item under the key.
bool existsInCollection(const compat::Collection& collection, std::string_view key);
// "Any changes made since entering this process will be lost." OK and Cancel; True for OK.
bool confirmLoseChanges();
// -1 below low, 1 above high, else 0.
int16_t compareToRange(double value, double low, double high);
// Draws, and removes, the split line of the current panel.
void showPanelSplitLine();
void removePanelSplitLine();
// The angle in [0, 360); error 6 for an angle that is not finite.
double normalizeAngle(double angle);
// Completes the tuned-subtype map: an empty entry of the subtype maps to itself.
bool mapTunedSubtype(std::string_view family, std::string_view subtype);
// Warns about a panel from NDFs made with the dual-panel option; returns that flag.
bool warnDualPanelLoad(const clsPanel& panel);

}  // namespace mdlMain

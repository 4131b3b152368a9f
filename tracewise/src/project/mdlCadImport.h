#pragma once
// What the readers of the CAD import share: the cancel of a load (one pattern
// for the block walk, the component reader and the land-pattern reader), the
// naming of the board and item in an error a reader raises, and the checks of
// values the viewer control hands over (finite numbers, list lengths that fit
// the 16-bit loop counters of the walk).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "compat/Error.h"

class frmPlexoraProgressBar;

namespace mdlCadImport {

inline constexpr std::string_view kFormatNdf = "K7R Panel Program (NDFs)";
inline constexpr std::string_view kFormatVx = "Tavrin Works VIRDEX (.VX)";

// The progress window the import reports on.
frmPlexoraProgressBar& progress();

// The clean-up passes' progress: after each change of the label or of the bar
// the pending events run once.
void setProgressLabel(const std::string& text);
void setProgressBar(float min, float max, float value);
void setProgressValue(float value);

// Cancels a load: logs "Error in clsProject:" + procedure, an empty line and the
// text (appended, with `error`'s description, number and source when given),
// shows the text in a critical box titled "K7R Tracewise", makes
// "frmPlexoraControlPanel" the active form, deletes TempNDF.VX from the
// settings folder when it is there and unloads the progress window. False.
// `logDetail`, when given, follows the text in the log only.
bool cancelLoad(std::string_view procedure, const std::string& text, const compat::Error* error = nullptr,
                const std::string& logDetail = {});

// `e` with the item it concerns named after its description ("board "CPU",
// component "U1"").
compat::Error namingItem(const compat::Error& e, std::string_view item);

// "name" in double quotes.
std::string quoted(std::string_view name);

// Error 6 naming `what` ("X", "rotation") when v is not finite.
void requireFinite(double v, std::string_view what);
// A geometry number of the model as the viewer's 16-bit number; error 6 naming `what` out of range.
int16_t geometryNumber(int32_t n, std::string_view what);
// The length of a viewer list as the walk's 16-bit counter; error 6 naming the list beyond 32767.
int16_t loopCount(std::size_t n, std::string_view list);

// While one lives, the land-pattern reader keeps what it read of each pad
// stack for the later land patterns of the same board walk, which changes no
// pad stack. One board at a time.
class PadStackReadings {
public:
    PadStackReadings();
    ~PadStackReadings();
    PadStackReadings(const PadStackReadings&) = delete;
    PadStackReadings& operator=(const PadStackReadings&) = delete;

    struct Table;

private:
    std::unique_ptr<Table> table_;
    Table* previous_;
};

// The turn a pad stack gives its pads: the insert rotation and the own rotation
// of the aperture that gives the pad its shape (the last on a pad layer); 0
// without one. A drill has no turn. Read afresh, never from a PadStackReadings.
double padStackTurn(int16_t padStack);

}  // namespace mdlCadImport

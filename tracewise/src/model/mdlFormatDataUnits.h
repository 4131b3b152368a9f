#pragma once
// Lengths between the page unit of the CAD data (asked of the viewer control at
// every call, member 53), mils, and the display units of the application
// (g_clsPlexora) and of the open project (gProject), with their numbers of
// decimals; the "Display Units" status text and the twips per pixel of the
// graphic panel. Page units are the codes 0 to 4, display units 0, 1 and 2
// (mdlFormatDataConversions.h); any other code gives 0 or an empty text, except
// for the page unit in formatPageUnitsProjectUnits, which ends the program.

#include <cstdint>
#include <string>

namespace mdlFormatData {

double milsToPageUnits(double x);
double pageUnitsToMils(double x);
// Whole mils (nearest, halves to even) of a length in the project unit.
int32_t projectUnitsToMils(double x);
double projectUnitsToPageUnits(double x);
// projectUnitsToPageUnits for a pass over many lengths: the project unit and
// the page unit are read once, when it is made.
class ProjectUnitsToPageUnits {
public:
    ProjectUnitsToPageUnits();
    double operator()(double x) const;

private:
    int32_t unit_;
    int16_t page_ = 0;
};
double unitsToPageUnits(double x, int16_t u);

// A page-unit length in the project unit with the project decimals.
std::string formatPageUnitsProjectUnits(double x);
// What a form stores of a length it showed rounded as `shown`: `stored` as it
// was while the form still holds the number shown (`now`), else `typed`.
double keptLength(const std::string& now, const std::string& shown, double stored, double typed);
// A length in mils in the application (project) unit with its decimals.
std::string formatMilsAppUnits(double x);
std::string formatMilsProjectUnits(double x);
// x with n decimals; a negative n takes the project decimals while a project
// object exists, else the application decimals.
std::string formatDecimals(double x, int16_t n);

// "Display Units: " and the unit's name in panel 2 of the graphic panel's status
// bar: the project unit while a project is open, else the application unit.
void showDisplayUnits();

// True when s (a regional number text) has more decimals than the project
// allows; s then holds the standard regional text of its number. With `show`
// the user is told the limit.
bool exceedsDecimalPlaces(std::string& s, bool show);

// Twips per pixel of the graphic panel, measured on its inner height.
double getTwipsPerPixel();

}  // namespace mdlFormatData

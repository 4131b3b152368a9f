/*
 * Holds the fixed texts behind the viewer's numeric codes and hands them out by list number. In
 * the lists other than the return codes, an entry's position is its code, so inserting, removing
 * or reordering entries changes what stored numbers mean. Three of the sizes are repeated as
 * constants in the header and have to change with the lists.
 */
#include "vxeditor/vxCodeLists.h"

namespace vxeditor::vxCodeLists {

namespace {

// There is no -6, so position and code part after -5: index 6 holds "-7=Deleted item". The code
// has to be read from the text.
const std::vector<std::string> kReturnCodes = {
    "0=OK", "-1=Failed", "-2=Invalid argument", "-3=No current object", "-4=File error",
    "-5=Wrong entity kind", "-7=Deleted item", "-8=No such item", "-9=None"};

// 29 entries, as GraphicClassCount says; the test board's outline class 16 is "Primary Board
// Outline".
const std::vector<std::string> kGraphicClasses = {
    "Normal", "Analysis", "Anti-Etch", "Board Geometry", "Drawing", "DRC", "Etch", "Manufacturing",
    "Route Keep-In", "Route Keep-Out", "Place Keep-In", "Place Keep-Out", "Via Keep-In", "Via Keep-Out",
    "All Keep-In", "All Keep-Out", "Primary Board Outline", "Primary Comp. Outline", "Primary Panel Outline",
    "Milling Path", "Unroute", "Trace Fanout", "Panel Cutout", "Board Cutout", "Testpoint Keep-Out",
    "Testpoint Keep-In", "Comp. Boundary", "Place Region", "DFT Outline"};

const std::vector<std::string> kInsertTypes = {
    "Unknown", "Via", "Pin", "PCB Component", "Mech Component", "Generic Component", "PCB", "Fiducial",
    "Tooling", "Test Point", "Free Pad", "LogicSymbol", "PortInstance", "Drill Hole", "Mechanical Pin",
    "Test Probe", "Drill Symbol", "Centroid", "Clear Pad", "Relief Pad", "Generic Obstacle", "DRC Marker",
    "Test Access Point", "Test Pad", "Junction Point", "GluePoint", "Reject Mark"};

// "Reserved" entries keep the later ones at their numbers, such as "Panel" at 8. That text occurs
// more than once, so it does not identify a code.
const std::vector<std::string> kBlockTypes = {"Plain",    "Board",    "Reserved", "Drawing", "Pad Stack",
                                              "Land Pattern", "Reserved", "Reserved", "Panel"};

const std::vector<std::string> kApertureShapes = {"None",     "Round",    "Square",  "Rectangle",       "Reserved",
                                                  "Reserved", "Complex", "Round With Hole", "Reserved", "Round Sized"};

const std::vector<std::string> kLayerTypes = {
    "UNKNOWN GRAPHIC", "SIGNAL TOP", "SIGNAL BOTTOM", "SIGNAL INNER", "SIGNAL ALL", "DIELECTRIC", "PAD TOP",
    "PAD BOTTOM", "PAD INNER", "PAD ALL", "PAD THERMAL", "PASTE TOP", "PASTE BOTTOM", "SOLDERMASK TOP",
    "SOLDERMASK BOTTOM", "SILKSCREEN TOP", "SILKSCREEN BOTTOM", "POWER NEGATIVE", "POWER POSITIVE",
    "SPLIT PLANE", "GENERIC SIGNAL", "SOLDERMASK ALL", "PASTEMASK ALL", "REDLINE", "DRILL", "GENERIC TOP",
    "GENERIC BOTTOM", "GENERIC ALL", "BOARD OUTLINE", "PAD OUTER", "SIGNAL OUTER", "DRC CRITICAL",
    "PLANE CLEARANCE", "COMPONENT OUTLINE", "PANEL OUTLINE", "COMPONENT DFT TOP", "COMPONENT DFT BOTTOM",
    "DRC MARGINAL", "DRC ACCEPTABLE", "FLUX TOP", "FLUX BOTTOM"};

}  // namespace

// The pointer refers to a list that lives as long as the program; callers must not free it and
// must check for null.
const std::vector<std::string>* list(int16_t kind) {
    switch (kind) {
        case 1: return &kReturnCodes;
        case 2: return &kGraphicClasses;
        case 3: return &kInsertTypes;
        case 4: return &kBlockTypes;
        case 5: return &kApertureShapes;
        case 6: return &kLayerTypes;
        default: return nullptr;
    }
}

}  // namespace vxeditor::vxCodeLists

// The ORB2 family header, descriptors and static tables, entered row by row.

#include "Orb2Family.h"

#include <cstddef>

namespace orb2 {
namespace {

// Value type of a threshold row. It decides how tests read the row: Misalignment.cpp takes its two
// LONG rows through longThreshold and its FLOAT rows through floatThreshold. Default, minimum and
// maximum are stored as float for both types, since row() casts them.
constexpr uint32_t FLOAT = 0;
constexpr uint32_t LONG = 1;

constexpr uint32_t asDouble = 0;
constexpr uint32_t asInteger = 1;
constexpr uint32_t asBoolean = 2;
// Rows with this code also pass the two choice strings to row(): a comma-separated list of values
// and a list of quoted labels in the same order, one label for each value.
constexpr uint32_t asChoice = 4;

constexpr uint32_t standard = 0;
constexpr uint32_t advanced = 1;
constexpr uint32_t hidden = 2;

// Groups the three key strings so that ORB2_KEYS can hand them to row() as one argument. They are
// string literals, so the pointers stored in the records stay valid for the whole run.
struct Keys {
    const char* image;
    const char* html;
    const char* detailed;
};

// The three description keys of a threshold: family word and algorithm in
// capitals (or the template's word), then the threshold name.
#define ORB2_KEYS(WORD, NAME) \
    Keys { "IMG_DESC_" WORD "_(" NAME ")_KEY", "HTML_DESC_" WORD "_(" NAME ")_KEY", "HTML_DETAILED_DESC_" WORD "_(" NAME ")_KEY" }

// Builds one record from arguments in the order of a table line; the record itself has another
// order, with help first. Numbers come in as double so that rows can write 30 or 0.65 without a
// suffix, and are narrowed to float, so 0.65 is stored as the nearest float. The choice strings
// default to empty and flag to 0; EXCLUDE_REGIONS is the row that sets flag.
constexpr t_ThreshRecord row(const char* name, Keys keys, uint32_t type, double def, double min, double max,
                             const char* units, uint32_t order, uint32_t display, uint32_t level, const char* label,
                             const char* help, const char* choiceValues = "", const char* choiceLabels = "",
                             uint16_t flag = 0) {
    // Positional: each value must stay in the place of its member in t_ThreshRecord. Several
    // neighbours share a type, such as default, minimum and maximum, so a swap would compile and
    // go unnoticed.
    return t_ThreshRecord{help,
                          name,
                          type,
                          static_cast<float>(def),
                          static_cast<float>(min),
                          static_cast<float>(max),
                          order,
                          display,
                          level,
                          label,
                          units,
                          keys.image,
                          keys.html,
                          keys.detailed,
                          flag,
                          0,
                          choiceValues,
                          choiceLabels};
}

// NAME is turned into text twice, as the row's name and inside its keys: BALL_DIAM1 gives the name
// BALL_DIAM1 and the image key IMG_DESC_ORB2_SPC_(BALL_DIAM1)_KEY. Renaming a row thus changes its
// three keys as well, and whatever looks descriptions up by key must follow. The remaining
// arguments pass to row() unchanged, which is why a row may end with or without the choice
// strings.
#define SPC_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_SPC", #NAME), __VA_ARGS__)
#define OPEN_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_OPEN", #NAME), __VA_ARGS__)
#define INSUFF_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_INSUFFICIENT", #NAME), __VA_ARGS__)
#define EXCESS_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_EXCESS", #NAME), __VA_ARGS__)
#define MISALIGN_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_MISALIGNMENT", #NAME), __VA_ARGS__)
#define SHAPE_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_SHAPE", #NAME), __VA_ARGS__)
#define VOIDING_ROW(NAME, ...) row(#NAME, ORB2_KEYS("ORB2_VOIDING", #NAME), __VA_ARGS__)
// Key word without the family's name, since these rows are templates; the bytes copied to
// Locator's table point at the same TEMPLATE_LOCATOR keys. SHORT_ROW works alike for Short.
#define LOCATOR_ROW(NAME, ...) row(#NAME, ORB2_KEYS("TEMPLATE_LOCATOR", #NAME), __VA_ARGS__)
#define SHORT_ROW(NAME, ...) row(#NAME, ORB2_KEYS("TEMPLATE_SHORT", #NAME), __VA_ARGS__)

// ---- SPC ----

constexpr const char* edgeUnits = "varies depending on Edge Location Technique";
// Shared by the five search rows: at the default fraction 1 and a nominal diameter of 30 mils the
// expected diameter is 30 mils, at 0.5 it is 15.
constexpr const char* searchUnits = "fraction of the nominal diameter";

// The size 28 stands twice, as template argument and as first member, and the two must agree. Code
// reaches a row by its position in this list, not by its `order` number: BALL_DIAM4 is row 3 but
// has order 12. The per-slice groups are runs of five, starting at rows 0, 5, 14 and 19, so slice
// i of a group is its first row plus i. New rows belong at the end, or each index used by the
// tests must change with them.
t_ThreshTableOf<28> spcThresholds{
    28,
    0,
    nullptr,
    {SPC_ROW(BALL_DIAM1, FLOAT, 30, 1, 100, "mils", 0, asDouble, standard, "Nominal Diameter - Slice 1",
             "Nominal Ball Diameter for first slice in mils"),
     SPC_ROW(BALL_DIAM2, FLOAT, 30, 1, 100, "mils", 1, asDouble, standard, "Nominal Diameter - Slice 2",
             "Nominal Ball Diameter for second slice in mils"),
     SPC_ROW(BALL_DIAM3, FLOAT, 30, 1, 100, "mils", 2, asDouble, standard, "Nominal Diameter - Slice 3",
             "Nominal Ball Diameter for third slice in mils"),
     SPC_ROW(BALL_DIAM4, FLOAT, 30, 1, 100, "mils", 12, asDouble, advanced, "Nominal Diameter - Slice 4",
             "Nominal Ball Diameter for fourth slice in mils"),
     SPC_ROW(BALL_DIAM5, FLOAT, 30, 1, 100, "mils", 13, asDouble, advanced, "Nominal Diameter - Slice 5",
             "Nominal Ball Diameter for fifth slice in mils"),
     SPC_ROW(BALL_THICK1, FLOAT, 10, 1, 100, "mils", 3, asDouble, standard, "Nominal Thickness - Slice 1",
             "Nominal Ball Thickness for first slice in mils"),
     SPC_ROW(BALL_THICK2, FLOAT, 10, 1, 100, "mils", 4, asDouble, standard, "Nominal Thickness - Slice 2",
             "Nominal Ball Thickness for second slice in mils"),
     SPC_ROW(BALL_THICK3, FLOAT, 10, 1, 100, "mils", 5, asDouble, standard, "Nominal Thickness - Slice 3",
             "Nominal Ball Thickness for third slice in mils"),
     SPC_ROW(BALL_THICK4, FLOAT, 10, 1, 100, "mils", 14, asDouble, advanced, "Nominal Thickness - Slice 4",
             "Nominal Ball Thickness for fourth slice in mils"),
     SPC_ROW(BALL_THICK5, FLOAT, 10, 1, 100, "mils", 15, asDouble, advanced, "Nominal Thickness - Slice 5",
             "Nominal Ball Thickness for fifth slice in mils"),
     SPC_ROW(BALL_HEIGHT, FLOAT, 25, 1, 100, "mils", 26, asDouble, hidden, "Nominal Ball Height",
             "Nominal Ball Height in mils.  Determines if a slice is at pad, mid-ball, etc."),
     SPC_ROW(DIAM_SEARCH_DIST, FLOAT, 1, 0, 2, "fraction of the IPD", 20, asDouble, advanced, "Search Length",
             "Diameter search distance, as fraction of IPD to add to pad width"),
     SPC_ROW(GRID_TYPE, LONG, 0, 0, 1, "", 6, asChoice, standard, "Background Location",
             "BGA Grid layout type, 0 = Regular, 1 = Staggered", "0,1", "\"Diagonal\",\"Orthogonal\""),
     SPC_ROW(THICKNESS_METHOD, LONG, 0, 0, 2, "", 8, asChoice, standard, "Edge Location Technique",
             "Circle Profile edge search based on 0: Max Thickness, 1: Nominal Thickness, 2: Max Delta Gray", "0,1,2",
             "\"Maximum Thickness\",\"Nominal Thickness\",\"Maximum Gray Level Change\""),
     SPC_ROW(EDGE_THICKNESS1, FLOAT, 0.65, 0, 1, edgeUnits, 9, asDouble, standard, "Edge Location Fraction - Slice 1",
             "Locate joint boundary for slice 1 at this fraction of the maximum/nominal thickness. (See "
             "THICKNESS_METHOD)."),
     SPC_ROW(EDGE_THICKNESS2, FLOAT, 0.65, 0, 1, edgeUnits, 10, asDouble, standard, "Edge Location Fraction - Slice 2",
             "Locate joint boundary for slice 2 at this fraction of the maximum/nominal thickness. (See "
             "THICKNESS_METHOD)."),
     SPC_ROW(EDGE_THICKNESS3, FLOAT, 0.65, 0, 1, edgeUnits, 11, asDouble, standard, "Edge Location Fraction - Slice 3",
             "Locate joint boundary for slice 3 at this fraction of the maximum/nominal thickness. (See "
             "THICKNESS_METHOD)."),
     SPC_ROW(EDGE_THICKNESS4, FLOAT, 0.65, 0, 1, edgeUnits, 16, asDouble, advanced, "Edge Location Fraction - Slice 4",
             "Locate joint boundary for slice 4 at this fraction of the maximum/nominal thickness. (See "
             "THICKNESS_METHOD)."),
     SPC_ROW(EDGE_THICKNESS5, FLOAT, 0.65, 0, 1, edgeUnits, 17, asDouble, advanced, "Edge Location Fraction - Slice 5",
             "Locate joint boundary for slice 5 at this fraction of the maximum/nominal thickness. (See "
             "THICKNESS_METHOD)."),
     SPC_ROW(DIAM_SEARCH_FRAC1, FLOAT, 1, 0, 5, searchUnits, 21, asDouble, advanced, "Search Diameter - Slice 1",
             "Expected joint diameter at EDGE_THICKNESS1, as a fraction of BALL_DIAM1. Used for circle profile edge "
             "search."),
     SPC_ROW(DIAM_SEARCH_FRAC2, FLOAT, 1, 0, 5, searchUnits, 22, asDouble, advanced, "Search Diameter - Slice 2",
             "Expected joint diameter at EDGE_THICKNESS2, as a fraction of BALL_DIAM2. Used for circle profile edge "
             "search."),
     SPC_ROW(DIAM_SEARCH_FRAC3, FLOAT, 1, 0, 5, searchUnits, 23, asDouble, advanced, "Search Diameter - Slice 3",
             "Expected joint diameter at EDGE_THICKNESS3, as a fraction of BALL_DIAM3. Used for circle profile edge "
             "search."),
     SPC_ROW(DIAM_SEARCH_FRAC4, FLOAT, 1, 0, 5, searchUnits, 24, asDouble, advanced, "Search Diameter - Slice 4",
             "Expected joint diameter at EDGE_THICKNESS4, as a fraction of BALL_DIAM4. Used for circle profile edge "
             "search."),
     SPC_ROW(DIAM_SEARCH_FRAC5, FLOAT, 1, 0, 5, searchUnits, 25, asDouble, advanced, "Search Diameter - Slice 5",
             "Expected joint diameter at EDGE_THICKNESS5, as a fraction of BALL_DIAM5. Used for circle profile edge "
             "search."),
     SPC_ROW(FLATTENING_METHOD, LONG, 0, 0, 2, "", 18, asChoice, advanced, "Flattening Technique",
             "Angle at which to compute flattening: 0=Use Angle of Max Radius, 1=Use Threshold Angle, 2=Use CAD angle",
             "0,1,2", "\"Longest Radius\",\"Flattening Direction\",\"CAD Angle\""),
     SPC_ROW(FLATTENING_DIRECT, FLOAT, 0, 0, 180, "degrees", 19, asDouble, advanced, "Flattening Direction",
             "Expected direction (degrees) of Flattening for obround pads. For FLATTENING_METHOD 1 only"),
     SPC_ROW(DIAMETER_METHOD, LONG, 0, 0, 1, "", 7, asChoice, standard, "Diameter Technique",
             "Diameter measurement method. 0:Circle Profiles 1:Contour.", "0,1", "\"Circle Profile\",\"Contour\""),
     SPC_ROW(BACKGROUND_METHOD, LONG, 0, 0, 1, "", 27, asChoice, advanced, "Background Measurement Method",
             "Background Measurement method. 0:Pre 8.0 Method 1:Bilinear Interpolation.", "0,1",
             "\"Pre 8.0 Method\",\"Bilinear Interpolation\"")}};

// The count 8 must agree with the list of fields. The labels fix what each place of a block means,
// so a writer has to send its values in this order: slice number and zone first, then the
// measurements. Diameter, thickness and Z are labelled in mils; circularity and flattening name no
// unit.
t_CharacRecordOf<8> spcCharacteristic{"SPC",
                                      0x25,
                                      8,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      {{"Slice Number", 0x1},
                                       {"Slice Zone", 0x1},
                                       {"Diameter mils", 0x10084},
                                       {"Thickness mils", 0x10084},
                                       {"Z mils", 0x10084},
                                       {"Avg Diam in SV", 0x10084},
                                       {"Circularity", 0x84},
                                       {"Flattening", 0x10084}}};

// ---- Open ----

constexpr const char* otlrSens = "Maximum allowable value for Open Outlier for Slice ";

// Five runs of five rows: diameter weights at 0, the joint limits at 5, flattening weights at 10,
// outlier switches at 15 and outlier sensitivities at 20. OpenTest names rows 5 to 9 and finds a
// flattening weight by adding 10 to the diameter weight's row, so the first three runs must keep
// their places. With the default weights -1, 1, 0, 0, 0 the diameter signals compare slice 2 with
// slice 1; the default flattening weights are all 0, which makes that signal 0 and above its
// minimum of -0.2 for finite flattening values.
t_ThreshTableOf<25> openThresholds{
    25,
    0,
    nullptr,
    {OPEN_ROW(DIAM_1_WEIGHT, FLOAT, -1, -1000, 1000, "", 15, asDouble, advanced, "Diameter Multiplier - Slice 1",
              "Slice 1 Weight (coefficient) applied to Diameter / Nominal"),
     OPEN_ROW(DIAM_2_WEIGHT, FLOAT, 1, -1000, 1000, "", 16, asDouble, advanced, "Diameter Multiplier - Slice 2",
              "Slice 2 Weight (coefficient) applied to Diameter / Nominal"),
     OPEN_ROW(DIAM_3_WEIGHT, FLOAT, 0, -1000, 1000, "", 17, asDouble, advanced, "Diameter Multiplier - Slice 3",
              "Slice 3 Weight (coefficient) applied to Diameter / Nominal"),
     OPEN_ROW(DIAM_4_WEIGHT, FLOAT, 0, -1000, 1000, "", 18, asDouble, advanced, "Diameter Multiplier - Slice 4",
              "Slice 4 Weight (coefficient) applied to Diameter / Nominal"),
     OPEN_ROW(DIAM_5_WEIGHT, FLOAT, 0, -1000, 1000, "", 19, asDouble, advanced, "Diameter Multiplier - Slice 5",
              "Slice 5 Weight (coefficient) applied to Diameter / Nominal"),
     OPEN_ROW(OPEN_SIGNAL_NOM, FLOAT, -0.2, -1000, 1000, "", 6, asDouble, standard, "Minimum Open Signal Nominal",
              "Open Signal, normalized by nominal diameter, reject below"),
     OPEN_ROW(OPEN_SIGNAL_AVG, FLOAT, -0.2, -1000, 1000, "", 7, asDouble, standard, "Minimum Open Signal Average",
              "Open Signal, normalized by subview average diameter, reject below"),
     OPEN_ROW(OPEN_SIGNAL_FLAT, FLOAT, -0.2, -1000, 1000, "", 10, asDouble, advanced, "Minimum Open Signal Flattening",
              "Open Signal, based on flattening measurements, reject below"),
     OPEN_ROW(MIN_FLATTENING, FLOAT, -0.2, -1, 1, "", 8, asDouble, standard, "Minimum Flattening",
              "Pad slice minimum flattening from contour (for elongated pad designs)"),
     OPEN_ROW(MAX_FLATTENING, FLOAT, 0.5, -1, 1, "", 9, asDouble, standard, "Maximum Flattening",
              "Pad slice maximum flattening from contour (alternate to circularity)"),
     OPEN_ROW(FLAT_1_WEIGHT, FLOAT, 0, -1000, 1000, "", 20, asDouble, advanced, "Flattening Multiplier - Slice 1",
              "Flattening 1 Weight (coefficient) applied to Flattening"),
     OPEN_ROW(FLAT_2_WEIGHT, FLOAT, 0, -1000, 1000, "", 21, asDouble, advanced, "Flattening Multiplier - Slice 2",
              "Flattening 2 Weight (coefficient) applied to Flattening"),
     OPEN_ROW(FLAT_3_WEIGHT, FLOAT, 0, -1000, 1000, "", 22, asDouble, advanced, "Flattening Multiplier - Slice 3",
              "Flattening 3 Weight (coefficient) applied to Flattening"),
     OPEN_ROW(FLAT_4_WEIGHT, FLOAT, 0, -1000, 1000, "", 23, asDouble, advanced, "Flattening Multiplier - Slice 4",
              "Flattening 4 Weight (coefficient) applied to Flattening"),
     OPEN_ROW(FLAT_5_WEIGHT, FLOAT, 0, -1000, 1000, "", 24, asDouble, advanced, "Flattening Multiplier - Slice 5",
              "Flattening 5 Weight (coefficient) applied to Flattening"),
     OPEN_ROW(ENBL_OPN_OTLR_1, LONG, 0, 0, 1, "", 0, asBoolean, standard, "Enable Open Outlier for Slice 1",
              "Enable Open Outlier for Slice 1"),
     OPEN_ROW(ENBL_OPN_OTLR_2, LONG, 0, 0, 1, "", 1, asBoolean, standard, "Enable Open Outlier for Slice 2",
              "Enable Open Outlier for Slice 2"),
     OPEN_ROW(ENBL_OPN_OTLR_3, LONG, 0, 0, 1, "", 2, asBoolean, standard, "Enable Open Outlier for Slice 3",
              "Enable Open Outlier for Slice 3"),
     OPEN_ROW(ENBL_OPN_OTLR_4, LONG, 0, 0, 1, "", 11, asBoolean, advanced, "Enable Open Outlier for Slice 4",
              "Enable Open Outlier for Slice 4"),
     OPEN_ROW(ENBL_OPN_OTLR_5, LONG, 0, 0, 1, "", 12, asBoolean, advanced, "Enable Open Outlier for Slice 5",
              "Enable Open Outlier for Slice 5"),
     OPEN_ROW(OTLR_SENS_1, FLOAT, 3, 0, 10, "", 3, asDouble, standard, "Outlier Sensitivity for Slice 1",
              "Maximum allowable value for Open Outlier for Slice 1 (reject above)"),
     OPEN_ROW(OTLR_SENS_2, FLOAT, 3, 0, 10, "", 4, asDouble, standard, "Outlier Sensitivity for Slice 2",
              "Maximum allowable value for Open Outlier for Slice 2 (reject above)"),
     OPEN_ROW(OTLR_SENS_3, FLOAT, 3, 0, 10, "", 5, asDouble, standard, "Outlier Sensitivity for Slice 3",
              "Maximum allowable value for Open Outlier for Slice 3 (reject above)"),
     OPEN_ROW(OTLR_SENS_4, FLOAT, 3, 0, 10, "", 13, asDouble, advanced, "Outlier Sensitivity for Slice 4",
              "Maximum allowable value for Open Outlier for Slice 4 (reject above)"),
     OPEN_ROW(OTLR_SENS_5, FLOAT, 3, 0, 10, "", 14, asDouble, advanced, "Outlier Sensitivity for Slice 5",
              "Maximum allowable value for Open Outlier for Slice 5 (reject above)")}};

// Written by OpenWriteResults when the nominal signal rejects, with that one value. The single
// field must match the single value passed to writeBlock.
t_CharacRecordOf<1> openSignalNominal{"Open Signal Nominal", 0x6, 1, 0, 0, 0, 0, 0, 0, {{"Weighted Average", 0x84}}};
t_CharacRecordOf<1> openSignalAverage{"Open Signal Average", 0x6, 1, 0, 0, 0, 0, 0, 0, {{"Weighted Average", 0x84}}};
t_CharacRecordOf<1> openSignalFlattening{
    "Open Signal Flattening", 0x6, 1, 0, 0, 0, 0, 0, 0, {{"Weighted Average", 0x84}}};
// Serves both pad-slice limits. A block with this name therefore means too little or too much
// flattening, and the value tells which: below MIN_FLATTENING or above MAX_FLATTENING, by default
// -0.2 and 0.5.
t_CharacRecordOf<1> openPadSliceFlattening{
    "Open (Pad Slice Flattening)", 0x6, 1, 0, 0, 0, 0, 0, 0, {{"Flattening", 0x84}}};
// OpenTest does not write this record, but it holds place 4 in openCharacteristics. Taking it out
// would move the diagnostic records down by one and break the numbers in Open.cpp's Charac.
t_CharacRecordOf<3> openOutlier{"Open Outlier",
                                0x26,
                                3,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Outlier Value", 0x84}}};
// Diagnostic twin of openSignalNominal with the same field. In diagnostic mode it is written on
// accept as well as reject, so a rejected joint then has both blocks.
t_CharacRecordOf<1> openSignalNominalDiag{
    "Open Signal Nominal Diag", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Weighted Average", 0x84}}};
t_CharacRecordOf<1> openSignalAverageDiag{
    "Open Signal Average Diag", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Weighted Average", 0x84}}};
t_CharacRecordOf<1> openSignalFlatteningDiag{
    "Open Signal Flattening Diag", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Weighted Average", 0x84}}};
t_CharacRecordOf<1> openPadSliceFlatteningDiag{
    "Open (Pad Slice Flattening) Diag", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Flattening", 0x84}}};
t_CharacRecordOf<6> openOutlierDiag{"Open Outlier Diag",
                                    0x36,
                                    6,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    {{"Slice Number", 0x1},
                                     {"Slice Zone", 0x1},
                                     {"Z Mils", 0x10084},
                                     {"Expected Diameter", 0x10084},
                                     {"Diam Diff from Expected", 0x10084},
                                     {"Outlier Value", 0x84}}};

// ---- Insufficient and Excess ----

t_ThreshTableOf<15> insufficientThresholds{
    15,
    0,
    nullptr,
    {INSUFF_ROW(MIN_DIAM_PCT1, FLOAT, 25, 0, 300, "percent of nominal diameter", 0, asDouble, standard,
                "Minimum Diameter - Slice 1", "Percent of nominal ball diameter for first slice, reject below."),
     INSUFF_ROW(MIN_DIAM_PCT2, FLOAT, 25, 0, 300, "percent of nominal diameter", 1, asDouble, standard,
                "Minimum Diameter - Slice 2", "Percent of nominal ball diameter for second slice, reject below."),
     INSUFF_ROW(MIN_DIAM_PCT3, FLOAT, 25, 0, 300, "percent of nominal diameter", 2, asDouble, standard,
                "Minimum Diameter - Slice 3", "Percent of nominal ball diameter for third slice, reject below."),
     INSUFF_ROW(MIN_DIAM_PCT4, FLOAT, 25, 0, 300, "percent of nominal diameter", 6, asDouble, advanced,
                "Minimum Diameter - Slice 4", "Percent of nominal ball diameter for fourth slice, reject below."),
     INSUFF_ROW(MIN_DIAM_PCT5, FLOAT, 25, 0, 300, "percent of nominal diameter", 7, asDouble, advanced,
                "Minimum Diameter - Slice 5", "Percent of nominal ball diameter for fifth slice, reject below."),
     INSUFF_ROW(MIN_THICK_PCT1, FLOAT, 25, 0, 300, "percent of nominal thickness", 3, asDouble, standard,
                "Minimum Thickness - Slice 1", "Percent of nominal ball thickness for first slice, reject below."),
     INSUFF_ROW(MIN_THICK_PCT2, FLOAT, 25, 0, 300, "percent of nominal thickness", 4, asDouble, standard,
                "Minimum Thickness - Slice 2", "Percent of nominal ball thickness for second slice, reject below."),
     INSUFF_ROW(MIN_THICK_PCT3, FLOAT, 25, 0, 300, "percent of nominal thickness", 5, asDouble, standard,
                "Minimum Thickness - Slice 3", "Percent of nominal ball thickness for third slice, reject below."),
     INSUFF_ROW(MIN_THICK_PCT4, FLOAT, 25, 0, 300, "percent of nominal thickness", 8, asDouble, advanced,
                "Minimum Thickness - Slice 4", "Percent of nominal ball thickness for fourth slice, reject below."),
     INSUFF_ROW(MIN_THICK_PCT5, FLOAT, 25, 0, 300, "percent of nominal thickness", 9, asDouble, advanced,
                "Minimum Thickness - Slice 5", "Percent of nominal ball thickness for fifth slice, reject below."),
     INSUFF_ROW(MIN_OUTLIER_PCT1, FLOAT, 25, 0, 300, "percent of subview average diameter", 10, asDouble, advanced,
                "Minimum Outlier Diameter - Slice 1",
                "Percent of average subview ball diameter for first slice, reject below."),
     INSUFF_ROW(MIN_OUTLIER_PCT2, FLOAT, 25, 0, 300, "percent of subview average diameter", 11, asDouble, advanced,
                "Minimum Outlier Diameter - Slice 2",
                "Percent of average subview ball diameter for second slice, reject below."),
     INSUFF_ROW(MIN_OUTLIER_PCT3, FLOAT, 25, 0, 300, "percent of subview average diameter", 12, asDouble, advanced,
                "Minimum Outlier Diameter - Slice 3",
                "Percent of average subview ball diameter for third slice, reject below."),
     INSUFF_ROW(MIN_OUTLIER_PCT4, FLOAT, 25, 0, 300, "percent of subview average diameter", 13, asDouble, advanced,
                "Minimum Outlier Diameter - Slice 4",
                "Percent of average subview ball diameter for fourth slice, reject below."),
     INSUFF_ROW(MIN_OUTLIER_PCT5, FLOAT, 25, 0, 300, "percent of subview average diameter", 14, asDouble, advanced,
                "Minimum Outlier Diameter - Slice 5",
                "Percent of average subview ball diameter for fifth slice, reject below.")}};

// Percent fields relate a measurement to a per-slice nominal. By the default rows above, 25
// percent of a nominal 30 mils puts the diameter limit at 7.5 mils, and a ball of 6 mils would
// show here as 20.
t_CharacRecordOf<3> insufficient{"Insufficient",
                                 0x26,
                                 3,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Percent of Nominal Diameter", 0x84}}};
t_CharacRecordOf<3> insufficientThickness{
    "Insufficient Thickness",
    0x26,
    3,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Percent of Nominal Thickness", 0x84}}};
// The base is the subview's average diameter in place of the nominal, so the limit moves with the
// measured balls: with an average of 28 mils, 25 percent is 7 mils, with 32 mils it is 8.
t_CharacRecordOf<3> insuffOutlier{
    "Insuff Outlier",
    0x26,
    3,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Percent of Subview Avg Diameter", 0x84}}};
// One diagnostic record covers the three reject records of Insufficient, unlike Open, where each
// has its twin. It holds the two measurements, the three percentages and the three bases they are
// taken from, so a percentage can be worked out again from the block: diameter 24 against nominal
// 30 is 80 percent. Ten values must be written, in this order.
t_CharacRecordOf<10> insufficientDiag{"Insufficient Diag",
                                      0x36,
                                      10,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      {{"Slice Number", 0x1},
                                       {"Slice Zone", 0x1},
                                       {"Diameter", 0x10084},
                                       {"Thickness", 0x10084},
                                       {"Percent of Nominal Diameter", 0x84},
                                       {"Percent of Nominal Thickness", 0x84},
                                       {"Percent of Subview Avg Diameter", 0x84},
                                       {"Nominal Diameter", 0x10084},
                                       {"Nominal Thickness", 0x10084},
                                       {"Subview Avg Diameter", 0x10084}}};

// Rows 0 to 4 limit the diameter against the nominal, rows 5 to 9 against the subview average,
// each by slice. Limits reject above, so the defaults read as 60 mils for a nominal of 30 (200
// percent) and 45 mils for an average of 30 (150 percent). The second limit is the tighter one as
// long as the average stays under four thirds of the nominal.
t_ThreshTableOf<10> excessThresholds{
    10,
    0,
    nullptr,
    {EXCESS_ROW(MAX_DIAM_PCT1, FLOAT, 200, 0, 300, "percent of nominal diameter", 0, asDouble, standard,
                "Maximum Diameter - Slice 1", "Percent of nominal ball diameter for first slice, reject above."),
     EXCESS_ROW(MAX_DIAM_PCT2, FLOAT, 200, 0, 300, "percent of nominal diameter", 1, asDouble, standard,
                "Maximum Diameter - Slice 2", "Percent of nominal ball diameter for second slice, reject above."),
     EXCESS_ROW(MAX_DIAM_PCT3, FLOAT, 200, 0, 300, "percent of nominal diameter", 2, asDouble, standard,
                "Maximum Diameter - Slice 3", "Percent of nominal ball diameter for third slice, reject above."),
     EXCESS_ROW(MAX_DIAM_PCT4, FLOAT, 200, 0, 300, "percent of nominal diameter", 3, asDouble, advanced,
                "Maximum Diameter - Slice 4", "Percent of nominal ball diameter for fourth slice, reject above."),
     EXCESS_ROW(MAX_DIAM_PCT5, FLOAT, 200, 0, 300, "percent of nominal diameter", 4, asDouble, advanced,
                "Maximum Diameter - Slice 5", "Percent of nominal ball diameter for fifth slice, reject above."),
     EXCESS_ROW(MAX_OUTLIER_PCT1, FLOAT, 150, 0, 300, "percent of subview average diameter", 5, asDouble, advanced,
                "Maximum Outlier Diameter - Slice 1",
                "Percent of average subview ball diameter for first slice, reject above."),
     EXCESS_ROW(MAX_OUTLIER_PCT2, FLOAT, 150, 0, 300, "percent of subview average diameter", 6, asDouble, advanced,
                "Maximum Outlier Diameter - Slice 2",
                "Percent of average subview ball diameter for second slice, reject above."),
     EXCESS_ROW(MAX_OUTLIER_PCT3, FLOAT, 150, 0, 300, "percent of subview average diameter", 7, asDouble, advanced,
                "Maximum Outlier Diameter - Slice 3",
                "Percent of average subview ball diameter for third slice, reject above."),
     EXCESS_ROW(MAX_OUTLIER_PCT4, FLOAT, 150, 0, 300, "percent of subview average diameter", 8, asDouble, advanced,
                "Maximum Outlier Diameter - Slice 4",
                "Percent of average subview ball diameter for fourth slice, reject above."),
     EXCESS_ROW(MAX_OUTLIER_PCT5, FLOAT, 150, 0, 300, "percent of subview average diameter", 9, asDouble, advanced,
                "Maximum Outlier Diameter - Slice 5",
                "Percent of average subview ball diameter for fifth slice, reject above.")}};

t_CharacRecordOf<3> excess{"Excess",
                           0x26,
                           3,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Percent of Nominal Diameter", 0x84}}};
t_CharacRecordOf<3> excessOutlier{
    "Excess Outlier",
    0x26,
    3,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Percent of Subview Avg Diameter", 0x84}}};
// Seven fields where insufficientDiag has ten: Excess has no thickness limits, so the measured,
// nominal and percentage thickness are absent. The places differ as well, for instance Nominal
// Diameter is field 6 here and field 8 there.
t_CharacRecordOf<7> excessDiag{"Excess Diag",
                               0x36,
                               7,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               {{"Slice Number", 0x1},
                                {"Slice Zone", 0x1},
                                {"Diameter", 0x10084},
                                {"Percent of Nominal Diameter", 0x84},
                                {"Percent of Subview Avg Diameter", 0x84},
                                {"Nominal Diameter", 0x10084},
                                {"Subview Avg Diameter", 0x10084}}};

// ---- Misalignment ----

t_ThreshTableOf<5> misalignmentThresholds{
    5,
    0,
    nullptr,
    {MISALIGN_ROW(TOP_SLICE_FOR_DIST, LONG, 1, 1, 20, "", 3, asInteger, advanced, "Misalign Slice",
                  "Index of the top slice to use for BALL location between slices, TOP-BOT distance"),
     MISALIGN_ROW(BOT_SLICE_FOR_DIST, LONG, 2, 1, 20, "", 4, asInteger, advanced, "Reference Slice",
                  "Index of the bottom slice to use for BALL location between slices TOP-BOT distance"),
     MISALIGN_ROW(MAX_BALL_DIST, FLOAT, 6, 0, 50, "mils", 0, asDouble, standard, "Maximum Inter-slice Distance",
                  "Maximum acceptable  TOP-BOT mil distance of a ball between two selected slices"),
     MISALIGN_ROW(MAX_OUTLIER_DIST, FLOAT, 6, 0, 50, "mils", 1, asDouble, standard, "Maximum Outlier Distance",
                  "Maximum acceptable distance of a ball from the subview average location in all slices"),
     MISALIGN_ROW(MAX_DIST_FROM_CAD, FLOAT, 20, 0, 500, "mils", 2, asDouble, standard, "Maximum Distance from CAD",
                  "Maximum distance that a ball's located position can be from its CAD position (reject above)")}};

// MisalignmentWriteInterSlice fills this one field with the distance in mils, on reject. No slice
// number is stored: the offset belongs to a pair of slices, chosen by TOP_SLICE_FOR_DIST and
// BOT_SLICE_FOR_DIST.
t_CharacRecordOf<1> misaligned{"Misaligned", 0x6, 1, 0, 0, 0, 0, 0, 0, {{"Ball Offset Between Slices", 0x10084}}};
t_CharacRecordOf<1> misalignedDiag{
    "Misaligned Diag", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Ball Offset between Slices", 0x10084}}};
// Its three fields take number, zone and distance from MisalignmentWriteOutlier in that order. The
// average in the label is the ringer location of the pad, against which that test measures each
// slice.
t_CharacRecordOf<3> misalignedOutlier{
    "Misaligned Outlier",
    0x26,
    3,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Ball Offset from Subview Avg", 0x10084}}};
t_CharacRecordOf<3> misalignedOutlierDiag{
    "Misaligned Outlier Diag",
    0x36,
    3,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Ball Offset from Subview Avg", 0x10084}}};
// Written for the last slice, the one where locatedCentre measures the ball. The default limit of
// 20 mils is wider than the 6 mils of the other two distances.
t_CharacRecordOf<1> misalignedCad{
    "Misaligned (CAD vs. Located)", 0x6, 1, 0, 0, 0, 0, 0, 0, {{"Ball Offset from CAD", 0x10084}}};
t_CharacRecordOf<1> misalignedCadDiag{
    "Misaligned (CAD vs. Located) Diag", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Ball Offset from CAD", 0x10084}}};

// ---- Shape ----

t_ThreshTableOf<10> shapeThresholds{
    10,
    0,
    nullptr,
    {SHAPE_ROW(MAX_CIRCLE1, FLOAT, 1.5, 0, 10, "", 0, asDouble, standard, "Maximum Circularity - Slice 1",
               "Maximum acceptable Circularity measure for first slice."),
     SHAPE_ROW(MAX_CIRCLE2, FLOAT, 1.5, 0, 10, "", 1, asDouble, standard, "Maximum Circularity - Slice 2",
               "Maximum acceptable Circularity measure for second slice."),
     SHAPE_ROW(MAX_CIRCLE3, FLOAT, 1.5, 0, 10, "", 2, asDouble, standard, "Maximum Circularity - Slice 3",
               "Maximum acceptable Circularity measure for third slice."),
     SHAPE_ROW(MAX_CIRCLE4, FLOAT, 1.5, 0, 10, "", 6, asDouble, advanced, "Maximum Circularity - Slice 4",
               "Maximum acceptable Circularity measure for fourth slice."),
     SHAPE_ROW(MAX_CIRCLE5, FLOAT, 1.5, 0, 10, "", 7, asDouble, advanced, "Maximum Circularity - Slice 5",
               "Maximum acceptable Circularity measure for fifth slice."),
     SHAPE_ROW(MIN_CIRCLE1, FLOAT, 0, 0, 10, "", 3, asDouble, standard, "Minimum Circularity - Slice 1",
               "Minimum acceptable Circularity measure for first slice."),
     SHAPE_ROW(MIN_CIRCLE2, FLOAT, 0, 0, 10, "", 4, asDouble, standard, "Minimum Circularity - Slice 2",
               "Minimum acceptable Circularity measure for second slice."),
     SHAPE_ROW(MIN_CIRCLE3, FLOAT, 0, 0, 10, "", 5, asDouble, standard, "Minimum Circularity - Slice 3",
               "Minimum acceptable Circularity measure for third slice."),
     SHAPE_ROW(MIN_CIRCLE4, FLOAT, 0, 0, 10, "", 8, asDouble, advanced, "Minimum Circularity - Slice 4",
               "Minimum acceptable Circularity measure for fourth slice."),
     SHAPE_ROW(MIN_CIRCLE5, FLOAT, 0, 0, 10, "", 9, asDouble, advanced, "Minimum Circularity - Slice 5",
               "Minimum acceptable Circularity measure for fifth slice.")}};

// There is one reject record for the two kinds of limit in the table above (maximum in rows 0 to
// 4, minimum in rows 5 to 9), so the circularity value itself has to tell which was missed; the
// defaults allow 0 to 1.5.
t_CharacRecordOf<3> shape{"Shape",
                          0x26,
                          3,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Circularity", 0x84}}};
t_CharacRecordOf<3> shapeDiag{"Shape Diag",
                              0x36,
                              3,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Circularity", 0x84}}};

// ---- Voiding ----

t_ThreshTableOf<5> voidingThresholds{
    5,
    0,
    nullptr,
    {VOIDING_ROW(SENSITIVITY, FLOAT, 0.1, 0, 1, "fraction of tested pixels", 2, asDouble, standard, "Sensitivity",
                 "Sensitivity setting for locating VOIDS. 0 = OFF"),
     VOIDING_ROW(FAST_OR_ACC, LONG, 0, 0, 1, "", 4, asChoice, advanced, "Mode",
                 "There are 2 versions. FAST=0 OR ACCURATE=1.", "0,1", "\"Fast\",\"Slow\""),
     VOIDING_ROW(MIN_VOID_DIA, FLOAT, 3, 0, 25, "mils", 0, asDouble, standard, "Maximum Void Diameter",
                 "Minimum Void diameter in mils for detection and reporting"),
     VOIDING_ROW(PERCENT_VOID, FLOAT, 100, 0, 100, "percent of pad area", 1, asDouble, standard,
                 "Maximum Void Percent", "Maximum acceptable percent of pad area that can contain voids"),
     VOIDING_ROW(EDGE_ZONE_SIZE, FLOAT, 4, 0, 25, "mils", 3, asDouble, standard, "Edge Zone Size",
                 "Distance in mils from Pad edge to exclude any potential Voids.")}};

// The trailing blanks belong to the label and pad it to 16 characters, as with the other padded
// labels of Voiding. Anything that compares labels has to include them, and trimming them here
// would change the text.
t_CharacRecordOf<4> voiding{"Voiding",
                            0x26,
                            4,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            {{"Slice Number", 0x1},
                             {"Slice Zone", 0x1},
                             {"Void Number     ", 0x2},
                             {"Void Diameter   ", 0x10242}}};
t_CharacRecordOf<3> voidingPercent{"Voiding Percent",
                                   0x26,
                                   3,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"% Voiding       ", 0x10242}}};
t_CharacRecordOf<4> voidingDiag{"Voiding Diag",
                                0x36,
                                4,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                {{"Slice Number", 0x1},
                                 {"Slice Zone", 0x1},
                                 {"Void Number     ", 0x2},
                                 {"% Voiding       ", 0x10242}}};

// ---- The template locator and template short, and the tables copied from them ----

constexpr const char* pitchUnits = "fraction of pitch";

// Constant master copy: its bytes go over locatorThresholds, and that copy is what
// locatorDescriptor points to, so a default changed here shows there after the copy. The two
// search distances are totals centred on the joint, so the default 1 at a pitch of 50 mils
// searches 25 mils to each side. Row position and order number differ here too: SEARCH_DIST is row
// 7 with order 0.
const t_ThreshTableOf<9> templateLocator{
    9,
    0,
    nullptr,
    {LOCATOR_ROW(SNAP_BACK_ALONG_PAD, FLOAT, 3, 0, 100, "mils", 4, asDouble, standard, "Snap Back Distance Along Pad",
                 "Mil distance off in x from avg location for ringer test."),
     LOCATOR_ROW(SNAP_BCK_ACROSS_PAD, FLOAT, 3, 0, 100, "mils", 5, asDouble, standard, "Snap Back Distance Across Pad",
                 "Mil distance off in y from avg location for ringer test."),
     LOCATOR_ROW(SHAPE_OF_LOCATOR, LONG, 0, 0, 1, "", 8, asChoice, advanced, "Shape",
                 "Location SHAPE_OF_LOCATOR (0 = Rectangular, 1 = Circle locator).", "0,1",
                 "\"Rectangular\",\"Circular\""),
     LOCATOR_ROW(EFFECTIVE_PAD_LEN, FLOAT, 1, 0.1, 1.5, "fraction of pad length", 2, asDouble, standard,
                 "Effective Pad Length", "Effective pad length (adjusts pad for fillets shorter or longer than pad)"),
     LOCATOR_ROW(EFFECTIVE_PAD_SHIFT, FLOAT, 0, -0.5, 0.5, "fraction of pad length", 6, asDouble, advanced,
                 "Effective Pad Location Along",
                 "Effective pad shift along (adjusts position along pad when consistently shifted)"),
     LOCATOR_ROW(EFFECTIVE_PAD_WID, FLOAT, 1, 0.1, 1.5, "fraction of pad width", 3, asDouble, standard,
                 "Effective Pad Width", "Effective pad width (adjusts pad for fillets narrower or wider than pad)"),
     LOCATOR_ROW(EFFCTV_SHIFT_ACROSS, FLOAT, 0, -0.5, 0.5, "fraction of pad width", 7, asDouble, advanced,
                 "Effective Pad Location Across",
                 "Effective pad shift across (adjusts position across pad when consistently shifted)"),
     LOCATOR_ROW(SEARCH_DIST, FLOAT, 1, 0, 2, pitchUnits, 0, asDouble, standard, "Search Distance Along",
                 "Total search distance along pad (fraction of pitch, centered on joint)"),
     LOCATOR_ROW(SEARCH_DIST_ACROSS, FLOAT, 1, 0, 2, pitchUnits, 1, asDouble, standard, "Search Distance Across",
                 "Total search distance across pad (fraction of pitch, centered on joint)")}};

constexpr const char* ipdUnits = "fraction of IPD";

// Master copy for shortThresholds. EXCLUDE_REGIONS is a bitmap, so its maximum 63 is all six bits
// set, while the choice list offers seven of the combinations; 48 is 16 + 32, both forcing bits
// together. Region rows are fractions of the inter-pad distance: with 30 mils, the default centre
// 0.5 lies 15 mils out and the width 0.6667 is about 20 mils, from 5 to 25. The width's minimum of
// 0.1 keeps the region from vanishing.
const t_ThreshTableOf<13> templateShort{
    13,
    0,
    nullptr,
    {SHORT_ROW(MIN_THICK_MILS_SIDE, FLOAT, 2, 0, 25.5, "mils", 0, asDouble, standard, "Side Profile Maximum Thickness",
               "Minimum thickness for side short in mils ( set above noise )."),
     SHORT_ROW(MIN_THKNESS_INSIDE, FLOAT, 4, 0, 25.5, "mils", 1, asDouble, standard, "Head Profile Maximum Thickness",
               "Minimum thickness of head short in mils ( set above noise )."),
     SHORT_ROW(MIN_THKNESS_OUTSIDE, FLOAT, 4, 0, 25.5, "mils", 2, asDouble, standard, "Tail Profile Maximum Thickness",
               "Minimum thickness of tail short in mils ( set above noise )."),
     SHORT_ROW(MIN_WIDTH_MILS, FLOAT, 3, 0, 100, "mils", 3, asDouble, standard, "Maximum Short Length",
               "Minimum width of short in mils."),
     SHORT_ROW(USE_LEARNED_JOINT, LONG, 0, 0, 1, "", 4, asBoolean, standard, "Enable Joint Learned Data",
               "Use Learned Joint Bkg: 0=NoLearnedData, 1=UseLearnedData."),
     SHORT_ROW(BKG_HIST_FRAC, FLOAT, 0.4, 0.01, 0.9, "fraction of pixels", 10, asDouble, advanced,
               "Background Histogram Fraction", "Fraction of pixels in band around joint to set global background."),
     SHORT_ROW(DRIFT_CORRECTION_ON, LONG, 1, 0, 1, "", 11, asBoolean, advanced, "Enable Drift Correction",
               "Use Drift Correction: 0=No drift correction, 1=Use DriftCorrection."),
     SHORT_ROW(USE_CAD, LONG, 0, 0, 3, "", 12, asChoice, advanced, "Reference Position",
               "Use Cad Position: 0=AllLocated, 1=CADAlongPad, 2=CADAcrossPad, 3=AllCAD.", "0,1,2,3",
               "\"Use Located Position\",\"Use CAD Along\",\"Use CAD Across\",\"Use CAD for all\""),
     SHORT_ROW(EXCLUDE_REGIONS, LONG, 0, 0, 63, "", 7, asChoice, standard, "Test Regions",
               "Region Bitmap: 0=AllOn 1=HeadOff 2=TailOff 4=RightOff 8=LeftOff 16=ForceLeftOn 32=ForceTailOn",
               "0,1,2,4,8,16,48",
               "\"No Overlap\",\"Head Off\",\"Tail Off\",\"Right Off\",\"Left Off\",\"Force Left On\",\"Force All On\"",
               1),
     SHORT_ROW(REGION_CENTER, FLOAT, 0.5, 0, 1, ipdUnits, 6, asDouble, standard, "Region Center",
               "Region Center Location ( as fraction of full IPD.)"),
     SHORT_ROW(REGION_WIDTH, FLOAT, 0.6667, 0.1, 1, ipdUnits, 5, asDouble, standard, "Region Width",
               "Region Width ( as fraction of full IPD.)"),
     SHORT_ROW(REGION_SHAPE, LONG, 0, 0, 1, "", 8, asChoice, standard, "Region Shape",
               "Region Shape: 0=Rectangular, 1=Circular.", "0,1", "\"Rectangular\",\"Circular\""),
     SHORT_ROW(MIN_THICK_MILS_RING, FLOAT, 2, 0, 25.5, "mils", 9, asDouble, standard, "Ring Profile Maximum Thickness",
               "Minimum thickness for short used in circular profile in mils ( set above noise ).")}};

// Constant source for shortRecord, handed out as raw bytes by templateShortCharacteristic(0). It
// has the thickness and the width of a short; the diagnostic record after it has the thickness
// alone, so the two differ in size.
const t_CharacRecordOf<4> templateShortRecord{
    "Short",
    0x26,
    4,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Short Max Thickness", 0x10084}, {"Short Width", 0x10084}}};
const t_CharacRecordOf<3> templateShortDiagRecord{
    "Short Diag",
    0x36,
    3,
    0,
    0,
    0,
    0,
    0,
    0,
    {{"Slice Number", 0x1}, {"Slice Zone", 0x1}, {"Max Thickness Mils", 0x10084}}};

// Locator's and Short's tables: empty until message 0 copies the templates.
t_ThreshTableOf<9> locatorThresholds{};
// Must stay an object of the template's type and not become a pointer to it: shortDescriptor takes
// this address at start-up, and a copy into the same storage is seen through it at once. Before
// that the row count is 0. The copied records bring their string pointers along, which remain
// valid because they point at literals.
t_ThreshTableOf<13> shortThresholds{};
// The sizes 4 here and 3 in the next line must equal those of templateShortRecord and
// templateShortDiagRecord. The size checks at the end cover the threshold tables, not these
// records, so a change to a template record has to be repeated here by hand.
t_CharacRecordOf<4> shortRecord{};
t_CharacRecordOf<3> shortDiagRecord{};

// ---- Characteristic tables ----

template <typename R>
t_CharacRecord* plain(R& r) {
    // Drops the field count from the type so that records of different lengths fit in one pointer
    // array. This relies on t_CharacRecordOf<N> laying out its leading members like
    // t_CharacRecord; from then on the count member is what tells a reader how many fields follow,
    // which is why it has to be right in each record above.
    return reinterpret_cast<t_CharacRecord*>(&r);
}

t_CharacTableOf<1> spcCharacteristics{1, {plain(spcCharacteristic)}};
// Reject records at 0 to 4 and their diagnostic twins at 5 to 9, so a twin is five places on:
// cAverage 1 and cAverageDiag 6. writeBlock finds a record by this place through characteristic(),
// so the order is tied to Charac in Open.cpp. An entry in the wrong place compiles and puts the
// value under another name.
t_CharacTableOf<10> openCharacteristics{
    10,
    {plain(openSignalNominal), plain(openSignalAverage), plain(openSignalFlattening), plain(openPadSliceFlattening),
     plain(openOutlier), plain(openSignalNominalDiag), plain(openSignalAverageDiag), plain(openSignalFlatteningDiag),
     plain(openPadSliceFlatteningDiag), plain(openOutlierDiag)}};
// Takes the addresses while both records are still empty. The pointers stay right because the
// later copy fills the records in place.
t_CharacTableOf<2> shortCharacteristics{2, {plain(shortRecord), plain(shortDiagRecord)}};
t_CharacTableOf<4> insufficientCharacteristics{
    4, {plain(insufficient), plain(insufficientThickness), plain(insuffOutlier), plain(insufficientDiag)}};
t_CharacTableOf<3> excessCharacteristics{3, {plain(excess), plain(excessOutlier), plain(excessDiag)}};
// Here each diagnostic record follows its reject record, unlike in Open, so the pairs are 0 and 1,
// 2 and 3, 4 and 5. Misalignment.cpp writes these places as plain numbers, with no enum to search
// for when the order is changed.
t_CharacTableOf<6> misalignmentCharacteristics{
    6,
    {plain(misaligned), plain(misalignedDiag), plain(misalignedOutlier), plain(misalignedOutlierDiag),
     plain(misalignedCad), plain(misalignedCadDiag)}};
t_CharacTableOf<2> shapeCharacteristics{2, {plain(shape), plain(shapeDiag)}};
// Two reject records and one shared diagnostic record. The leading 3 is the bound that
// characteristic() checks an index against, so an entry added without raising it would stay out of
// reach.
t_CharacTableOf<3> voidingCharacteristics{3, {plain(voiding), plain(voidingPercent), plain(voidingDiag)}};

template <typename T>
t_ThreshTable* plainTable(T& t) {
    // The same step for threshold tables: the row number leaves the type, and readers depend on
    // the table's own count. The cast yields a pointer to the table itself, not a copy, so values
    // changed through the descriptor change the static table.
    return reinterpret_cast<t_ThreshTable*>(&t);
}
template <typename T>
t_CharacTable* plainCharacs(T& t) {
    return reinterpret_cast<t_CharacTable*>(&t);
}

// ---- Descriptors and header ----

t_AlgDescriptor locatorDescriptor{"Locator", "$Revision:   1.1  $", 0, nullptr, plainTable(locatorThresholds),
                                  &LocatorEntry, 0, 0, {0, 0}};
// Members in order: name, revision text, a zero, characteristic table, threshold table, entry
// function. Locator above passes a null characteristic table, so characteristics() returns null
// for it, and characteristic() does so for each index.
t_AlgDescriptor spcDescriptor{"SPC",   "$Revision$", 0, plainCharacs(spcCharacteristics), plainTable(spcThresholds),
                              &SpcEntry, 0, 0, {0, 0}};
t_AlgDescriptor openDescriptor{"Open",    "$Revision$", 0, plainCharacs(openCharacteristics), plainTable(openThresholds),
                               &OpenEntry, 0, 0, {0, 0}};
// Both table pointers lead to storage that is empty at start-up, so thresholds(algShort) is
// non-null but has no rows until the templates have been copied. A null check does not tell
// whether Short is ready; the row count does.
t_AlgDescriptor shortDescriptor{"Short",
                                "$Revision:   1.6  $",
                                0,
                                plainCharacs(shortCharacteristics),
                                plainTable(shortThresholds),
                                &ShortEntry,
                                0,
                                0,
                                {0, 0}};
t_AlgDescriptor insufficientDescriptor{"Insufficient",
                                       "$Revision:   1.13  $",
                                       0,
                                       plainCharacs(insufficientCharacteristics),
                                       plainTable(insufficientThresholds),
                                       &InsufficientEntry,
                                       0,
                                       0,
                                       {0, 0}};
t_AlgDescriptor excessDescriptor{"Excess",
                                 "$Revision:   1.13  $",
                                 0,
                                 plainCharacs(excessCharacteristics),
                                 plainTable(excessThresholds),
                                 &ExcessEntry,
                                 0,
                                 0,
                                 {0, 0}};
// The two tables and the entry function have to come from the same algorithm. The types do not
// check this: after plainCharacs and plainTable each algorithm's tables look alike, so a mixed-up
// pair compiles and MisalignmentTest would read another test's rows.
t_AlgDescriptor misalignmentDescriptor{"Misalignment",
                                       "$Revision:   1.3  $",
                                       0,
                                       plainCharacs(misalignmentCharacteristics),
                                       plainTable(misalignmentThresholds),
                                       &MisalignmentEntry,
                                       0,
                                       0,
                                       {0, 0}};
t_AlgDescriptor shapeDescriptor{"Shape",
                                "$Revision:   1.1  $",
                                0,
                                plainCharacs(shapeCharacteristics),
                                plainTable(shapeThresholds),
                                &ShapeEntry,
                                0,
                                0,
                                {0, 0}};
t_AlgDescriptor voidingDescriptor{"Voiding",
                                  "$Revision:   1.13  $",
                                  0,
                                  plainCharacs(voidingCharacteristics),
                                  plainTable(voidingThresholds),
                                  &VoidingEntry,
                                  0,
                                  0,
                                  {0, 0}};

// Fills a local header and returns it by value. The addresses in its slots outlive the call
// because they belong to the static descriptors above, not to anything inside h. A slot that gets
// no descriptor stays null from the zeroing in the first line.
t_AlgFamHeader makeHeader() {
    t_AlgFamHeader h{};
    h.slotCount = t_AlgFamHeader::maxSlots;
    h.name = "ORB2";
    h.release = "R50B100";
    h.learnedJointSize = learnedJointSize;
    h.learnedSubtypeSize = learnedSubtypeSize;
    h.learnedSubtypeData = nullptr;
    // Each descriptor goes in by its alg constant, so the order of these lines is free, but a new
    // algorithm needs its constant, its descriptor and a line here. One numbered above algVoiding
    // also needs the upper bound in descriptor() raised.
    h.descriptors[algLocator] = &locatorDescriptor;
    h.descriptors[algSpc] = &spcDescriptor;
    h.descriptors[algOpen] = &openDescriptor;
    h.descriptors[algShort] = &shortDescriptor;
    h.descriptors[algInsufficient] = &insufficientDescriptor;
    h.descriptors[algExcess] = &excessDescriptor;
    h.descriptors[algMisalignment] = &misalignmentDescriptor;
    h.descriptors[algShape] = &shapeDescriptor;
    h.descriptors[algVoiding] = &voidingDescriptor;
    return h;
}

// The one header instance: the lookups below read it and GetFamilyHeaderAddr hands out its
// address, so a change made through that pointer shows in both. It is defined after the
// descriptors because makeHeader names them. Where it is filled at run time before main, an
// earlier lookup from another file's static initialiser sees zeroed slots and gets null.
t_AlgFamHeader familyHeader = makeHeader();

}  // namespace

// The tests' way to a descriptor. Numbers start at 1, so 0, negatives and anything above
// algVoiding give null instead of reading outside the array.
t_AlgDescriptor* descriptor(int32_t algorithm) {
    if (algorithm < 1 || algorithm > algVoiding) return nullptr;
    return familyHeader.descriptors[algorithm];
}

// Returns the live table, not a copy; floatThreshold and longThreshold call this on each read, so
// they work on the table as it stands at that moment. An unknown algorithm gives null.
t_ThreshTable* thresholds(int32_t algorithm) {
    t_AlgDescriptor* d = descriptor(algorithm);
    return d ? d->threshTable : nullptr;
}

t_CharacTable* characteristics(int32_t algorithm) {
    t_AlgDescriptor* d = descriptor(algorithm);
    return d ? d->characTable : nullptr;
}

// Turns an algorithm and a place into a record for writeBlock. Misalignment has six records, so
// places 0 to 5 give a record and 6 gives null. The table is tested before its count is read, so
// Locator's missing table also ends in null.
const t_CharacRecord* characteristic(int32_t algorithm, uint32_t index) {
    const t_CharacTable* t = characteristics(algorithm);
    return t && index < t->count ? t->record(index) : nullptr;
}

// Returned as untyped bytes, to be used with the matching size function; the copy needs both, and
// the size covers the table's leading members as well as its nine rows.
const void* templateLocatorThresholds() { return &templateLocator; }
const void* templateShortThresholds() { return &templateShort; }
std::size_t templateLocatorThresholdsSize() { return sizeof templateLocator; }
std::size_t templateShortThresholdsSize() { return sizeof templateShort; }

// Index 0 is the Short record; every other value gives the diagnostic one, without a range check.
// The size function below chooses by the same rule, so call both with the same index: the records
// have 4 and 3 fields, and a mismatched size would read or write beyond the smaller one.
const void* templateShortCharacteristic(uint32_t index) {
    return index == 0 ? static_cast<const void*>(&templateShortRecord) : static_cast<const void*>(&templateShortDiagRecord);
}

std::size_t templateShortCharacteristicSize(uint32_t index) {
    return index == 0 ? sizeof templateShortRecord : sizeof templateShortDiagRecord;
}

// Stops the build when a template gains or loses a row and its destination does not, before a copy
// of the template's size could run past the end of locatorThresholds. Both sides are one template
// with a row number, so the check comes down to equal numbers.
static_assert(sizeof(templateLocator) == sizeof(locatorThresholds));
static_assert(sizeof(templateShort) == sizeof(shortThresholds));

}  // namespace orb2

// Outside namespace orb2, giving other code the header that is otherwise private to this file
// through the unnamed namespace. The pointer is to static storage, stays valid for the whole run
// and must not be freed; it leads to descriptors, tables and entry functions alike.
t_AlgFamHeader* GetFamilyHeaderAddr() { return &orb2::familyHeader; }

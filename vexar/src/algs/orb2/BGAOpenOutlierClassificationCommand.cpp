/*
 * Runs an outlier test over the stored results of one whole component, slice by slice. A first
 * pass over the pins turns each usable diameter into a difference from the median of its
 * neighbours; the quartiles of those differences then give one limit for the slice. A second pass
 * compares the pins with that limit and writes the diagnostic and reject records, so it cannot be
 * merged with the first. Rejections from all slices feed one flag, which at the end sends the
 * component's views to retest. Failed checks skip a pin or a slice, and a few of them end the run.
 */
#include "BGAOpenOutlierClassificationCommand.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "vexarlib/board/NeighborManager.h"
#include "Orb2Common.h"
#include "vexarlib/board/PinNeighborRecord.h"
#include "utilkit/MathUtil.h"
#include "utilkit/StringUtil.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/results/SliceResults.h"

using namespace orb2;

namespace {

// Both rows are the first of a block with one row per slice: slices 1 to 5 read enables from rows
// 15 to 19 and sensitivities from rows 20 to 24. The blocks touch, so a larger
// MAX_ORB2_OPEN_SLICES would make enable reads run into the sensitivities.
constexpr int enableRow = 15;  // ENBL_OPN_OTLR_1
constexpr int sensitivityRow = 20;  // OTLR_SENS_1
constexpr uint32_t cOutlier = 4;
constexpr uint32_t cOutlierDiag = 9;

// Reports a failed condition the way the engine's assertions do; true when it holds.
bool check(bool condition, const char* text, int line) {
    // The condition is handed back so that a caller can skip the pin or slice after reporting.
    // Callers go through the macro below, which supplies the condition's text and the line of the
    // call.
    if (condition) return true;
    char message[512];
    std::snprintf(message, sizeof message, "ERROR: Assertion \"%s\" failed in file %s on line %d\n", text,
                  "BGAOpenOutlierClassificationCommand", line);
    SYS_CriticalError(message);
    return false;
}
#define ORB2_CHECK(condition) check((condition), #condition, __LINE__)

// A diameter below 0, above 1024 or not a number counts as 0.
double usableDiameter(const Result* r) {
    // The NaN test has to be explicit, because both range comparisons are false for NaN and would
    // let it through into the median and the quartiles.
    const double d = r->getValue();
    return std::isnan(d) || d < 0.0 || d > 1024.0 ? 0.0 : d;
}

}  // namespace

BGAOpenOutlierClassificationCommand::BGAOpenOutlierClassificationCommand(const std::string& component, int subtype)
    : PostProcessorCommand("BGA_OPEN", component, subtype) {}

void BGAOpenOutlierClassificationCommand::execute() {
    const t_ThreshTable* table = thresholds(algOpen);
    const int subtype = getTestSubtype();
    // One element more than there are slices, so that the slice number is the index; element 0
    // stays 0.
    int enables[MAX_ORB2_OPEN_SLICES + 1] = {};
    bool anyEnabled = false;
    for (int s = 1; s <= MAX_ORB2_OPEN_SLICES; ++s) {
        enables[s] = LongThreshValue(table, subtype, enableRow + s - 1);
        anyEnabled = anyEnabled || enables[s] != 0;
    }
    // The neighbours file is checked only when some slice is enabled, so a subtype with the test
    // switched off needs no such file.
    if (!anyEnabled || !checkNeighborsFile()) return;

    JointResultsCollection* results = JointResultsCollection::getInstance();
    const int component = StringUtil::stringToInt(getTestSubject());
    std::vector<int> pins;
    results->getPinNumbersForComponent(component, pins);
    if (pins.empty()) return;
    // Medians and quartiles are taken over the component as a whole; with some pins absent they
    // would describe a different population, so the run stops with a message instead.
    if (static_cast<int>(pins.size()) != results->getTotalNumberOfPinsForComponent(component)) {
        AlgPrintf("%s%s%s%s\n", "Unable to run the Open Outlier algorithm for component ",
                  getComponentName(component),
                  ".\nOpen Outlier does not support partial component inspections.\n",
                  "Please execute an inspection which encompasses all pins on the component.");
        return;
    }

    std::vector<int> availableSlices;
    // The first pin's slices stand for the whole component. A pin that lacks a diameter on one of
    // them is reported and left out in the first pass.
    results->getAvailableSlicesForJoint(component, pins.front(), availableSlices);
    if (!ORB2_CHECK(availableSlices.empty() == false)) return;

    const t_AlgDescriptor* d = descriptor(algOpen);
    bool componentRejected = false;
    for (int slice : availableSlices) {
        if (slice == SliceResults::DEFAULT_SLICE) continue;
        // Both range tests must come before enables is indexed: this one bounds the slice from
        // above, the next from below.
        if (!ORB2_CHECK(slice <= MAX_ORB2_OPEN_SLICES)) continue;
        if (slice < 1 || enables[slice] == 0) continue;

        const Result* pSliceZoneResult = results->getResultForSlice(component, pins.front(), slice, "Slice Zone");
        if (!ORB2_CHECK(pSliceZoneResult)) continue;
        const Result* pZMilsResult = results->getResultForSlice(component, pins.front(), slice, "Z mils");
        if (!ORB2_CHECK(pZMilsResult)) continue;
        const int sliceZone = static_cast<int>(pSliceZoneResult->getValue());
        const int zMils = static_cast<int>(pZMilsResult->getValue());

        // The vector feeds the quartiles, while the maps keep the values by pin for the second
        // pass. All three are new for each slice, so slices do not influence each other.
        std::vector<double> differences;
        std::map<int, double> differenceOf;
        std::map<int, double> expectedOf;
        for (int pin : pins) {
            // Starts at -1 so that a lookup which leaves it untouched is caught by the check that
            // follows.
            int currentSjn = -1;
            results->getSortedJointNumberFromComponentAndPin(component, pin, currentSjn);
            if (!ORB2_CHECK(currentSjn >= 0)) continue;
            const Result* pCurrentPinDiameterResult =
                results->getResultForSlice(component, pin, slice, "Diameter mils");
            if (!ORB2_CHECK(pCurrentPinDiameterResult)) continue;
            const double diameter = usableDiameter(pCurrentPinDiameterResult);
            const PinNeighborRecord* pPinNeighborRecord = getPinNeighborRecord(component, pin);
            if (!ORB2_CHECK(pPinNeighborRecord)) continue;
            if (!pPinNeighborRecord->getSufficientNeighbors()) {
                if (AnyDiag(d))
                    AlgPrintf("%s%s%s%s", "Pin: ", getPinName(currentSjn), " has insufficient neighbors.\n",
                              "Open Outlier will not run on this pin.");
                continue;
            }
            // A single neighbour without a diameter drops the pin altogether, since a median over
            // the remaining ones would not be comparable. A neighbour whose diameter is unusable
            // still takes part, as 0.
            std::vector<double> neighbourDiameters;
            bool complete = true;
            for (int q : pPinNeighborRecord->getNeighborVector()) {
                const Result* pNeighborDiameterResult =
                    results->getResultForSlice(component, q, slice, "Diameter mils");
                if (!ORB2_CHECK(pNeighborDiameterResult)) {
                    complete = false;
                    break;
                }
                neighbourDiameters.push_back(usableDiameter(pNeighborDiameterResult));
            }
            if (!complete) continue;
            const float expected = static_cast<float>(MathUtil::median(neighbourDiameters));
            // Signed: positive when the pin is larger than its neighbours, and only large positive
            // values lead to a rejection.
            const double difference = diameter - expected;
            differences.push_back(difference);
            differenceOf[pin] = difference;
            expectedOf[pin] = expected;
        }

        const auto summary = MathUtil::calculateFiveNumberSummary(differences);
        const float iqr = static_cast<float>(summary[3] - summary[1]);
        if (!ORB2_CHECK(iqr >= 0.0)) continue;
        const float k = FloatThreshValue(table, subtype, sensitivityRow + slice - 1);
        // Elements 1 and 3 of the summary are the lower and upper quartile. With quartiles -0.5
        // and 0.5, iqr is 1; a sensitivity of 3 gives a limit of 3.5, so a difference of 4.0 is
        // rejected.
        const double limit = k * iqr + summary[3];

        for (int pin : pins) {
            const auto found = differenceOf.find(pin);
            if (found == differenceOf.end()) continue;  // no sufficient neighbours, or left out above
            int currentSjn = -1;
            results->getSortedJointNumberFromComponentAndPin(component, pin, currentSjn);
            if (!ORB2_CHECK(currentSjn >= 0)) continue;
            int viewNumber = -1, currentViewRelativePinNumber = -1;
            results->getViewNumberFromSortedJointNumber(currentSjn, viewNumber);
            if (!ORB2_CHECK(viewNumber >= 0)) continue;
            results->getViewRelativePinNumberFromSortedJointNumber(currentSjn, currentViewRelativePinNumber);
            if (!ORB2_CHECK(currentViewRelativePinNumber >= 0)) continue;

            const double difference = found->second;
            // The distance above the upper quartile in units of iqr, directly comparable with k:
            // in the example above, 4.0 gives 3.5 against 3. With an iqr of 0 the division is
            // skipped and 0 is reported, while the limit equals the upper quartile and still
            // decides.
            const float outlier = iqr <= 0.0f ? 0.0f : static_cast<float>((difference - summary[3]) / iqr);
            int status = accept;
            // Written for each tested pin before its decision, hence the fixed accept.
            // Measurements and the end mark may follow only when the header call returned 0; the
            // reject record below keeps the same rule.
            if (DiagFileMode(d) &&
                writeCharacteristicHeaderForPostProcessorAlgorithm(viewNumber, currentViewRelativePinNumber,
                                                                   currentSjn, accept,
                                                                   characteristic(algOpen, cOutlierDiag)) == 0) {
                for (float v : {static_cast<float>(slice), static_cast<float>(sliceZone), static_cast<float>(zMils),
                                static_cast<float>(expectedOf[pin]), static_cast<float>(difference), outlier})
                    WriteMeasurement(v);
                WriteCharacteristicEnd();
            }
            if (difference > limit) {
                status = reject;
                componentRejected = true;
                if (writeCharacteristicHeaderForPostProcessorAlgorithm(viewNumber, currentViewRelativePinNumber,
                                                                       currentSjn, reject,
                                                                       characteristic(algOpen, cOutlier)) == 0) {
                    for (float v : {static_cast<float>(slice), static_cast<float>(sliceZone), outlier})
                        WriteMeasurement(v);
                    WriteCharacteristicEnd();
                }
            }
            if (AnyDiag(d)) {
                AutoPrintf(d, "Pin: %s", getPinName(currentSjn));
                AutoWriteDecisionText(d, "Open Outlier", outlier, 1, k, status, "Open Outlier");
            }
        }
    }

    // Reached after all slices, so a component rejected on several slices has its views added
    // once. Every view containing the component is listed, not just the one showing the rejected
    // pin.
    if (!componentRejected) return;
    std::vector<int> views;
    results->getContainingViewsForComponent(component, views);
    for (int view : views) {
        addViewToRetestList(view);
        addViewToNeededImagesList(view);
    }
}

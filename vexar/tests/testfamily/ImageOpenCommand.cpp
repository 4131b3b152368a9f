/*
 * Turns the "Mean" results that a component's pins hold in the joint results collection into one
 * summary characteristic. The slices of each pin supply the values, and the first pin supplies the
 * joint, view and view-relative number that the header call needs.
 */
#include "ImageOpenCommand.h"

#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"

ImageOpenCommand::ImageOpenCommand(int component, const t_CharacRecord* characteristic, void (*executed)(int))
    : PostProcessorCommand("BGA_OPEN", std::to_string(component), 0),
      component_(component),
      characteristic_(characteristic),
      executed_(executed) {}

void ImageOpenCommand::execute() {
    JointResultsCollection* results = JointResultsCollection::getInstance();
    std::vector<int> pins;
    results->getPinNumbersForComponent(component_, pins);
    // Reported before the empty check, so a component without pins still counts as executed
    // although nothing is written for it.
    if (executed_) executed_(component_);
    if (pins.empty()) return;
    float sum = 0.0f;
    int means = 0;
    for (int pin : pins) {
        std::vector<int> slices;
        results->getAvailableSlicesForJoint(component_, pin, slices);
        for (int slice : slices)
            if (const Result* r = results->getResultForSlice(component_, pin, slice, "Mean")) {
                sum += r->getValue();
                ++means;
            }
    }
    int joint = -1, view = -1, viewRelative = -1;
    results->getSortedJointNumberFromComponentAndPin(component_, pins.front(), joint);
    results->getViewNumberFromSortedJointNumber(joint, view);
    results->getViewRelativePinNumberFromSortedJointNumber(joint, viewRelative);
    if (writeCharacteristicHeaderForPostProcessorAlgorithm(view, viewRelative, joint, 0, characteristic_) != 0) return;
    WriteMeasurement(static_cast<float>(pins.size()));
    // Each slice result weighs the same, not each pin: 10 and 20 on one pin and 60 on another give
    // 30, not 37.5.
    WriteMeasurement(means > 0 ? sum / static_cast<float>(means) : 0.0f);
    WriteCharacteristicEnd();
}

#pragma once
// "BGA_OPEN": once every pin of a component has its SPC results, compares
// each pin's diameter per slice with the median of its neighbours' and
// rejects the pins far above the component's upper quartile.

#include <string>

#include "vexarlib/results/PostProcessorCommand.h"

class BGAOpenOutlierClassificationCommand : public PostProcessorCommand {
public:
    static constexpr int MAX_ORB2_OPEN_SLICES = 5;

    BGAOpenOutlierClassificationCommand(const std::string& component, int subtype);
    ~BGAOpenOutlierClassificationCommand() = default;
    void execute() override;
};

#pragma once
// The test family's post-processing command "BGA_OPEN" for one component:
// once every pin of the component has its SPC results, it reads the
// component's "Mean" results from the joint results collection and writes
// the characteristic "Component Opens" (pin count, mean of the means) on the
// joint of the component's first pin.

#include <string>

#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/records/t_CharacRecord.h"

class ImageOpenCommand : public PostProcessorCommand {
public:
    ImageOpenCommand(int component, const t_CharacRecord* characteristic, void (*executed)(int component));
    void execute() override;

private:
    int component_;
    const t_CharacRecord* characteristic_;
    void (*executed_)(int component);
};

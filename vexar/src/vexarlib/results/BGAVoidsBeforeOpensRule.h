#pragma once
// Moves a component's "BGA_VOID" command in front of its "BGA_OPEN" command.

#include "vexarlib/results/PostProcessorRule.h"

class BGAVoidsBeforeOpensRule : public PostProcessorRule {
public:
    void apply(PostProcessorDispatcher& dispatcher) override;
};

#pragma once
// The solder thickness of one joint's values, for loops that convert every bin
// of a profile or every pixel of a region: the joint's source is looked up
// once, and a legacy table's thickness is worked out inline, value for value
// the same as SolderThicknessMils. A calibration, a missing table and a gray
// base the table warns about still go through SolderThicknessMils.

#include "vexarlib/AlgInterface.h"
#include "vexarlib/JointContext.h"
#include "vexarlib/LegacyThicknessTable.h"
#include "vexarlib/SolderCalInfo.h"

class SolderThicknessConversion {
public:
    explicit SolderThicknessConversion(const JointContext* context) : context_(context) {
        const auto* source = static_cast<const SolderCalInfo*>(context->solderSource);
        if (source && !source->gain) table_ = source->table;
    }

    float operator()(float grayBase, float deltaGray) const {
        if (!table_ || grayBase > 255.0f || grayBase < 0.0f) return SolderThicknessMils(context_, grayBase, deltaGray);
        return legacytable::thicknessOfFactor(table_, legacytable::grayFactor(table_, grayBase), deltaGray);
    }

private:
    const JointContext* context_;
    const float* table_ = nullptr;
};

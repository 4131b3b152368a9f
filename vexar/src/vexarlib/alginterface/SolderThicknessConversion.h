#pragma once
// The solder thickness of one joint's values, for loops that convert every bin
// of a profile or every pixel of a region: the joint's source is looked up
// once, and a legacy table's thickness is worked out inline, value for value
// the same as SolderThicknessMils. A calibration, a missing table and a gray
// base the table warns about still go through SolderThicknessMils.

#include <cstdint>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/calibration/LegacyThicknessTable.h"
#include "vexarlib/calibration/SolderCalInfo.h"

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

    // out[k] = (*this)(grayBase[k], deltaGray[k]) for k below n, in that
    // order; four values a table holds no warning for are worked out at once.
    void run(const float* grayBase, const float* deltaGray, float* out, int32_t n) const {
        int32_t k = 0;
#ifdef __SSE2__
        if (table_)
            for (; k + 4 <= n; k += 4) {
                const __m128 g = _mm_loadu_ps(grayBase + k);
                if (_mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(g, _mm_set1_ps(255.0f)), _mm_cmplt_ps(g, _mm_setzero_ps()))))
                    for (int32_t j = k; j < k + 4; ++j) out[j] = (*this)(grayBase[j], deltaGray[j]);
                else
                    _mm_storeu_ps(out + k, fourInRange(g, _mm_loadu_ps(deltaGray + k)));
            }
#endif
        for (; k < n; ++k) out[k] = (*this)(grayBase[k], deltaGray[k]);
    }

private:
#ifdef __SSE2__
    // Four gray bases none of which is above 255 or below 0: one that is not a
    // number is held at 0, as legacytable::clampedGrayBase holds it.
    __m128 fourInRange(__m128 grayBase, __m128 deltaGray) const {
        const __m128 base = _mm_and_ps(_mm_cmpge_ps(grayBase, _mm_setzero_ps()), grayBase);
        return legacytable::thicknessOfFactorFour(table_, legacytable::interpolatedFour(table_, 1, base), deltaGray);
    }
#endif

    const JointContext* context_;
    const float* table_ = nullptr;
};

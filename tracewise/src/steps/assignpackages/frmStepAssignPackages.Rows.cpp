// Row helpers of the assignment grids: whether a land pattern has an assigned
// row, and a prefix group's family and package copied into its Ref Des rows.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <string>
#include <vector>

bool frmStepAssignPackages::isLandPatternAssigned(const std::string& landPatternName) const {
    for (const ui::Grid* g : {&fgPrefix, &fgRefDes})
        for (int r = 1; r < g->rows(); ++r)
            if (g->text(r, colLandPattern) == landPatternName && g->text(r, colPackage) != kNotAssigned) return true;
    return false;
}

void frmStepAssignPackages::setRefDesRowsFamilyAndPackage(const std::string& prefix, const std::string& landPattern,
                                                          const std::string& family,
                                                          const std::string& packageName) {
    std::vector<int> rows;
    for (int r = 1; r < fgRefDes.rows(); ++r)
        if (fgRefDes.text(r, colLandPattern) == landPattern && fgRefDes.text(r, colPrefix) == prefix) rows.push_back(r);
    setRefDesRowsFamilyAndPackage(rows, family, packageName);
}

void frmStepAssignPackages::setRefDesRowsFamilyAndPackage(const std::vector<int>& rows, const std::string& family,
                                                          const std::string& packageName) {
    for (int r : rows) {
        fgRefDes.setText(r, colFamily, family);
        fgRefDes.setText(r, colPackage, packageName);
    }
}

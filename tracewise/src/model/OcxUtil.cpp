/*
 * Passes a pad's name to the viewer under its land pattern's geometry number, narrowed to 16 bits,
 * and asserts that the returned status is zero.
 */
#include "model/OcxUtil.h"

#include "app/Assert.h"
#include "compat/Numbers.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "vxeditor/vxeditorInstance.h"

namespace OcxUtil {

void setPadName(const clsLandPattern& landPattern, const clsPad& pad) {
    const int16_t status = vxeditor::instance().renameInsert(compat::toInt16(landPattern.intGeometrynumber),
                                                             pad.lngDataPosition, pad.strName);  // 181
    Assert::check(status == 0, "OcxUtil.setPadName()");
}

}  // namespace OcxUtil

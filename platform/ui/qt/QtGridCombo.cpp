/*
 * Closes the list through QComboBox first, then calls onHidden if one is set.
 */
#include "ui/qt/QtGridCombo.h"

namespace ui::qt {

void QtGridCombo::hidePopup() {
    QComboBox::hidePopup();
    if (onHidden) onHidden();
}

}  // namespace ui::qt

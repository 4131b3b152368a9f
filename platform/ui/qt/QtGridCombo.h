#pragma once
// The drop-down editor of a grid cell: a QComboBox that tells when its list
// closed, so that a dismissal without a pick reaches the grid.

#include <QComboBox>
#include <functional>

namespace ui::qt {

class QtGridCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> onHidden;
    void hidePopup() override;
};

}  // namespace ui::qt

#pragma once
// "Family Selector": the family lists' "OTHER..." entry picks here a family
// the lists do not offer. Cap, MelfCap and MelfRes only for two-pin parts.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/List.h"

class frmDialogFamilySelector : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogFamilySelector";
    static frmDialogFamilySelector& instance();

    frmDialogFamilySelector();

    ui::List lstFamily{*this, "lstFamily"};
    ui::Button cmdSelect{*this, "cmdSelect", "Select"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    bool blnFamilySelected = false;

    // strFamily in: the family the cell held, selected when listed; out: the
    // chosen family, empty when cancelled or nothing was picked.
    static void SelectFamily(std::string& strFamily, int16_t intPinCount);

private:
    void close(bool selected);
};

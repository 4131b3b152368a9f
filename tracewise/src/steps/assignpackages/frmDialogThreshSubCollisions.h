#pragma once
// "Threshold Name Collision": the tuned subtypes of a library that the project
// holds already; the user ticks those the library overwrites. OK gives retVal 1
// and retDictSubtypes, keyed by family and subtype as a pair.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmDialogThreshSubCollisions : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogThreshSubCollisions";
    static frmDialogThreshSubCollisions& instance();

    frmDialogThreshSubCollisions();

    ui::Label Label1{*this, "Label1"};
    ui::Grid fgSubtypes{*this, "fgSubtypes"};
    ui::Button OKButton{*this, "OKButton", "OK"};

    void addItemToGrid(const std::string& family, const std::string& subtype);
    // Marks or unmarks every selected row and deselects it.
    void markSelectedRows(bool mark);

    int32_t retVal = 2;
    // The ticked pairs, in row order, each once.
    std::vector<std::pair<std::string, std::string>> retDictSubtypes;

protected:
    void Form_Load() override;

private:
    void setCheckColumnEditing();
    void OKButton_Click();
};

#pragma once
// The question of project open when files of the project's panel program fail
// their checksum trailer: the failed files in a drop-down list, and the choice
// of Continue (-1: keep loading the project), Cancel (0: stop, nothing changed)
// or Load NDF's (1: build the project from the panel program instead). Loaded
// for one use and unloaded at its end.

#include <cstdint>
#include <string>

#include "compat/OrderedDictionary.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"

class frmDialogNdfFailCrc : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogNdfFailCrc";
    static frmDialogNdfFailCrc& instance();

    static constexpr int16_t kContinue = -1;
    static constexpr int16_t kCancel = 0;
    static constexpr int16_t kLoadNdf = 1;

    frmDialogNdfFailCrc();

    ui::Frame fraDetails{*this, "fraDetails"};
    ui::Label lblDescription{*this, "lblDescription"};
    ui::Combo cboList{*this, "cboList"};
    ui::Label lblActionDescription{*this, "lblActionDescription"};
    ui::Button cmdContinue{*this, "cmdContinue", "Continue"};
    ui::Button cmdNDFLoad{*this, "cmdNDFLoad", "Load NDF's"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // `failed`: full path of each failed file -> its file name, in the order of
    // verification. Shows the question modally over the main window.
    static int16_t NDFFailCRCwithNDFOption(const compat::OrderedDictionary<std::string>& failed);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void answer(int16_t value);

    int16_t answer_ = kCancel;
};

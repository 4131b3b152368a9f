#pragma once
// "Create New Pad Stack" / "Edit Pad Stack": shape, sizes, surface and drill of
// a pad stack of the current board. OK builds the stack's geometry in the
// viewer (a pad-shape tool and a drill tool on the pad and drill layers), then
// writes the pad stack and, for an edit, every pad that uses it; the change is
// final and disables the editor's Cancel. An edit keeps the stack's turn; an
// edit's OK that changes nothing of the stack only closes the dialog.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogLandPatternEditPadStack2 : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogLandPatternEditPadStack2";
    static frmDialogLandPatternEditPadStack2& instance();

    frmDialogLandPatternEditPadStack2();

    ui::Label lblName{*this, "lblName", "Name:"};
    ui::Text txtPadStackName{*this, "txtPadStackName"};
    ui::Label lblXsize{*this, "lblXsize", "X Size:"};
    ui::Text txtXsize{*this, "txtXsize"};
    ui::Label lblYsize{*this, "lblYsize", "Y Size:"};
    ui::Text txtYsize{*this, "txtYsize"};
    ui::Label lblDrill{*this, "lblDrill", "Drill Size:"};
    ui::Text txtDrill{*this, "txtDrill"};
    ui::Label lblShape{*this, "lblShape", "Shape:"};
    ui::Combo cboShape{*this, "cboShape"};
    ui::Label lblSurface{*this, "lblSurface", "Surface:"};
    ui::Combo cboSurface{*this, "cboSurface"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // The land patterns (geometry numbers as text) that use the stack to edit.
    void GetAffectedLandPattern(const std::shared_ptr<std::vector<std::string>>& LandPatternGeom);
    // Edit mode for the pad stack of the editor's current pad-stack row.
    void GetPadStackInfo();

    std::shared_ptr<std::vector<std::string>> colLandPatternKeys;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdOK_Click();
    void okSteps();
    bool confirmIrreversibleChange();
    int16_t Create_Pads_Tool(int16_t& padTool, int16_t& drillTool);
    // The inserts made go into `inserted` (for taking them back); the pad tool
    // is inserted turned by `padTurn` degrees, the drill not.
    int16_t Insert_Pads_Drill(int16_t padStackGeom, int16_t padTool, int16_t drillTool,
                              std::vector<int32_t>& inserted, double padTurn);
    // The two tools made and inserted into the geometry; false, with what was inserted taken back, on a failure.
    bool insertNewTools(int16_t geom, double padTurn);
    // False when the dialog holds what the stored stack has: shape, sizes, drill and surface.
    bool changesStack(int16_t geom) const;
    void storePadStack(bool isNew, int16_t geom);
    void updatePadStackGridRow(bool isNew, int16_t geom);
    // The land patterns listed by the confirmation: package lists emptied,
    // analysed again, their Assign Packages rows reset.
    void resetAffectedLandPatterns();
    void closingSteps();
    void sizeLostFocus(ui::Text& box, const std::string& invalid, bool zeroAllowed);
    bool checkSize(ui::Text& box, const std::string& message, bool zeroAllowed);
    double pageUnits(const ui::Text& box) const;

    // The sizes of the stack edited as the dialog showed them (rounded), with
    // their stored values: a size left alone keeps its value.
    struct ShownSize {
        const ui::Text* box;
        std::string text;
        double pageUnits;
    };
    std::vector<ShownSize> shownSizes_;
};

#pragma once
// "Surface Map Selector": the maps with points of another project, one row
// each (board, side, number of points); the user picks the map the surface-map
// step imports. With one map listed no dialog is shown.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class clsSurfaceMap;
class colBoards;

class frmDialogImportSurfMapSelection : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogImportSurfMapSelection";
    static frmDialogImportSurfMapSelection& instance();

    frmDialogImportSurfMapSelection();

    ui::Label lblDesc{*this, "lblDesc", "Please highlight and select the surface map you would like to have imported."};
    ui::Grid fgMapSelection{*this, "fgMapSelection"};
    ui::Button cmdSelect{*this, "cmdSelect", "Select"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // The chosen map (null when none), its board's geometry number (-1) and side ("").
    std::shared_ptr<clsSurfaceMap> getSurfMapSelection(ui::Form& parent, const colBoards& colImportedBoards,
                                                       int16_t& intBrdGeo, std::string& strMapKey);

    // Lists the maps with points and preselects the first; the number listed.
    int fillMapSelection(const colBoards& colImportedBoards);

private:
    void choose(bool selected);

    std::shared_ptr<clsSurfaceMap> objSelectedMap;
    std::string strSelectedMapKey;
    int16_t intSelectedBrdGeo = -1;
};

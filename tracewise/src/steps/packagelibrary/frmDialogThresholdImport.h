#pragma once
// "Tuned Subtype Import": tuned threshold subtypes taken from a threshold
// database (tables Libraries_and_Subtypes and Thresholds) into the project's
// tuned thresholds. The user picks a library and a family, marks rows of the
// grid and applies them; the database is only read.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "library/mdlPackageLibraryWrite.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmDialogThresholdImport : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogThresholdImport";
    static frmDialogThresholdImport& instance();

    // True when thresholds were taken into the project, however the dialog
    // was left. False without the dialog when the file is no threshold
    // database or lists no library.
    static bool getNewLibraries(const std::string& strFileAndPath, ui::Form* mdlParent);

    frmDialogThresholdImport();

    ui::Label lblLibrary{*this, "lblLibrary", "Source Component Library:  "};
    ui::Combo cboLibrary{*this, "cboLibrary"};
    ui::Label lblFamily{*this, "lblFamily", "Family:  "};
    ui::Combo cboFamily{*this, "cboFamily"};
    ui::Grid fgSubtypeMapping{*this, "fgSubtypeMapping"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

private:
    using Key = std::tuple<std::string, std::string, std::string, std::string>;

    bool open(const std::string& path, ui::Form* parent);
    bool checkThresholdTables();
    bool loadLibraries();
    bool loadFamilies();
    bool loadSubtypes();
    bool saveThresholds();
    void cleanUpImport();
    void libraryChanged();
    void familyChanged();
    // Asks whether to apply the pending marks before switching `what`.
    void askToSave(const std::string& what);
    void startMark();
    void validateMark(int row, int col, bool& cancel);
    Key rowKey(int row) const;
    std::string fileName() const;
    bool debugReport(const std::string& first, const std::exception& e);

    std::string strDatabasePath;
    bool blnThresholdsChanged = false;
    std::string strSelectedLibrary;
    std::string strSelectedFamily;
    int lngSubtypeCol = -1;
    int lngLTKeyCol = -1;
    std::vector<mdlPackageLibraryWrite::ImportKey> dictPending;  // in marking order
    std::set<Key> dictImported;
    bool listing_ = false;
};

#pragma once
// The panel option Setup Algorithms: for every algorithm family on the panel
// and each of its subtypes, the slices (inspection heights), the pad slice, the
// algorithms enabled on each slice and two view options. The editor works on a
// working tree of keyed string collections copied from the panel when it
// opens (stored subtypes no longer in use are dropped from the panel then);
// Finish rebuilds the panel's slice families from the tree, Cancel drops it.
// The export runs the same load and commit unseen through saveOutDefaults.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "compat/KeyedHash.h"
#include "compat/Variant.h"
#include "model/AlgorithmFamilyLibrary.h"
#include "shell/main/AlgSliceEditorCommands.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmPanelOptAlgsliceEditor : public OptionProcessForm, public AlgSliceEditorCommands {
public:
    using Col = std::shared_ptr<compat::Collection>;

    static constexpr const char* kName = "frmPanelOptAlgsliceEditor";
    static constexpr const char* kSidePanel = "frmProjSummaryPanelOptAlgsliceEditor";
    static constexpr const char* kLogName = "LogAlgslice.log";
    static constexpr ui::Colour kRed = ui::rgb(255, 0, 0);
    static constexpr ui::Colour kOverride = ui::rgb(255, 255, 192);
    static constexpr ui::Colour kWhite = ui::rgb(255, 255, 255);
    static constexpr const char* kUniqueHeights = "Each slice must have a unique height.";

    static void registerStep();

    frmPanelOptAlgsliceEditor();

    ui::Label lblAlgsliceEditor{*this, "lblAlgsliceEditor", "Setup Algorithms"};
    ui::Frame fraSliceDef{*this, "fraSliceDef", "Define Slices"};
    ui::Label lblFamily{*this, "lblFamily", "Family: "};
    ui::Combo cboFamily{*this, "cboFamily"};
    ui::Label lblSubtype{*this, "lblSubtype", "Subtype: "};
    ui::Grid fgSubType{*this, "fgSubType"};
    ui::Label lblMaxSlice{*this, "lblMaxSlice", "Maximum slices for this family:  "};
    ui::Grid fgSlice{*this, "fgSlice"};
    ui::Label lblDisabledDescription{*this, "lblDisabledDescription", kUniqueHeights};
    ui::Label Label1{*this, "Label1", "Height is always represented in mils."};
    ui::Button cmdAddSlice{*this, "cmdAddSlice", "Add Slice"};
    ui::Button cmdReset{*this, "cmdReset", "Reset to Default"};
    ui::Button cmdDeleteSlice{*this, "cmdDeleteSlice", "Delete Slice"};
    ui::Button cmdAdvanced{*this, "cmdAdvanced", "Additional Options..."};
    ui::Frame fraAssignSliceAlg{*this, "fraAssignSliceAlg", "Enable Algorithms by Slice"};
    ui::Grid fgSliceAlg{*this, "fgSliceAlg"};

    // Keyed string collections (model/mdlKeyedStrings), for callers that hold the form.
    static bool colCreateCollection(Col& collection);
    static bool colAddCollectionItem(const Col& collection, const compat::Variant& value, const std::string& key);
    static bool colAddOverrideCollectionItem(const Col& collection, const compat::Variant& value,
                                             const std::string& key);
    static bool colRemoveCollectionItem(const Col& collection, const std::string& key);
    static std::string colGetCollectionKeys(const Col& collection);
    static std::string colGetDelimiterChar();

    // The export's unseen load and commit.
    void saveOutDefaults() override;

    // Change tracking and the finish trigger.
    bool localHasChanged() const { return blnLocalChange; }
    bool localMadeChange();
    bool localNoChange();
    bool localProjectHasChanged() const { return blnProjectChange; }
    int32_t localSwitchFinishTrigger(bool bCodeFinished);
    int16_t getPadSliceRow() const { return intPadSliceRow; }
    int16_t getPadSliceRowCount() { return static_cast<int16_t>(fgSlice.rows() - 1); }

    // View options of the selected subtype (the Additional Options dialog).
    bool getMEFTEWithOtherPintypes();
    bool getPadsInOneView();
    void setMEFTEWithOtherPintypes(bool bWithOthers, bool blnSaveOnChange);
    void setPadsInOneView(bool bOneView, bool blnSaveOnChange);

    void setPadSlice(int32_t wantedRow, bool clicked);

    // State a test or the dialog reads.
    const Col& sliceTree() const { return colSliceTree; }
    const Col& defaultTree() const { return colDefaultTree; }
    bool loaded() const { return blnLoaded; }
    bool codeFinished() const { return blnCodeFinished; }
    int32_t codeDepth() const { return lngCodeDepth; }
    const std::string& currentFamily() const { return strCurFamily; }
    const std::string& currentSubtype() const { return strCurSubtype; }

    // The slice-name reading of the grids: reference point, height, unit.
    struct SliceParts {
        std::string reference, height, unit;
    };
    static SliceParts readSliceName(const std::string& name);

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;
    void storeProcess() override;
    void restoreProcess() override;
    bool finishReportsState() const override { return blnLoaded; }

private:
    // Lifecycle.
    void log(const std::string& text, bool overwrite = false);
    void setEditorEnabled(bool on);
    void setViewerSelection(bool on);

    // Files.
    void checkInputFiles();
    bool readFamilyFile();
    bool readDefaultsFile();
    bool showReadFailure(const std::string& path, bool open, int32_t line);

    // Trees.
    void loadPanelSlices();
    void addFamilyAllSubtypes();
    bool addFamilySubtype(std::string family, std::string subtype, std::vector<std::string>& foundOrder,
                          std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>>& found);
    bool loadPanelFamilies();
    bool isSubtypeInUse(const std::string& family, const std::string& subtype);
    void buildSubtypesInUse();
    static bool parseUntestedSubtype(const std::string& text, const std::string& word, std::string& family,
                                     std::string& subtype);

    // Store and commit.
    void storeSubtypeGrids();
    void visitAllFamilies();
    void commitSliceTree();

    // Grids.
    void setUpGrids();
    void fillSubtypeGrid(const std::string& family);
    void fillSliceGrid();
    void addSliceRow(int n, const std::string& reference, const std::string& height, bool pad,
                     const std::string& unit);
    bool getEffectiveSubtypeCollection(Col& collection);
    void fillSliceAlgorithmGrid();
    void addAlgorithmRow(const std::string& name, int row);
    void showSliceColumns();
    void fillEditorGrids();
    void updateSliceButtons();
    void markSubtypeOverride(int row);
    void refreshSubtypeMarks();
    Col familyEntry(const std::string& family) const;
    Col subtypeEntry(const std::string& family, const std::string& subtype) const;
    int16_t familyMaxSlices() const;
    std::string familyText() const;  // the family list's text, upper case
    std::string subtypeText();       // column 0 of the subtype grid's current row

    // Validation.
    void validateSlices();
    void shadeUnavailableAlgorithms();
    bool isAlgorithmEnabled(const std::string& name, int slice);
    void enableAlgorithm(const std::string& name, int slice);
    void disableAlgorithm(const std::string& name, int slice);
    void disableSliceAlgorithms(int slice);
    void shade(const std::string& name, int slice, bool firstOnly = false);
    int sliceCount() const { return fgSlice.rows() - 1; }
    std::string referenceOf(int slice) const;

    // Events and commands.
    void cboFamily_Click();
    void fgSubType_RowColChange();
    void fgSlice_KeyUp();
    void fgSlice_MouseDown(float x, float y);
    void fgSlice_MouseUp(float x, float y);
    void fgSlice_ValidateEdit(int r, int c, bool& cancel);
    void fgSlice_AfterEdit(int r, int c);
    void fgSliceAlg_MouseDown(float x, float y);
    void fgSliceAlg_MouseUp(float x, float y);
    void fgSliceAlg_ValidateEdit(int r, int c, bool& cancel);
    void cmdAddSlice_Click();
    void cmdDeleteSlice_Click();
    void cmdReset_Click();
    void cmdAdvanced_Click();
    bool nearPress(float x, float y) const;
    void commonTail();

    // Option setters' shared part.
    void setViewOption(const std::string& key, bool value, bool blnSaveOnChange);
    Col selectedSubtype();
    // The family table, made on first use: the one instance the editor keeps.
    const AlgorithmFamilyLibrary& familyLibrary();

    Col colSliceTree;
    Col colDefaultTree;
    std::optional<AlgorithmFamilyLibrary> familyLibrary_;
    std::string strFamilyFilePath;
    std::string strDefaultsFilePath;
    std::string strCurFamily;
    std::string strCurSubtype;
    bool blnLoaded = false;
    bool blnLocalChange = false;
    bool blnProjectChange = false;
    bool blnCodeFinished = false;
    int32_t lngCodeDepth = 0;
    int16_t intPadSliceRow = 0;
    bool blnShownSingleView = false;
    bool blnShownExclusiveViews = false;
    float sglMouseDownX = 0;
    float sglMouseDownY = 0;
    bool filesPresent_ = true;
    // "FAMILY|SUBTYPE" (upper case) of every pin and zone, built once per load.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> inUse_;
    bool inUseBuilt_ = false;
    std::vector<std::string> refusedSubtypes_;  // names holding "," or the reserved key
    // Outside the family table, logged once per load.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> reportedFamilies_;
};

#pragma once
// The Subtype Components step of one board: the visible subtype tree SSTree1
// (families, subtypes, components, zones, the groups "No Test" and "No Load")
// and its hidden twin SSTree2 with one node per pin, the pin list beside it and
// the Find frame. The trees are built on the visit's first focus from the
// board's subtype pins; the work stays in them until the step is stored. The
// subtype editing procedures (moves, rename, finish, close, cancel) are
// members of this form too and share its state.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compat/OrderedDictionary.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/StepForm.h"
#include "shell/main/SubtypeStepCommands.h"
#include "steps/subtypecomponents/clsSubtypingAlgorithmFamily.h"
#include "steps/subtypecomponents/mdlSubtypeKeys.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Option.h"
#include "ui/Text.h"
#include "ui/Tree.h"

class clsBoard;
class clsComponent;
class clsPackage;
class colCancelComponentAttributes;
class colThreshTuned;

class frmStepSubtypeComponents : public StepForm, public GraphicPanelHandlers, public SubtypeStepCommands {
public:
    static constexpr const char* kName = "frmStepSubtypeComponents";
    static constexpr const char* kSidePanel = "frmProjSummaryStepSubtypeComponents";
    static constexpr const char* kTimingLog = "SubtypeTimings.log";
    static constexpr const char* kStepLog = "LogSubtype.log";

    // Registers the form with the shell under its name.
    static void registerStep();
    static frmStepSubtypeComponents& instance();

    frmStepSubtypeComponents();

    ui::Label lblSubtypeComponents{*this, "lblSubtypeComponents", "Subtype Components"};
    ui::Check chkSubtypeBySurface{*this, "chkSubtypeBySurface", "Subtype By Board Side"};
    ui::Label lblSubtypeNumber{*this, "lblSubtypeNumber", "Subtype Number:"};
    ui::Label lblSubtypeNum{*this, "lblSubtypeNum"};
    ui::Label lblSubTreeHead{*this, "lblSubTreeHead", "Subtypes"};
    ui::Label lblPinListHead{*this, "lblPinListHead", "Pins"};
    ui::Tree SSTree1{*this, "SSTree1"};
    ui::Tree SSTree2{*this, "SSTree2"};
    ui::List List_Pins{*this, "List_Pins"};
    ui::Button cmdCollapseAll{*this, "cmdCollapseAll", "Collapse All"};
    ui::Button cmdCreateNewSubtype{*this, "cmdCreateNewSubtype", "Create Subtype"};
    ui::Button cmdDeleteSubtype{*this, "cmdDeleteSubtype", "Delete Subtype"};
    ui::Frame fraFind{*this, "fraFind", "Find"};
    ui::Option optFindCompPin{*this, "optFindCompPin", "Comp/Pin"};
    ui::Option optFindSubNum{*this, "optFindSubNum", "Subtype #"};
    ui::Label lblFindRefDes{*this, "lblFindRefDes", "Reference Designator:"};
    ui::Text txtFindRefDes{*this, "txtFindRefDes"};
    ui::Label lblFindPin{*this, "lblFindPin", "Pin:"};
    ui::Text txtFindPin{*this, "txtFindPin"};
    ui::Label lblFindFamily{*this, "lblFindFamily", "Family:"};
    ui::Combo cboFindFamily{*this, "cboFindFamily"};
    ui::Label lblFindSubNumber{*this, "lblFindSubNumber", "Subtype #:"};
    ui::Text txtFindSubNum{*this, "txtFindSubNum"};
    ui::Button cmdFindNow{*this, "cmdFindNow", "Find Now"};
    ui::Button cmdSubtypeMap{*this, "cmdSubtypeMap", "Select Thresholds..."};
    ui::Button cmdSetCompTestStatus{*this, "cmdSetCompTestStatus", "Component Test Status..."};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // ---- the step's state, shared by the tree, its search and the editing procedures
    ui::Tree::NodePtr glblSSNodeX;
    std::vector<std::string> arrSelectedPins;
    bool blnSelectionRecorded = false;  // arrSelectedPins set since the form was loaded
    int32_t lngSelectedPinCount = 0;
    std::string strClickedPin;
    bool blnFirstFocusDone = false;
    bool blnTreeBusy = false;
    bool blnBySideBoxReady = false;
    bool blnBoardCompletedBySide = false;
    bool blnZoomedToComponents = false;
    bool blnPopupOpen = false;
    bool blnSkipNodeClick = false;  // the next node click only clears it
    int32_t lngCloneCounter = 0;    // the number of the next clone mark; never reset
    compat::OrderedDictionary<int32_t> dictFamilyCounts;
    std::shared_ptr<colCancelComponentAttributes> colAttributeSnapshot;
    std::shared_ptr<colThreshTuned> colThresholdsTunedSnapshot;
    std::vector<std::string> arrPopupEntries;
    std::vector<std::string> arrHighlightList;
    compat::OrderedDictionary<std::shared_ptr<clsSubtypingAlgorithmFamily>> dictSubtypingFamilies;
    // The pins under "NO TEST" or "NO LOAD" when the trees were last stored: (designator, pin), in order.
    std::vector<std::pair<std::string, std::string>> dictNoTestNoLoadPins;

    ui::Control* focusButton() override { return &cmdClose; }

    // ---- the tree
    static bool getNodeByKey(ui::Tree::Nodes& nodes, const std::string& key, ui::Tree::NodePtr& node);
    bool doesNodeAlreadyExist(const std::string& family, const std::string& jointSetting,
                              const std::string& component, const std::string& pin);
    void GetTreeRows();
    // Stored pins the build left out (bad texts, duplicate pin texts), one line each.
    const std::vector<std::string>& skippedPins() const { return skippedPins_; }

    // ---- the family list, the number label, the Find frame
    void updateFamilyList(const std::string& family);
    void showSubtypeNumber(const std::string& family, const std::string& subtype);
    void optFindCompPin_Click();
    void optFindSubNum_Click();
    void txtFindRefDes_Change();
    void SSTree1_NodeClick(const ui::Tree::NodePtr& node);
    void cmdCreateNewSubtype_Click();
    void cmdDeleteSubtype_Click();
    void cmdCollapseAll_Click();
    void chkSubtypeBySurface_Click();
    void cmdFindNow_Click();
    void findRefDes();
    void findSubtypeNumber();

    // ---- the move pop-up, the hand-over, the thresholds
    // The entries of the move pop-up, built as the menu of "ID_Subtype" in the
    // main toolbar; empty when the pop-up context is incomplete.
    std::vector<std::string> getAllSubtypes(bool blnPinLevel);
    // The identifier of entry i of the pop-up: one of the pop-up's own, never a subtype name.
    static std::string popupToolId(size_t i);
    void cmdSetCompTestStatus_Click();
    void cmdSubtypeMap_Click();

    // Clears what later steps hold of the pins now untested (alignment points,
    // thickness pins, camera exceptions) and marks those finished steps
    // invalid; true when a state was set to 4.
    bool determineInterProcessDependencies();
    bool noTestNoLoadHolds(const std::string& designator, const std::string& pin) const;

    // ---- the pin list
    void refreshPinList();
    void List_Pins_Click();
    void locateNode(const std::string& strKey);

    // ---- finish, close, cancel and the store
    bool actionFinishStep() override;
    // True when it ran to its end.
    bool cmdFinish_Click();
    void cmdClose_Click();
    void cmdCancel_Click();
    // Restores the test-status form's node whole to its previous subtype and empties the caller's variable.
    void restoreComponent(ui::Tree::NodePtr& nodeVisibleComponent);
    void addPinsToDataStructure();
    void OnCloseOrFinish();
    void handleItemSelected(const std::string& keyword, const std::string& value) override;
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
    using GraphicPanelHandlers::handleItemSelected;
    // The subtype pop-up's "Subtype By Board Side" and "Rename Subtype".
    void changeSubtypeToBe(bool blnSetBySurface) override;
    void renameSubtype() override;

    // ---- moves and restores
    // Moves the selected node (whole, or the chosen pins) to the entry in g_strLastToolId;
    // false when nothing was moved and a caller's loop must stop.
    bool moveCompAndPin(bool blnCompOnly);
    void restoreCompAndPin(bool blnCompOnly);
    bool tree1KeyExists(const std::string& key);

    // ---- pop-ups, selection, summary, zoom
    void SSTree1_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void List_Pins_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void SSTree1_BeforeNodeClick();
    void refreshSummaryInfo();
    void sidePanelBack() override { refreshSummaryInfo(); }
    void zoomToComponents();
    using GraphicPanelHandlers::handleRightMouseUp;

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;

private:
    struct Build;  // one run of GetTreeRows

    void buildStep();
    void askBySide(clsBoard& board);
    // The Find frame's fields for the search by subtype number, or by designator and pin.
    void showFindMode(bool byNumber);
    void timing(const std::string& text, bool debugOnly = true);
    void stepLog(const std::string& text, bool overwrite, bool debugOnly = true);
    // The main window back to the control panel: the progress bar advanced by
    // `quarter`, the panes swapped, the display refreshed.
    void handBack(float quarter);
    // The end of Finish and Close: the last progress values, the progress form closed.
    static void finalEvents();
    void logError(const std::string& procedure, const std::exception& e);

    std::vector<std::string> skippedPins_;

    // The SSTree2 node of a visible node (raises when it has none).
    ui::Tree::NodePtr twin(const ui::Tree::NodePtr& visible);
    // Every pin leaf under the hidden node keyed again from its key.
    static void rekeyLeaves(const ui::Tree::NodePtr& hidden);
    // Every pin leaf of `from` moved under `to` and keyed from it.
    static void moveLeaves(const ui::Tree::NodePtr& from, const ui::Tree::NodePtr& to);
    // The node of that key taken out of both trees.
    void removeFromBoth(const std::string& key);
    // The key itself when no node of SSTree1 other than `self` holds it, else with a fresh clone mark.
    std::string freeKey(const std::string& key, const ui::Tree::NodePtr& self);
    // The pins of the package of the board's component `designator`; -1 when unknown.
    int32_t packagePinCount(const std::string& designator);
    // "WholeComp" or "PartComp" for the visible node of R, as R's leaves cover the package.
    void evaluateImage(const ui::Tree::NodePtr& R);
    void restoreNode(const ui::Tree::NodePtr& N, bool whole);

    // New keys for nodes of both trees, checked together and set together.
    struct Rekey {
        ui::Tree::NodePtr shown;   // the SSTree1 node, or null for a pin leaf
        ui::Tree::NodePtr hidden;  // the SSTree2 node
        std::string key;
    };
    // The plan's entries for a node and its leaves whose keys name (family, subtype) as origin, made to name `to`.
    void planOrigin(std::vector<Rekey>& plan, const ui::Tree::NodePtr& shown, const std::string& family,
                    const std::string& subtype, const std::string& to);
    // A new key of the plan that another node holds, or "" when every one is free.
    std::string takenKey(const std::vector<Rekey>& plan);
    static void applyPlan(const std::vector<Rekey>& plan);
    void splitSubtypeBySide(const ui::Tree::NodePtr& S);
    void joinSubtypeSides(ui::Tree::NodePtr& S);
    void applySelectionRule(const ui::Tree::NodePtr& node, bool refreshAfterReduction);
    void colorSelectedNode();
    void clearColorSelectedNode();
    void showComponentPopup();
    void showSubtypePopup(const ui::Tree::NodePtr& S);
    // The entry text of the identifier the pop-up's click recorded, or the recorded text itself.
    std::string popupChoice();
    void removePopupTools();
    void reselect(bool shielded);
};

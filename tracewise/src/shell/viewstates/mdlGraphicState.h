#pragma once
// The graphic view states. Every form that shows the CAD data has one named
// display state of the viewer per level ("PN" panel, "BR" board) and side
// ("TB", "T", "B"): which graphic classes, insert types, layer types and own
// overlay layers it shows, which file and selection filter it uses, and which
// main toolbar tools are enabled. initializeViews builds the project's table
// of the 66 views once per project object; applyFormView pushes one view into
// the viewer and the toolbar whenever a form gets the focus or changes side.
//
// The viewer is vxeditor::instance() and the toolbar MainWindowHooks::toolbar();
// the project is gProject.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/viewstates/ComponentBox.h"
#include "shell/viewstates/CornerPoint.h"

namespace mdlGraphicState {

inline constexpr std::size_t GraphicClassCount = 29;
inline constexpr std::size_t InsertTypeCount = 27;
inline constexpr std::size_t LayerTypeCount = 41;
inline constexpr std::size_t LayerNumberCount = 16;
inline constexpr std::size_t FileCount = 4;
inline constexpr std::size_t FilterCount = 6;
inline constexpr std::size_t ToolbarItemCount = 32;

// ---- the view table ---------------------------------------------------------
// Builds the whole table into gProject->colViews(); a second build into the same
// project fails at the first Add with the duplicate-key error.
void initializeViews();
// The 66 empty views, in table order.
void createViewKeys();
// The master entries of the seven lists of every view: the viewer's code lists
// (mdlMain::g_dictGraphicClasses, g_dictInsertTypes, g_dictLayerConstants), the
// 16 own layers with the numbers the project holds now, the 4 files, the 6
// filters and the 32 tools.
void createViewAttributes();

// Each fill routine sets blnVisible of one list of all 66 views through its
// setter; a setter takes a view key (any case) and one flag per entry, in the
// order of its list. A name the list lacks raises its lookup error.
void fillViewGraphicClasses();
void setViewGraphicClasses(const std::string& strViewKey, const std::array<bool, GraphicClassCount>& flags);
void fillViewInsertTypes();
void setViewInsertTypes(const std::string& strViewKey, const std::array<bool, InsertTypeCount>& flags);
void fillViewLayerTypes();
void setViewLayerTypes(const std::string& strViewKey, const std::array<bool, LayerTypeCount>& flags);
void fillViewLayerNumbers();
void setViewLayerNumbers(const std::string& strViewKey, const std::array<bool, LayerNumberCount>& flags);
void fillViewFiles();
void setViewFiles(const std::string& strViewKey, const std::array<bool, FileCount>& flags);
void fillViewFilters();
void setViewFilters(const std::string& strViewKey, const std::array<bool, FilterCount>& flags);
void fillViewToolbarItems();
void setViewToolbarItems(const std::string& strViewKey, const std::array<bool, ToolbarItemCount>& flags);

// ---- applying a view ----------------------------------------------------------
// Applies the view of the form, level and side (any case). True when nothing
// was applied (no project, or no such view: in debug mode a message says so);
// False when the view was applied, also when only its toolbar list was (a view
// that leaves the previous display, or no current board). The graphics record
// the upper-case key in clsProject.strCurrentState. A current board that is no
// 16-bit geometry number raises error 13 before anything changes. The toolbar
// is updating again and refreshed on every way out, errors included.
bool applyFormView(const std::string& strFormName, const std::string& strLevel, const std::string& strSide,
                   bool blnPressViewFromTop);

// Fits the CAD view to what the viewer shows when the view shows nothing of it
// that can be made out: all of it out of sight, what is in sight a twentieth of
// the view or less both ways, or no pin or component of it in sight while it
// draws some. A view that shows more of it keeps its zoom.
void fitViewShowingNothing();

// ---- the toolbar without a project ------------------------------------------
// Enables or disables the 32 tools of the master tool list, one flag each, in
// list order; "FileList" stands for the recent-project tools.
void applyToolbarEnables(const std::array<bool, ToolbarItemCount>& flags);
void setNoProjectToolbar();

// ---- selection windows ----------------------------------------------------------
// Afterwards a holds the smaller x and y, b the larger ones.
void orderCorners(CornerPoint& a, CornerPoint& b);
// The box of the component insert at lngComponentDataPosition of the board,
// whose geometry is intComponentGeometryNumber, in board coordinates. False,
// with the box as passed in, when the viewer finds the geometry's extents or
// the insert not.
bool windowToBoardCoordinates(int16_t intBoardGeometryNumber, int16_t intComponentGeometryNumber,
                              int32_t lngComponentDataPosition, ComponentBox& box);

}  // namespace mdlGraphicState

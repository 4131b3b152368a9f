/*
 * Defines the step's shared pop-up state, with both flags starting false.
 */
#include "steps/subtypecomponents/SubtypeStepGlobals.h"

bool g_blnPopupFromTree = false;
bool g_blnWholeComponents = false;
ui::Tree::NodePtr g_nodePopupRoot;
ui::Tree::NodePtr g_nodePopupParent;
ui::Tree::NodePtr g_nodePopupCurrent;

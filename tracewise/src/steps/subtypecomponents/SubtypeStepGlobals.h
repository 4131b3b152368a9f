#pragma once
// Program-wide state of the Subtype Components step's pop-up menus, shared by
// the step form's handlers. The chosen entry is the shell's g_strLastToolId.

#include "ui/Tree.h"

// The move pop-up was opened on the tree (true) or on the pin list (false).
extern bool g_blnPopupFromTree;
// The nodes chosen for the move pop-up are whole components or zones.
extern bool g_blnWholeComponents;
// Root, parent and current node when the pop-up opened.
extern ui::Tree::NodePtr g_nodePopupRoot;
extern ui::Tree::NodePtr g_nodePopupParent;
extern ui::Tree::NodePtr g_nodePopupCurrent;

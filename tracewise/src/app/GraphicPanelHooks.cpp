/*
 * Holds one set of panel functions for the whole process and hands it out by reference once it is
 * complete. Installing another panel changes what an earlier reference sees.
 */
#include "app/GraphicPanelHooks.h"

#include <utility>

#include "compat/Error.h"

namespace GraphicPanelHooks {
namespace {

GraphicPanel g_panel;

}  // namespace

GraphicPanel setGraphicPanel(GraphicPanel panel) { return std::exchange(g_panel, std::move(panel)); }

const GraphicPanel& graphicPanel() {
    if (!g_panel.setStatusPanelText || !g_panel.scaleMode || !g_panel.setScaleMode || !g_panel.scaleHeight)
        throw compat::Error(compat::err::ObjectNotSet, "GraphicPanelHooks",
                            "Object variable not set: frmPlexoraGraphicPanel is not loaded");
    return g_panel;
}

}  // namespace GraphicPanelHooks

// Which surface-map layers a side tool leaves visible, by the active form and
// that form's own controls.

#include <array>

#include "app/clsPlexora.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "shell/main/EditCompsDisplay.h"
#include "shell/main/ShellFormLookup.h"
#include "shell/main/SurfaceMapFormControls.h"
#include "shell/main/ThicknessFormControls.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Grid.h"
#include "vxeditor/vxeditorInstance.h"

// Each branch hands show six 0/1 flags in the order of the layers array, top side first. The
// project is required, since the layer numbers come from it.
void mdiPlexora::updateSurfaceMapLayers() {
    const clsProject& p = mdlModel::objectRef(gProject, "gProject");
    const std::string form = g_clsPlexora ? g_clsPlexora->strActiveForm : std::string();
    // grid top, mesh top, point top, grid bottom, mesh bottom, point bottom
    const std::array<int32_t, 6> layers = {p.intSurfaceMapGridTopLayerNumber,   p.intSurfaceMapMeshTopLayerNumber,
                                           p.intSurfaceMapPointTopLayerNumber,  p.intSurfaceMapGridBottomLayerNumber,
                                           p.intSurfaceMapMeshBottomLayerNumber, p.intSurfaceMapPointBottomLayerNumber};
    auto& viewer = vxeditor::instance();
    // Sends a flag for each of the six layers, so a layer left visible by an earlier click is
    // switched off as well.
    auto show = [&](const std::array<int, 6>& shown) {
        for (int i = 0; i < 6; ++i)
            viewer.setLayerShown(static_cast<int16_t>(layers[i]), static_cast<int16_t>(shown[i]));  // 44
    };

    if (form == "frmStepSelectSurfaceMapPoints") {
        int grid = 0, mesh = 0, top = 0;
        if (auto* f = loadedFormAs<SurfaceMapFormControls>(form)) {
            // With grid 1 and a greyed mesh box (neither 0 nor 1), both stay 0, yet the point
            // layer of the chosen side is still shown.
            const int g = f->chkViewGrid().value(), m = f->chkViewMesh().value();
            // A greyed box hides both.
            if ((g == 0 || g == 1) && (m == 0 || m == 1)) {
                grid = g;
                mesh = m;
            }
            top = f->vsgPlacementOption().text(0, 1) == "Top" ? 1 : 0;
        }
        // "Top" with grid on and mesh off gives {1, 0, 1, 0, 0, 0}. Any other text, or no form,
        // selects the bottom side.
        if (top)
            show({grid, mesh, 1, 0, 0, 0});
        else
            show({0, 0, 0, grid, mesh, 1});
    } else if (form == "frmBoardOptSetBoardThicknessPoint") {
        // If the side matches none of the three texts, show is not called and visibility stays as
        // it was; the two colours are set regardless.
        std::string side;
        if (auto* f = loadedFormAs<ThicknessFormControls>(form)) side = f->cboShowSide().text();
        if (side == "Top")
            show({0, 0, 0, 0, 1, 0});
        else if (side == "Bottom")
            show({0, 1, 0, 0, 0, 0});
        else if (side == "Both")
            show({0, 1, 0, 0, 1, 0});
        // Yellow and magenta keep the two meshes apart when both are visible.
        viewer.setLayerColour(static_cast<int16_t>(p.intSurfaceMapMeshTopLayerNumber), 255, 255, 0);     // 43
        viewer.setLayerColour(static_cast<int16_t>(p.intSurfaceMapMeshBottomLayerNumber), 255, 0, 255);  // 43
    } else if (form == "frmBoardOptEditComps") {
        // This form decides on its own display, so no flags are sent from here.
        if (auto* f = loadedFormAs<EditCompsDisplay>(form)) f->ocxFormatDisplay();
    } else {
        show({0, 0, 0, 0, 0, 0});
    }
}

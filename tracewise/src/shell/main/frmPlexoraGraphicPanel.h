#pragma once
// Pane 1 of the main window: the CAD viewer control, its status bar, the hidden
// rich-text pane, the hidden "loading" picture and the checksum control. It
// loads the viewer's settings files, draws the rubber band of a window
// selection, converts the viewer's mouse points into drawing units, and routes
// every other viewer event to the form named by clsPlexora.strActiveForm.
//
// The viewer reports mouse positions in twips from the drawing origin (its
// point times the display scale times the panel's twips per pixel), so the
// conversion x / twips-per-pixel / scale gives drawing units; a scale or a
// twips-per-pixel of 0 leaves the point as it is.

#include <cstdint>
#include <string>

#include "crcctrl/CrcCtrl.h"
#include "ui/Form.h"
#include "ui/Host.h"
#include "ui/Image.h"
#include "ui/RichText.h"
#include "ui/StatusBar.h"

namespace vxeditor {
class VxControl;
}
class GraphicPanelHandlers;

class frmPlexoraGraphicPanel : public ui::Form {
public:
    static constexpr const char* kName = "frmPlexoraGraphicPanel";
    // The widget kind the Qt layer makes for the viewer host.
    static constexpr const char* kViewerWidget = "VXEditor";
    static frmPlexoraGraphicPanel& instance();

    frmPlexoraGraphicPanel();
    ~frmPlexoraGraphicPanel() override;

    ui::RichText RichTextBox{*this, "RichTextBox"};
    ui::Host VXEditor{*this, "VXEditor", kViewerWidget};
    ui::StatusBar StatusBar{*this, "StatusBar", 2};
    ui::Image imgLoading{*this, "imgLoading"};
    // The checksum control of the panel program's trailers.
    crcctrl::CrcCtrl crcCtl;

    // True when the key (16 Shift, 17 Ctrl) is down.
    bool InputCheck(int32_t keyCheck);
    // Sets the mark-by-window flag.
    void setMouseWindowUpdate() { markByWindow_ = true; }
    bool markByWindow() const { return markByWindow_; }
    // Converts a mouse point of the viewer into drawing units in place.
    void VXEditor_ConvertScreenPoint(float& sglScreenPointX, float& sglScreenPointY);

    // The viewer's events (arguments by reference, as the viewer raises them).
    void VXEditor_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y);
    void VXEditor_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y);
    void VXEditor_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y);
    void VXEditor_ItemSelected(std::string& keyword, std::string& value);
    void VXEditor_PointPicked(double& x, double& y);
    void VXEditor_Reset();
    void VXEditor_Key(int16_t& keyCode);
    void VXEditor_WorldViewState(int16_t& state);
    void VXEditor_Progress(double& fraction);
    void VXEditor_MarkedSetChanged();

    // Connects the viewer's events to this panel (start-up; tests with their own viewer).
    void connectViewer(vxeditor::VxControl& viewer);

    // The window selection, for tests.
    bool selectingByWindow() const { return selectingByWindow_; }
    bool rectangleDrawn() const { return rectangleDrawn_; }

protected:
    void Form_Load() override;

private:
    GraphicPanelHandlers* activeHandlers() const;
    bool selByWinPressed() const;
    void drawRectangle();
    void eraseRectangle();

    bool selectingByWindow_ = false;
    bool rectangleDrawn_ = false;
    bool markByWindow_ = false;
    float startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
    int16_t scaleMode_ = 1;  // 1 twips, 3 pixels
};

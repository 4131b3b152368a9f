#pragma once
// The viewer input a form takes from the graphic panel. A form that wants
// viewer events implements the handlers its Part names; every handler does
// nothing by default. The panel calls only the handler (and the argument list)
// its routing names for the active form, and only while that form is loaded.
// Points of the mouse handlers are drawing units (converted) or the viewer's
// raw twips, as the routing says; picked points are page units.

#include <cstdint>
#include <string>

class GraphicPanelHandlers {
public:
    virtual ~GraphicPanelHandlers() = default;

    virtual void handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY, int16_t Button,
                                       int16_t Shift, float mouse_x, float mouse_y, bool blnCTLDown) {
        (void)sglStartX, (void)sglStartY, (void)sglEndX, (void)sglEndY, (void)Button, (void)Shift, (void)mouse_x,
            (void)mouse_y, (void)blnCTLDown;
    }
    virtual void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y, bool blnCtrlDown) {
        (void)Button, (void)Shift, (void)X, (void)Y, (void)blnCtrlDown;
    }
    virtual void handleRightMouseUp2(int16_t Button, int16_t Shift, float X, float Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void handleLeftMouseUp(float sglX, float sglY) { (void)sglX, (void)sglY; }
    virtual void handleSelectedItem(const std::string& keyword, const std::string& value) { (void)keyword, (void)value; }
    virtual void handleSelectedItem(const std::string& keyword, const std::string& value, bool blnCTLDown) {
        (void)keyword, (void)value, (void)blnCTLDown;
    }
    virtual void handleItemSelected(const std::string& keyword, const std::string& SelValue) {
        (void)keyword, (void)SelValue;
    }
    virtual void handleItemSelected(const std::string& value, bool blnCtrlDown) { (void)value, (void)blnCtrlDown; }
    virtual void GraphicPanelItemSelected(const std::string& strValue) { (void)strValue; }
    virtual void handleAddWindowSelection(double MouseDownX, double MouseDownY, bool blnDisplayErrMsgs) {
        (void)MouseDownX, (void)MouseDownY, (void)blnDisplayErrMsgs;
    }
    virtual void handleAddWindowSelection(double MouseDownX, double MouseDownY) { (void)MouseDownX, (void)MouseDownY; }
    virtual void UnselectePads() {}
    virtual void handlePanelSplitPoint(float sglMouseDwnX, float sglMouseDwnY, float sglMouseUpX, float sglMouseUpY,
                                       float X, float Y) {
        (void)sglMouseDwnX, (void)sglMouseDwnY, (void)sglMouseUpX, (void)sglMouseUpY, (void)X, (void)Y;
    }
    virtual void handleXYPointSelection(double MouseDownX, double MouseDownY) { (void)MouseDownX, (void)MouseDownY; }
    virtual void handleXYPointSelection(double dblX, double dblY, bool blnCTLDown) {
        (void)dblX, (void)dblY, (void)blnCTLDown;
    }
    virtual void HandleOnPointSelection(double X, double Y) { (void)X, (void)Y; }
    virtual void ClearEverything() {}
    virtual void KeySelect(int16_t KeyCode) { (void)KeyCode; }
    // The marked set of the viewer changed (the test-status form only).
    virtual void GraphicPanelUpdateMarked() {}

    // A text literal must not pick the (value, Ctrl) overload.
    void handleItemSelected(const std::string&, const char*) = delete;
};

/*
 * Ties one document, its display state, the event callbacks and the test settings into a single
 * object. Typed members and view input work on the same doc_, and a change reaches the screen
 * through requestRepaint(), called directly or by way of afterGeometryChange(). run() wraps a
 * member's body so that a forced status can replace it and the call can be logged. listOf() and
 * deleteWhere() hold shared walks over a geometry's entities. The templates are defined here so
 * that any source file using them can instantiate them.
 */
#pragma once
// The CAD viewer control: every member of the original control as a typed
// method named after its role, and the numbered entry point call(number,
// arguments) that the event router and the tests use. Members answer 16-bit
// statuses (0 success, -2 invalid argument, -3 no current object, -4 file
// error, -5 wrong kind of entity, -7 deleted item, -8 no such item, -9 none)
// and fill every out argument, also on failure. Events go to the callbacks of
// `events`; the widget (VxView) forwards what a person does through the view*
// methods. For tests the control keeps a call log and can make a named member
// fail with a given status.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "compat/KeyedHash.h"
#include "vxeditor/VxCallRecord.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxEvents.h"
#include "vxeditor/VxMember.h"
#include "vxeditor/VxValue.h"

namespace vxeditor {

// The class has no lock, so calls from several threads need ordering from outside. Callbacks run
// inside the call that raises them, and a handler may therefore re-enter the control before that
// call has finished.
class VxControl {
public:
    using IntList = std::vector<int32_t>;
    using ShortList = std::vector<int16_t>;
    using TextList = std::vector<std::string>;

    VxControl();

    // The owner assigns handlers directly. The view input and raiseProgress() test a handler
    // before calling it, so one that is not set is skipped.
    VxEvents events;

    // Hands out the live document. An edit made through it goes past run(), the call log and
    // afterGeometryChange(), so whoever changes geometry this way has to arrange for
    // doc_.changed() and a repaint.
    VxDocument& document() { return doc_; }
    const VxDocument& document() const { return doc_; }
    // Message of the last failed load or save: file, line and field.
    const std::string& lastFileError() const { return lastFileError_; }

    // Numbered entry point: arguments in the members' order; out arguments are
    // written back into `arguments` (which grows to hold them).
    int16_t call(int number, std::vector<VxValue>& arguments);

    // Test support.
    void setLogging(bool on) { logging_ = on; }
    // The reference follows the live log: later calls may add entries and clearCallLog() empties
    // it. Copy what has to outlast them, since growth can also move the records.
    const std::vector<VxCallRecord>& callLog() const { return log_; }
    void clearCallLog() { log_.clear(); }
    // From here on run() answers this status for the member and skips its body, until
    // clearFailures(). A status of 0 is forced as well: the member then reports success without
    // doing its work. A second call for the same member replaces the first.
    void failMember(VxMember member, int16_t status) { failures_[member] = status; }
    // Lets the bodies run again for all members; the log and the logging switch stay as they are.
    void clearFailures() { failures_.clear(); }
    // The version member 158 reports (1.24 unless a test sets another).
    void setVersion(int16_t major, int16_t minor) { versionMajor_ = major; versionMinor_ = minor; }

    // View hooks the widget sets: repaint, and show or hide the world-view window.
    std::function<void()> repaintHook;
    std::function<void(bool)> worldViewHook;

    // What a person does in the view (pixel coordinates of the widget).
    void viewResized(double widthPx, double heightPx);
    // Zero, a negative number and NaN all fail the test and fall back to 15, which is 1440 twips
    // per inch divided by 96 pixels per inch.
    void setTwipsPerPixel(double twips) { doc_.display.twipsPerPixel = twips > 0 ? twips : 15; }
    // Starts the press that viewMouseUp() judges later, and the band if a window zoom is armed.
    // With point picking on, button 1 reports the drawing position first and the mouse event
    // second.
    void viewMouseDown(int16_t button, int16_t shift, double px, double py);
    // Raises the mouse event, then either drags the band's second corner or looks for the item to
    // hover over, never both.
    void viewMouseMove(int16_t button, int16_t shift, double px, double py);
    // Ends the press. An active band has precedence: releasing button 1 finishes it and returns
    // before any selection is considered.
    void viewMouseUp(int16_t button, int16_t shift, double px, double py);
    // Passes the key to the event first; code 27 then clears the marks and raises the reset event.
    void viewKeyDown(int16_t keyCode);
    void viewWorldViewClosedByUser();
    // Nominal scale: one inch of drawing is 96 pixels.
    double nominalScale() const;

    // ---- view -------------------------------------------------------------
    int16_t zoomOut();                                                     // 4
    int16_t zoomWindow();                                                  // 5
    int16_t redraw();                                                      // 6
    int16_t zoomOneToOne();                                                // 8
    int16_t panToCentre();                                                 // 9
    int16_t zoomIn();                                                      // 12
    // The bounds come in pairs, both x values and then both y values. The window from (0, 1) to
    // (4, 3) is passed as 0, 4, 1, 3; passing corner by corner would compile just as well and mean
    // another window.
    int16_t zoomToWindow(double x1, double x2, double y1, double y2);      // 13
    int16_t panToInsert(const std::string& name);                          // 14
    int16_t zoomExtents();                                                 // 15
    int16_t setInsertTypeShown(int16_t insertType, bool shown);            // 16
    int16_t setClassShown(int16_t graphicClass, bool shown);               // 17
    int16_t showPadNames(bool top, bool bottom);                           // 18
    int16_t setEntityColour(int16_t geom, int32_t pos, bool override, int16_t red, int16_t green, int16_t blue);  // 23
    int16_t setPinColour(const std::string& refdes, const std::string& pin, int16_t red, int16_t green, int16_t blue);  // 24
    int16_t removePinColour(const std::string& refdes, const std::string& pin);  // 25
    int16_t clearPinColours();                                             // 26
    int16_t highlightInserts(const std::string& name, bool highlight, int16_t red, int16_t green, int16_t blue);  // 27
    int16_t clearInsertColours();                                          // 30
    // While the display's drawingOn flag is off, requestRepaint() only notes that a repaint is
    // due, so a batch of edits need not repaint at each step.
    int16_t setDrawing(bool on);                                           // 31
    int16_t viewPanel();                                                   // 45
    int16_t viewTop();                                                     // 47
    int16_t viewBottom();                                                  // 48
    int16_t viewSide(int16_t side);                                        // 49
    int16_t showWorldView(bool shown);                                     // 101
    int16_t getDisplayScale(double& scale);                                // 103
    int16_t showOriginMarker(bool shown);                                  // 107
    int16_t zoomToInsert(const std::string& name);                         // 112
    int16_t setStartOption(bool flag, double value);                       // 118
    int16_t zoomToInserts(const std::string& names, int16_t marginPercent);  // 120
    // Reading and setting use the same order of edges: left, right, top, bottom. Corner order
    // would swap right and top without a compile error, since all four have the same type.
    int16_t getWorldViewPlacement(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom);  // 130
    int16_t setWorldViewPlacement(int32_t left, int32_t right, int32_t top, int32_t bottom);      // 131
    int16_t regenerate();                                                  // 157
    int16_t updateView();                                                  // 165
    int16_t refreshBoxes();                                                // 169
    int16_t toggleXorLine(double x1, double y1, double x2, double y2, double mode);  // 173
    int16_t centreOrMark(double x, double y, double size);                 // 174
    int16_t setMarkedColour(int16_t red, int16_t green, int16_t blue);     // 177
    int16_t setSelectedColour(int16_t red, int16_t green, int16_t blue);   // 178
    int16_t setHighlightColour(int16_t red, int16_t green, int16_t blue);  // 179
    int16_t showPicture(const std::string& path, bool shown);              // 209
    int16_t generatePinLocations();                                        // 214
    int16_t showHiddenEntities(bool flag);                                 // 222
    int16_t viewScaleFigures(float& current, float& extents);              // by name only

    // ---- picking and selection --------------------------------------------
    int16_t beginPickSearch();                                             // 50
    int16_t nextCandidate();                                               // 52
    // While the display's pointPicking flag is on, a click in the view neither selects nor marks;
    // pressing button 1 reports the point instead, if a handler is set.
    int16_t setPointPicking(bool on);                                      // 94
    int16_t endPick();                                                     // 96
    int16_t getSelectionDepth(int16_t& level);                             // 99
    int16_t getSelectionLevel(int16_t level, int16_t& holder, int32_t& pos, double& x, double& y, double& scale,
                              double& rotation, int16_t& mirror, int16_t& insertType);  // 100
    // A click in the view selects or marks only while the display's itemSelection flag is on and
    // pointPicking is off. The hover search in viewMouseMove() does not look at either flag.
    int16_t setItemSelection(bool on);                                     // 111
    // The display's pickFilter goes into every search the view input makes: hovering, marking and
    // selecting.
    int16_t setPickFilter(int16_t filter);                                 // 114
    int16_t listMarked(IntList& numbers);                                  // 132
    int16_t clearSelection();                                              // 180
    int16_t setClassMaskOption(int16_t insertType, int32_t mask);          // 196
    int16_t pickAt(double x, double y);                                    // 226
    int16_t getPickLimit(int32_t& limit);                                  // 227
    // The display's pickLimit is passed on when a selection is made. Hovering and marking ask for
    // a single path and do not use it.
    int16_t setPickLimit(int32_t limit);                                   // 228
    int16_t setAlignmentSearch(bool on);                                   // 235
    int16_t getSelectedItem(std::string& keyword, std::string& value);     // 236

    // ---- layers -----------------------------------------------------------
    int16_t getLayerName(int16_t layer, std::string& name);                // 32
    int16_t getLayerType(int16_t layer, int16_t& layerType);               // 36
    int16_t setLayerColour(int16_t layer, int16_t red, int16_t green, int16_t blue);  // 43
    // shown is a 16-bit number here, not a bool as in setClassShown(). A C++ true converts to 1,
    // whereas True read through VxCallArguments::i16() becomes -1, so code that tests this value
    // has to allow for both.
    int16_t setLayerShown(int16_t layer, int16_t shown);                   // 44
    int16_t listLayersOfType(int16_t layerType, ShortList& layers);        // 125
    int16_t addLayer(const std::string& name, int16_t& layer);             // 142
    int16_t setLayerType(int16_t layer, int16_t layerType);                // 175
    int16_t pairLayers(int16_t top, int16_t bottom);                       // 184
    int16_t deleteLayer(int16_t layer, bool withEntities);                 // 215
    int16_t setLayerOn(int16_t layer, int16_t on);                         // 225
    int16_t setLayerProperty(int16_t layer, int16_t value);                // 229
    int16_t getLayerProperty(int16_t layer, int16_t& value);               // 230

    // ---- document, files and code lists -------------------------------------
    int16_t getPageUnit(int16_t& unit);                                    // 53
    // Position, scale and rotation come back as float, while addFile() takes double. A value can
    // differ slightly after the round trip: 0.1 as a float is 0.10000000149011612, so compare with
    // a tolerance.
    int16_t getFile(int32_t fpos, std::string& name, int16_t& fileNumber, int16_t& mirrored, int16_t& reserved,
                    int16_t& shown, float& x, float& y, float& scale, float& rotation, int16_t& blockType,
                    int16_t& geom);                                        // 88
    int16_t listFiles(IntList& positions);                                 // 89
    int16_t getCodeList(int16_t kind, TextList& list);                     // 90
    int16_t setFileShown(int32_t fpos, bool shown);                        // 119
    int16_t saveFile(const std::string& path);                             // 155
    int16_t getVersion(int16_t& major, int16_t& minor);                    // 158
    int16_t shiftFileContents(int32_t fpos, double dx, double dy);         // 163
    int16_t setFileRotation(int32_t fpos, double angle);                   // 164
    int16_t setFileMirrored(int32_t fpos, bool mirrored);                  // 167
    int16_t addFile(const std::string& name, bool shown, double x, double y, double scale, double rotation,
                    bool mirrored, int16_t fileNumber, int16_t geom, int32_t& fpos);  // 170
    int16_t removeFile(int32_t fpos);                                      // 172
    int16_t renameFile(int32_t fpos, const std::string& name);             // 189
    int16_t endClassDeletion();                                            // 218
    int16_t endInsertDeletion();                                           // 219
    int16_t loadFile(const std::string& path, bool flag);                  // 221
    int16_t endCleanUp(int32_t value);                                     // 231
    int16_t useSettingsFiles(bool flag, int16_t n);                        // 240
    int16_t syncInsert(int32_t fpos, int32_t pos);                         // 246
    // The reference points at the string in the display state, so copy it if the old path is still
    // needed after the path is set anew.
    const std::string& settingsFile() const { return doc_.display.settingsFile; }   // property 1
    void setSettingsFile(const std::string& path);
    const std::string& lineTypeFile() const { return doc_.display.lineTypeFile; }   // property 2
    void setLineTypeFile(const std::string& path);
    const std::string& fontFile() const { return doc_.display.fontFile; }           // property 3
    void setFontFile(const std::string& path);

    // ---- geometries ---------------------------------------------------------
    int16_t listGeometriesOfType(int16_t geometryType, ShortList& geoms);  // 79
    int16_t getGeometryHeader(int16_t geom, std::string& name, int16_t& geometryType, int16_t& kind);  // 80
    int16_t addGeometry(const std::string& name, int16_t fileNumber, int16_t geometryType, int16_t& geom);  // 143
    int16_t getExtents(int16_t geom, double& xmin, double& xmax, double& ymin, double& ymax);  // 176
    // widthRequest goes in and widthIndex comes out; both are 16-bit and stand side by side, so
    // they are easy to swap when the argument list is edited.
    int16_t addAperture(const std::string& name, int16_t shape, double a, double b, double c, double d, int16_t count,
                        double xOffset, double yOffset, double rotation, int16_t widthRequest, int16_t& widthIndex,
                        int16_t& geom);                                    // 182
    // After the name, the out arguments follow the fields of VxAperture in their declared order,
    // from shape to widthIndex. Keep both in step: a, b, c and d share one type, and a mix-up
    // would compile.
    int16_t getAperture(int16_t geom, std::string& name, int16_t& shape, double& a, double& b, double& c, double& d,
                        int16_t& count, double& xOffset, double& yOffset, double& rotation,
                        int16_t& widthIndex);                              // 183
    int16_t getTool(int16_t geom, std::string& name, int16_t& reserved, double& size, int16_t& a, int16_t& b);  // 187
    int16_t deleteGeometry(int16_t geom);                                  // 194
    int16_t copyGeometry(int16_t geom, int16_t& newGeom);                  // 208
    // drillSize arrives as a float, although getTool() hands sizes out as double. A size of 0.1
    // has already become 0.10000000149011612 when the member sees it.
    int16_t addTool(const std::string& name, float drillSize, int16_t a, int16_t b, int16_t& widthIndex,
                    int16_t& geom);                                        // 223
    int16_t findGeometryByName(const std::string& name, int16_t fileNumber, int16_t& geom);  // 224
    int16_t renameGeometry(int16_t geom, const std::string& name);         // 232

    // ---- entities -------------------------------------------------------------
    int16_t listEntities(int16_t geom, IntList& positions);                // 54
    int16_t listEntitiesOfClass(int16_t geom, int16_t graphicClass, IntList& positions);  // 55
    int16_t listInsertsOfType(int16_t geom, int16_t insertType, IntList& positions);      // 56
    int16_t listEntitiesOfKind(int16_t geom, int16_t kind, IntList& positions);           // 57
    int16_t getEntityHeader(int16_t geom, int32_t pos, int16_t& kind, int16_t& graphicClass, int16_t& layer);  // 58
    // Position, scale and rotation are float, narrower than the double that addInsert() and
    // moveInsert() take, so reading an insert and writing it back can shift it slightly.
    int16_t getInsert(int16_t geom, int32_t pos, int16_t& inserted, float& x, float& y, float& scale, float& rotation,
                      int16_t& mirror, int16_t& insertType, std::string& name);  // 59
    int16_t listPolylines(int16_t geom, int32_t pos, IntList& polylines);  // 60
    int16_t getPolyline(int16_t geom, int32_t pos, int32_t polyline, int16_t& widthIndex, bool& closed, bool& filled,
                        bool& reserved, IntList& vertices);                // 61
    // Coordinates and bulge come back as float while addVertex() takes double, so large
    // coordinates lose their last digits: 16777217 comes back as 16777216.
    int16_t getVertex(int16_t geom, int32_t pos, int32_t polyline, int32_t vertex, float& x, float& y,
                      float& bulge);                                       // 62
    int16_t getEntityOfNumber(int32_t number, int16_t& geom, int32_t& pos);  // 133
    int16_t setEntityClass(int16_t geom, int32_t pos, int16_t graphicClass);  // 137
    int16_t moveInsert(int16_t geom, int32_t pos, double x, double y);     // 139
    int16_t rotateInsert(int16_t geom, int32_t pos, double angle);         // 140
    int16_t mirrorInsert(int16_t geom, int32_t pos, int16_t mirrorCode);   // 141
    int16_t addInsert(int16_t target, int16_t inserted, const std::string& name, int16_t insertType, double x,
                      double y, double rotation, int16_t mirrorCode, int16_t layer, int32_t& pos);  // 144
    // Building a figure goes in order, as each step needs the number the one before handed out:
    // this member gives pos, addPolyline() takes it and gives polyline, and addVertex() takes
    // both.
    int16_t addGraphic(int16_t geom, int16_t layer, int32_t& pos);         // 145
    int16_t addPolyline(int16_t geom, int32_t pos, int16_t widthIndex, bool closed, int32_t& polyline);  // 146
    int16_t addVertex(int16_t geom, int32_t pos, int32_t polyline, double x, double y, double bulge);  // 147
    // The line is given end by end, x1, y1, x2, y2, unlike the paired bounds of addRectangle() and
    // zoomToWindow().
    int16_t addLine(int16_t geom, double x1, double y1, double x2, double y2, int16_t layer, int16_t style,
                    int32_t& pos);                                         // 150
    // Both x bounds come before both y bounds: a rectangle from (1, 2) to (5, 8) is passed as 1,
    // 5, 2, 8.
    int16_t addRectangle(int16_t geom, double xa, double xb, double ya, double yb, int16_t layer, int16_t widthIndex,
                         bool filled, int32_t& pos);                       // 152
    int16_t addText(int16_t geom, const std::string& text, double x, double y, double rotation,
                    int16_t justification, double height, double width, int16_t layer, int32_t& pos);  // 154
    int16_t deleteEntity(int16_t geom, int32_t pos);                       // 156
    int16_t setEntityShown(int16_t geom, int32_t pos, bool shown);         // 161
    int16_t renameInsert(int16_t geom, int32_t pos, const std::string& name);  // 181
    int16_t setInsertScale(int16_t geom, int32_t pos, double scale);       // 185
    int16_t findByClassMask(int16_t geom, int16_t depth, int32_t mask, IntList& positions);      // 197
    int16_t findByClassMaskAlso(int16_t geom, int16_t depth, int32_t mask, IntList& positions);  // 198
    int16_t getEntityClassWord(int16_t geom, int32_t pos, int32_t& classWord);  // 200
    int16_t setEntityClassWord(int16_t geom, int32_t pos, int32_t classWord);   // 211
    int16_t listEntitiesOfClassMask(int16_t geom, int32_t mask, IntList& positions);  // 213
    int16_t deleteEntitiesOfClass(int16_t geom, int16_t graphicClass);     // 216
    int16_t deleteInsertsOfType(int16_t geom, int16_t insertType);         // 217
    int16_t repointInsert(int16_t geom, int32_t pos, int16_t newInserted); // 233
    int16_t pointInPolyline(int16_t geom, int32_t pos, int32_t polyline, double xOrigin, double yOrigin, double scale,
                            double rotation, int16_t mirror, double x, double y, int16_t& value);  // 241

    // ---- attributes -------------------------------------------------------------
    int16_t listAttributes(ShortList& keywords);                           // 63
    int16_t getAttributeValue(int16_t keyword, std::string& value);        // 64
    int16_t getKeywordIndex(const std::string& keyword, int16_t& index);   // 65
    int16_t setCurrentGeometry(int16_t geom);                              // 69
    int16_t setCurrentEntity(int16_t geom, int32_t pos);                   // 70
    int16_t setAttribute(int16_t keyword, const std::string& value, int16_t mode);  // 134
    int16_t registerKeyword(const std::string& keyword, int16_t valueType, int16_t flags, int16_t& index);  // 135
    int16_t removeAttribute(int16_t keyword);                              // 136
    // Leaving out board differs from passing 0: the body sees an empty optional in the first case
    // and a board number in the second.
    int16_t setComponentAttribute(const std::string& keyword, const std::string& value, int16_t mode,
                                  const std::string& refdes, std::optional<int16_t> board = std::nullopt);  // 166
    int16_t describeAttribute(int16_t keyword, std::string& text, std::string& keywordText, std::string& value,
                              int16_t& valueType, int16_t& index);         // 242

private:
    template <class F, class... A>
    int16_t run(VxMember member, F&& body, const A&... args);
    int16_t refuse(int number, const std::vector<VxValue>& arguments);
    // Joins the values in the order given, with a comma and a blank between them. 5, true and the
    // text R1 become 5, True, "R1". Quotes keep an empty text apart from a missing value, which
    // shows as a dash.
    std::string argumentText(std::initializer_list<VxValue> values) const;

    // Shared steps of the members.
    VxEntity* insertAt(int32_t pos, int16_t& status);   // -8 none, -5 not an insert
    std::vector<VxAttribute>* currentAttributes(int16_t& status);
    template <class Keep>
    int16_t listOf(int16_t geom, IntList& out, Keep&& keep);
    template <class Doomed>
    int16_t deleteWhere(int16_t geom, Doomed&& doomed);
    int16_t zoomToNamedInserts(const std::vector<std::string>& names, double marginPercent, bool onlyCentre);
    bool placedInsertBox(const std::string& name, bool componentsOnly, VxBox& box) const;
    void collectMasked(const VxGeometry& g, int depth, int32_t mask, std::vector<int>& bestDepth,
                       std::vector<int32_t>& out, std::unordered_set<int32_t, compat::KeyedHash>& seen) const;
    int16_t findMasked(int16_t geom, int16_t depth, int32_t mask, IntList& positions) const;
    // One of the display's colours set by `member`; -2 for a part outside 0 to 255.
    int16_t setDisplayColour(VxMember member, VxColour VxDisplayState::*colour, int16_t red, int16_t green,
                             int16_t blue);
    // With drawing off this sets repaintPending and does not call the hook. Nothing in this step
    // repeats the request later, so code that turns drawing on again has to look at the flag.
    void requestRepaint();
    // The document is told first, so a repaint hook that draws at once already works with the
    // changed geometry.
    void afterGeometryChange(int32_t geometry) { doc_.changed(geometry); requestRepaint(); }
    void raiseProgress(double fraction);
    // Replaces the pick point, list, index and selection together, so they always belong to the
    // same search. Changing one of them alone would leave the index naming a path that is not
    // selected.
    void pickAtPoint(double x, double y);
    void selectByUser(double x, double y, int16_t shift);
    void toggleMarkAt(double x, double y);
    void raiseMouse(const std::function<void(int16_t&, int16_t&, float&, float&)>& handler, int16_t button,
                    int16_t shift, double px, double py);

    VxDocument doc_;
    std::string lastFileError_;
    // Off at the start, because log_ grows by one record for each call through run() and only
    // clearCallLog() empties it.
    bool logging_ = false;
    std::vector<VxCallRecord> log_;
    // Statuses set by failMember(), one per member. The map is normally empty, and run() then goes
    // straight to the body.
    std::map<VxMember, int16_t> failures_;
    int16_t versionMajor_ = 1;
    int16_t versionMinor_ = 24;

    // press of a running left click or drag
    bool pressed_ = false;
    // Button and position are written at each press and keep their values after the release:
    // viewMouseUp() clears pressed_ early but still picks at pressX_ and pressY_ further down.
    int16_t pressButton_ = 0;
    double pressX_ = 0, pressY_ = 0;
};

// Runs the body of a member, or answers the forced status in its place. The body is then not
// entered at all, so out arguments must be given their failure values before run() is called, or
// they keep what the caller had in them.
template <class F, class... A>
int16_t VxControl::run(VxMember member, F&& body, const A&... args) {
    auto forced = failures_.find(member);
    // The body's result is narrowed to 16 bits, so a body may return a plain int literal such as
    // -2, but its statuses must fit that range.
    const int16_t status = forced != failures_.end() ? forced->second : static_cast<int16_t>(body());
    // Logged after the body, so members that a body calls through run() stand before the outer
    // one. The arguments are references turned into text only now: if the body changes a variable
    // passed here, the log shows the new value. Each type must convert to VxValue.
    if (logging_) log_.push_back({member, argumentText({VxValue(args)...}), status});
    return status;
}

// The entities of a geometry the test keeps, by position; -9 when none. The
// test is a template argument: the clean-up runs it over every entity of every
// geometry for each class and insert type.
template <class Keep>
int16_t VxControl::listOf(int16_t geom, IntList& out, Keep&& keep) {
    // Emptied before the geometry is looked up, so that a status of -8 does not leave old
    // positions in the caller's list.
    out.clear();
    const VxGeometry* g = doc_.geometry(geom);
    if (!g) return -8;
    g->eachEntity([&](const VxEntity& e) {
        if (keep(e)) out.push_back(e.position);
    });
    // An empty list has its own status: -9 says that the geometry exists but nothing in it passed
    // the test.
    return out.empty() ? -9 : 0;
}

// Deletes the entities the test picks. Unlike listOf() it answers 0 when nothing matches, so a
// caller cannot tell from the status whether anything was removed.
template <class Doomed>
int16_t VxControl::deleteWhere(int16_t geom, Doomed&& doomed) {
    VxGeometry* g = doc_.geometry(geom);
    if (!g) return -8;
    // Matches are collected first and deleted afterwards, because removing an entity during
    // eachEntity() could upset the walk. This relies on deleteEntity() leaving the other collected
    // pointers valid.
    std::vector<VxEntity*> found;
    g->eachEntity([&](VxEntity& e) {
        if (doomed(e)) found.push_back(&e);
    });
    for (VxEntity* e : found) doc_.deleteEntity(*e, false);
    // One request covers the whole batch, and there is none when nothing was deleted.
    if (!found.empty()) requestRepaint();
    return 0;
}

}  // namespace vxeditor

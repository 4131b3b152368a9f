// VxControl: zoom, pan, display switches, colours and the overlay.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <unordered_map>

#include "vxeditor/VxControl.h"
#include "vxeditor/vxGeometryMath.h"

namespace vxeditor {

namespace {

// These members change the viewport, visibility switches, colours and overlay marks in
// doc_.display or on entities, and request a repaint where the picture is affected. Zooming by
// name first finds where an insert is placed: placedInsertBox walks the nested geometries of the
// shown files and carries a frame down to the match, and the boxes found are merged and fitted
// into the viewport. An empty box means that nothing was found, and the viewport then stays as it
// was. Arguments are checked before any state changes, with -2 for bad values and -8 for unknown
// names, positions or types.
constexpr double kExtentsMargin = 2;  // per cent around the extents when zooming to them

// Splits only at a comma with a space on both sides: "U1 , U2" gives two names, while "U1,U2"
// stays one. Empty parts are dropped, so "U1 , " gives just U1: the search resumes at 5, the end
// of the string, where substr still validly returns an empty part.
std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = names.find(" , ", start);
        std::string part = names.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!part.empty()) out.push_back(part);
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return out;
}

}  // namespace

// Finds the first placement of the named insert in a shown file and returns its box in that file's
// outermost coordinates. It works in two steps: reaches() tells which geometries lead to a match,
// and find() descends only into those while composing frames. A name placed several times yields
// just one box, and box is left untouched when the result is false.
bool VxControl::placedInsertBox(const std::string& name, bool componentsOnly, VxBox& box) const {
    std::vector<int16_t> holders;
    for (int32_t pos : doc_.insertsNamed(name)) {
        const VxEntity* e = doc_.entity(pos);
        if (e && (!componentsOnly || e->insertType == 3)) holders.push_back(e->holder);
    }
    if (holders.empty()) return false;
    std::unordered_map<int16_t, bool> memo;
    // Tells whether geometry g holds a matching insert itself or through the inserts nested in it.
    // The memo keeps a geometry that is placed many times from being walked again for each
    // placement.
    std::function<bool(int16_t, int)> reaches = [&](int16_t g, int depth) -> bool {
        auto it = memo.find(g);
        if (it != memo.end()) return it->second;
        bool r = std::find(holders.begin(), holders.end(), g) != holders.end();
        if (!r && depth < VxDocument::MaxNesting)
            if (const VxGeometry* geo = doc_.geometry(g))
                for (const auto& e : geo->entities)
                    if (e && e->isInsert() && reaches(e->inserted, depth + 1)) {
                        r = true;
                        break;
                    }
        // The answer is stored only after the nested inserts were visited, so the memo can't stop
        // a geometry that contains itself. The depth bound does that, and must stay.
        memo[g] = r;
        return r;
    };
    std::function<bool(const VxGeometry&, const VxFrame&, int)> find = [&](const VxGeometry& g, const VxFrame& frame,
                                                                            int depth) -> bool {
        for (const auto& e : g.entities) {
            if (!e || !e->isInsert()) continue;
            if (e->name == name && (!componentsOnly || e->insertType == 3)) {
                // frame maps the coordinates of g, the geometry that holds the insert, outwards.
                // The insert's own placement must not be composed into it here; that happens only
                // when descending into the inserted geometry, through frame.then(*e).
                box = frame.apply(doc_.insertBox(*e));
                return true;
            }
            if (depth < VxDocument::MaxNesting && reaches(e->inserted, depth + 1))
                if (const VxGeometry* inner = doc_.geometry(e->inserted))
                    if (find(*inner, frame.then(*e), depth + 1)) return true;
        }
        return false;
    };
    for (const auto& f : doc_.files) {
        // Hidden files are skipped, so an insert placed only in such a file counts as not found
        // and its name adds nothing to a zoom.
        if (!f->shown || !reaches(f->geometry, 0)) continue;
        if (const VxGeometry* g = doc_.geometry(f->geometry))
            if (find(*g, VxFrame::ofFile(*f), 0)) return true;
    }
    return false;
}

// Shared by zoomToInsert and panToInsert, which call it from inside their own run(), so it returns
// a plain status and doesn't call run() itself. Only inserts of type 3 count. Names without a
// placement are passed over, and -8 results only if none of them is found. With onlyCentre the
// scale is kept and marginPercent has no effect.
int16_t VxControl::zoomToNamedInserts(const std::vector<std::string>& names, double marginPercent, bool onlyCentre) {
    VxBox all;
    for (const auto& n : names) {
        VxBox b;
        if (placedInsertBox(n, true, b)) all.add(b);
    }
    if (all.empty) return -8;
    auto& vp = doc_.display.viewport;
    if (onlyCentre) {
        vp.centreX = (all.xmin + all.xmax) / 2;
        vp.centreY = (all.ymin + all.ymax) / 2;
    } else {
        vp.fit(all, marginPercent);
    }
    requestRepaint();
    return 0;
}

int16_t VxControl::zoomOut() {
    return run(VxMember::ZoomOut, [&] {
        doc_.display.viewport.zoomBy(0.5);
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::zoomWindow() {
    return run(VxMember::ZoomWindow, [&] {
        // Only arms the mode: the viewport doesn't change yet, so no repaint is requested.
        doc_.display.zoomWindowArmed = true;
        return 0;
    });
}

int16_t VxControl::redraw() {
    return run(VxMember::Redraw, [&] {
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::zoomOneToOne() {
    return run(VxMember::ZoomOneToOne, [&] {
        // Replaces the scale alone; the centre stays where it was.
        doc_.display.viewport.scale = nominalScale();
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::panToCentre() {
    return run(VxMember::PanToCentre, [&] {
        VxBox b = doc_.shownExtents();
        if (!b.empty) {
            doc_.display.viewport.centreX = (b.xmin + b.xmax) / 2;
            doc_.display.viewport.centreY = (b.ymin + b.ymax) / 2;
        }
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::zoomIn() {
    return run(VxMember::ZoomIn, [&] {
        doc_.display.viewport.zoomBy(2);
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::zoomToWindow(double x1, double x2, double y1, double y2) {
    return run(
        VxMember::ZoomToWindow,
        [&]() -> int16_t {
            // The parameters come as both x values, then both y values: (0, 10, 5, 20) spans x
            // from 0 to 10 and y from 5 to 20. A window without width or height is refused,
            // because no finite scale could fit it.
            if (!vxGeometryMath::allFinite({x1, x2, y1, y2}) || x1 == x2 || y1 == y2) return -2;
            VxBox b;
            b.add(x1, y1);
            b.add(x2, y2);
            doc_.display.viewport.fit(b, 0);
            requestRepaint();
            return 0;
        },
        x1, x2, y1, y2);
}

int16_t VxControl::panToInsert(const std::string& name) {
    return run(VxMember::PanToInsert, [&] { return zoomToNamedInserts({name}, 0, true); }, name);
}

int16_t VxControl::zoomExtents() {
    return run(VxMember::ZoomExtents, [&] {
        VxBox b = doc_.shownExtents();
        if (!b.empty) doc_.display.viewport.fit(b, kExtentsMargin);
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::setInsertTypeShown(int16_t insertType, bool shown) {
    return run(
        VxMember::SetInsertTypeShown,
        [&]() -> int16_t {
            // The check must come before the indexing below, since operator[] of a vector does no
            // bounds check of its own. setClassShown follows the same pattern with its own count.
            if (insertType < 0 || insertType >= vxCodeLists::InsertTypeCount) return -8;
            doc_.display.insertTypeShown[static_cast<std::size_t>(insertType)] = shown;
            requestRepaint();
            return 0;
        },
        insertType, shown);
}

int16_t VxControl::setClassShown(int16_t graphicClass, bool shown) {
    return run(
        VxMember::SetClassShown,
        [&]() -> int16_t {
            if (graphicClass < 0 || graphicClass >= vxCodeLists::GraphicClassCount) return -8;
            doc_.display.classShown[static_cast<std::size_t>(graphicClass)] = shown;
            requestRepaint();
            return 0;
        },
        graphicClass, shown);
}

int16_t VxControl::showPadNames(bool top, bool bottom) {
    return run(
        VxMember::ShowPadNames,
        [&] {
            doc_.display.padNamesTop = top;
            doc_.display.padNamesBottom = bottom;
            requestRepaint();
            return 0;
        },
        top, bottom);
}

int16_t VxControl::setEntityColour(int16_t geom, int32_t pos, bool override, int16_t red, int16_t green, int16_t blue) {
    return run(
        VxMember::SetEntityColour,
        [&]() -> int16_t {
            VxEntity* e = doc_.entity(pos);
            if (!e) return -8;
            // The colour matters only when one is being set, so removing an override works with
            // any red, green and blue values.
            if (override && !VxColour::valid(red, green, blue)) return -2;
            if (override) {
                e->colour = VxColour{red, green, blue};
                // Whoever sets an insert's colour must also report it to the document;
                // highlightInserts does the same after its assignment.
                doc_.noteColouredInsert(*e);
            } else {
                e->colour.reset();
            }
            requestRepaint();
            return 0;
        },
        geom, pos, override, red, green, blue);
}

int16_t VxControl::setPinColour(const std::string& refdes, const std::string& pin, int16_t red, int16_t green,
                                int16_t blue) {
    return run(
        VxMember::SetPinColour,
        [&]() -> int16_t {
            if (!VxColour::valid(red, green, blue)) return -2;
            // The pin must belong to the component before a colour is accepted. This gathers the
            // geometries that hold a type 2 insert with the pin's name; the loop below then looks
            // for a type 3 insert named refdes whose inserted geometry places one of them. For U1
            // and pin 3, a pin 3 that occurs only in other components' geometries gives -8.
            std::vector<int16_t> pinHolders;
            for (int32_t p : doc_.insertsNamed(pin))
                if (const VxEntity* e = doc_.entity(p); e && e->insertType == 2) pinHolders.push_back(e->holder);
            bool found = false;
            for (int32_t c : doc_.insertsNamed(refdes)) {
                const VxEntity* comp = doc_.entity(c);
                if (!comp || comp->insertType != 3) continue;
                for (int16_t h : pinHolders)
                    if (doc_.places(comp->inserted, h)) found = true;
                if (found) break;
            }
            if (!found) return -8;
            // The colour is kept under the name pair and not on the pin entity, so components that
            // share a land pattern can have differently coloured pins. A second call for the same
            // pair replaces the colour.
            doc_.display.pinColours[{refdes, pin}] = VxColour{red, green, blue};
            requestRepaint();
            return 0;
        },
        refdes, pin, red, green, blue);
}

int16_t VxControl::removePinColour(const std::string& refdes, const std::string& pin) {
    return run(
        VxMember::RemovePinColour,
        [&]() -> int16_t {
            // erase returns the number of entries removed, so a pair that has no colour gives -8.
            // Both names must match exactly as they were set.
            if (doc_.display.pinColours.erase({refdes, pin}) == 0) return -8;
            requestRepaint();
            return 0;
        },
        refdes, pin);
}

int16_t VxControl::clearPinColours() {
    return run(VxMember::ClearPinColours, [&] {
        doc_.display.pinColours.clear();
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::highlightInserts(const std::string& name, bool highlight, int16_t red, int16_t green, int16_t blue) {
    return run(
        VxMember::HighlightInserts,
        [&]() -> int16_t {
            if (highlight && !VxColour::valid(red, green, blue)) return -2;
            // Pin inserts are left alone: a land pattern's pads are shared by all its
            // components, and a ball "C1" of a BGA is no component C1.
            bool found = false;
            for (int32_t p : doc_.insertsNamed(name)) {
                VxEntity* e = doc_.entity(p);
                if (e->insertType == 2) continue;
                found = true;
                if (highlight) {
                    e->colour = VxColour{red, green, blue};
                    doc_.noteColouredInsert(*e);
                } else {
                    e->colour.reset();
                }
            }
            // A name carried only by pin inserts also ends here, as those were skipped above.
            if (!found) return -8;
            requestRepaint();
            return 0;
        },
        name, highlight, red, green, blue);
}

int16_t VxControl::clearInsertColours() {
    return run(VxMember::ClearInsertColours, [&] {
        doc_.clearInsertColours();
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::setDrawing(bool on) {
    return run(
        VxMember::SetDrawing,
        [&] {
            doc_.display.drawingOn = on;
            // Switching drawing off requests no repaint; switching it on does, so that changes
            // made in the meantime appear.
            if (on) requestRepaint();
            return 0;
        },
        on);
}

int16_t VxControl::viewPanel() {
    return run(VxMember::ViewPanel, [&] {
        VxBox b = doc_.shownExtents(8);
        // If the extents asked for with 8 are empty, all shown extents are used instead. If those
        // are empty too, the viewport stays unchanged and the call still succeeds.
        if (b.empty) b = doc_.shownExtents();
        if (!b.empty) doc_.display.viewport.fit(b, kExtentsMargin);
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::viewTop() {
    return run(VxMember::ViewTop, [&] {
        // bottomView and the viewport's mirrored flag must change together, as they also do in
        // viewBottom and viewSide; setting just one would leave the recorded side and the
        // mirroring in disagreement.
        doc_.display.bottomView = false;
        doc_.display.viewport.mirrored = false;
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::viewBottom() {
    return run(VxMember::ViewBottom, [&] {
        doc_.display.bottomView = true;
        doc_.display.viewport.mirrored = true;
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::viewSide(int16_t side) {
    return run(
        VxMember::ViewSide,
        [&] {
            // Side 1 is the top and 2 the bottom. Any other value changes nothing, yet the status
            // is still 0.
            if (side == 1 || side == 2) {
                doc_.display.bottomView = side == 2;
                doc_.display.viewport.mirrored = side == 2;
                requestRepaint();
            }
            return 0;
        },
        side);
}

int16_t VxControl::showWorldView(bool shown) {
    return run(
        VxMember::ShowWorldView,
        [&] {
            doc_.display.worldViewShown = shown;
            // The hook is optional, hence the test. The state is stored first, so a hook that
            // reads it back sees the new value.
            if (worldViewHook) worldViewHook(shown);
            return 0;
        },
        shown);
}

int16_t VxControl::getDisplayScale(double& scale) {
    scale = doc_.display.viewport.scale;
    return run(VxMember::GetDisplayScale, [&] { return 0; });
}

int16_t VxControl::showOriginMarker(bool shown) {
    return run(
        VxMember::ShowOriginMarker,
        [&] {
            doc_.display.originMarker = shown;
            requestRepaint();
            return 0;
        },
        shown);
}

int16_t VxControl::zoomToInsert(const std::string& name) {
    return run(VxMember::ZoomToInsert, [&] { return zoomToNamedInserts({name}, 25, false); }, name);
}

int16_t VxControl::setStartOption(bool flag, double value) {
    return run(
        VxMember::SetStartOption,
        [&] {
            doc_.display.option118Flag = flag;
            doc_.display.option118Value = value;
            return 0;
        },
        flag, value);
}

int16_t VxControl::zoomToInserts(const std::string& names, int16_t marginPercent) {
    return run(
        VxMember::ZoomToInserts,
        [&]() -> int16_t {
            VxBox all;
            for (const auto& n : splitNames(names)) {
                VxBox b;
                // Unlike zoomToInsert, this accepts inserts of any type, since componentsOnly is
                // false.
                if (placedInsertBox(n, false, b)) all.add(b);
            }
            if (all.empty) return -8;
            // Negative margins count as 0, so -10 fits the boxes without a border.
            doc_.display.viewport.fit(all, std::max<int16_t>(marginPercent, 0));
            requestRepaint();
            return 0;
        },
        names, marginPercent);
}

int16_t VxControl::getWorldViewPlacement(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom) {
    const auto& d = doc_.display;
    left = d.worldLeft;
    right = d.worldRight;
    top = d.worldTop;
    bottom = d.worldBottom;
    return run(VxMember::GetWorldViewPlacement, [&] { return 0; });
}

int16_t VxControl::setWorldViewPlacement(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    return run(
        VxMember::SetWorldViewPlacement,
        [&] {
            auto& d = doc_.display;
            d.worldLeft = left;
            d.worldRight = right;
            d.worldTop = top;
            d.worldBottom = bottom;
            // A visible world view is announced again so that the hook can apply the new
            // placement. A hidden one only has its values stored.
            if (worldViewHook && d.worldViewShown) worldViewHook(true);
            return 0;
        },
        left, right, top, bottom);
}

int16_t VxControl::regenerate() {
    return run(VxMember::Regenerate, [&] {
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::updateView() {
    return run(VxMember::UpdateView, [&] {
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::refreshBoxes() {
    return run(VxMember::RefreshBoxes, [&] {
        return 0;
    });
}

int16_t VxControl::toggleXorLine(double x1, double y1, double x2, double y2, double mode) {
    return run(
        VxMember::ToggleXorLine,
        [&]() -> int16_t {
            if (!vxGeometryMath::allFinite({x1, y1, x2, y2})) return -2;
            auto& lines = doc_.display.xorLines;
            const VxXorLine line{x1, y1, x2, y2};
            // Imitates XOR drawing, where the same line drawn twice disappears: the first call
            // adds the line, and a second call with a line that sameAs considers equal removes it.
            auto it = std::find_if(lines.begin(), lines.end(), [&](const VxXorLine& l) { return l.sameAs(line); });
            if (it != lines.end())
                lines.erase(it);
            else
                lines.push_back(line);
            requestRepaint();
            return 0;
        },
        x1, y1, x2, y2, mode);
}

int16_t VxControl::centreOrMark(double x, double y, double size) {
    return run(
        VxMember::CentreOrMark,
        [&]() -> int16_t {
            if (!vxGeometryMath::allFinite({x, y, size})) return -2;
            auto& d = doc_.display;
            if (size > 0) {
                d.viewport.centreX = x;
                d.viewport.centreY = y;
                // size is the length that should fill the shorter side of the viewport: with 800
                // by 600 pixels and a size of 300 the scale becomes 600 / 300 = 2.
                const double s = std::min(d.viewport.widthPx, d.viewport.heightPx) / size;
                // A viewport without pixels gives 0, and a tiny size can overflow to infinity. In
                // both cases the old scale stays, although the centre has already moved.
                if (std::isfinite(s) && s > 0) d.viewport.scale = s;
            } else {
                auto& marks = d.anchorMarks;
                // With a size of 0 or less, the call toggles a mark at the point. Coordinates are
                // compared exactly, so removing a mark takes the same two values that set it. NaN
                // never equals itself, which is one reason for the finite check above.
                auto it = std::find(marks.begin(), marks.end(), std::make_pair(x, y));
                if (it != marks.end())
                    marks.erase(it);
                else
                    marks.emplace_back(x, y);
            }
            requestRepaint();
            return 0;
        },
        x, y, size);
}

// Common body of the three colour setters below: the member pointer selects the field to write,
// and member is the id passed to run(). No repaint is requested, so a new colour shows with the
// next one.
int16_t VxControl::setDisplayColour(VxMember member, VxColour VxDisplayState::*colour, int16_t red, int16_t green,
                                    int16_t blue) {
    return run(
        member,
        [&]() -> int16_t {
            if (!VxColour::valid(red, green, blue)) return -2;
            doc_.display.*colour = {red, green, blue};
            return 0;
        },
        red, green, blue);
}

int16_t VxControl::setMarkedColour(int16_t red, int16_t green, int16_t blue) {
    return setDisplayColour(VxMember::SetMarkedColour, &VxDisplayState::markedColour, red, green, blue);
}

int16_t VxControl::setSelectedColour(int16_t red, int16_t green, int16_t blue) {
    return setDisplayColour(VxMember::SetSelectedColour, &VxDisplayState::selectedColour, red, green, blue);
}

int16_t VxControl::setHighlightColour(int16_t red, int16_t green, int16_t blue) {
    return setDisplayColour(VxMember::SetHighlightColour, &VxDisplayState::highlightColour, red, green, blue);
}

int16_t VxControl::showPicture(const std::string& path, bool shown) {
    return run(
        VxMember::ShowPicture,
        [&]() -> int16_t {
            auto& d = doc_.display;
            if (!shown) {
                // Hiding ignores path and keeps the stored picturePath.
                d.pictureShown = false;
                requestRepaint();
                return 0;
            }
            std::ifstream in(path, std::ios::binary);
            char c;
            // Reading one byte shows that the file can be read and isn't empty, which opening
            // alone wouldn't. Since the state is written only afterwards, a failure with -4 leaves
            // the earlier picture in place.
            if (path.empty() || !in || !in.get(c)) return -4;
            d.picturePath = path;
            d.pictureShown = true;
            requestRepaint();
            return 0;
        },
        path, shown);
}

int16_t VxControl::generatePinLocations() {
    return run(VxMember::GeneratePinLocations, [&] {
        return 0;
    });
}

int16_t VxControl::showHiddenEntities(bool flag) {
    return run(
        VxMember::ShowHiddenEntities,
        [&] {
            // This works in one direction only: true marks every entity of the geometries that
            // aren't deleted as shown, and the earlier hidden flags aren't remembered. With false
            // nothing is hidden again.
            if (flag) {
                for (const auto& g : doc_.geometries)
                    if (g && !g->deleted)
                        for (const auto& e : g->entities)
                            if (e) e->shown = true;
                requestRepaint();
            }
            return 0;
        },
        flag);
}

int16_t VxControl::viewScaleFigures(float& current, float& extents) {
    const auto& vp = doc_.display.viewport;
    current = static_cast<float>(vp.scale);
    // Uses the same extents and margin as zoomExtents, so a caller can compare the current scale
    // with that of the full view. Both figures are narrowed from double to float and are set
    // before run() is called.
    extents = static_cast<float>(vp.fitScale(doc_.shownExtents(), kExtentsMargin));
    return run(VxMember::ViewScaleFigures, [&] { return 0; });
}

}  // namespace vxeditor

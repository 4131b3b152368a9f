// VxControl: the numbered entry point. Each member reads its arguments in the
// original order, resets its out arguments and calls the typed method.
#include "vxeditor/VxCallArguments.h"
#include "vxeditor/VxControl.h"

namespace vxeditor {

// Shared exit for a number or arguments that call cannot use. No typed method runs. With logging
// on, the attempt is still recorded with its arguments and status, so a refused call leaves a
// trace.
int16_t VxControl::refuse(int number, const std::vector<VxValue>& arguments) {
    if (logging_) {
        std::string text;
        for (const auto& v : arguments) {
            // The separator goes in front of an item only once there is text, so arguments
            // described as 1, 2 and 3 are logged as 1, 2, 3 with no comma at either end.
            if (!text.empty()) text += ", ";
            text += describeValue(v);
        }
        // The number is stored as it was given, also when it comes from the default case and
        // matches no member of the switch. The -2 here must stay equal to the value returned
        // below, or the log would disagree with what the caller sees.
        log_.push_back({static_cast<VxMember>(number), text, -2});
    }
    return -2;
}

// Returns the typed method's own status, or -2 when the call is refused before it gets that far.
// Argument positions count from 0 and must follow the parameter order of the method, since the
// locals are named by position alone. A case with in and out arguments states its count, reads the
// values, binds the results, asks ok() and only then calls.
int16_t VxControl::call(int number, std::vector<VxValue>& arguments) {
    // Declared outside the switch, so whatever it holds outlives the method call in any case, and
    // results written through out() references still have a live reader behind them.
    VxCallArguments a(arguments);
    // Every case returns, so control never runs on into the next one and the order of the cases
    // has no effect. The braces give each case its own scope; without them a later label would
    // jump past initialised locals and the repeated names would clash, neither of which compiles.
    switch (number) {
        // Members without arguments are called at once. The vector is not inspected for them, so
        // surplus arguments are ignored and not refused.
        case 4: {
            return zoomOut();
        }
        case 5: {
            return zoomWindow();
        }
        case 6: {
            return redraw();
        }
        case 8: {
            return zoomOneToOne();
        }
        case 9: {
            return panToCentre();
        }
        case 12: {
            return zoomIn();
        }
        case 13: {
            // The count is stated before any position is read, and 4 covers positions 0 to 3. It
            // has to grow with the highest required position: a fifth required value at position 4
            // would need 5.
            a.need(4);
            // The values go into locals first because C++ does not fix the order in which function
            // arguments are evaluated. Read inside the call itself, they would also be converted
            // after the ok() test instead of before it.
            const auto a0 = a.dbl(0);
            const auto a1 = a.dbl(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            // One question covers all the reads above, so none of the locals is used until it has
            // been answered.
            if (!a.ok()) return refuse(number, arguments);
            return zoomToWindow(a0, a1, a2, a3);
        }
        case 14: {
            a.need(1);
            const auto a0 = a.txt(0);
            if (!a.ok()) return refuse(number, arguments);
            return panToInsert(a0);
        }
        case 15: {
            return zoomExtents();
        }
        case 16: {
            a.need(2);
            // Number first, switch second. Case 17 has the same shape, so the compiler would not
            // notice if the two methods were exchanged.
            const auto a0 = a.i16(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return setInsertTypeShown(a0, a1);
        }
        case 17: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return setClassShown(a0, a1);
        }
        case 18: {
            a.need(2);
            const auto a0 = a.bln(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return showPadNames(a0, a1);
        }
        case 23: {
            a.need(6);
            const auto a0 = a.i16(0);
            // Read with 32 bits, the width setCurrentEntity uses for an entity position. An
            // int16_t ends at 32767, so a position such as 40000 would not fit the 16-bit reads
            // around it.
            const auto a1 = a.i32(1);
            const auto a2 = a.bln(2);
            const auto a3 = a.i16(3);
            const auto a4 = a.i16(4);
            const auto a5 = a.i16(5);
            if (!a.ok()) return refuse(number, arguments);
            return setEntityColour(a0, a1, a2, a3, a4, a5);
        }
        case 24: {
            // Two texts come first and three 16-bit numbers after them. Case 25 takes the same two
            // leading texts alone, so a change to how they are read here probably concerns both
            // cases.
            a.need(5);
            const auto a0 = a.txt(0);
            const auto a1 = a.txt(1);
            const auto a2 = a.i16(2);
            const auto a3 = a.i16(3);
            const auto a4 = a.i16(4);
            if (!a.ok()) return refuse(number, arguments);
            return setPinColour(a0, a1, a2, a3, a4);
        }
        case 25: {
            a.need(2);
            const auto a0 = a.txt(0);
            const auto a1 = a.txt(1);
            if (!a.ok()) return refuse(number, arguments);
            return removePinColour(a0, a1);
        }
        case 26: {
            return clearPinColours();
        }
        case 27: {
            a.need(5);
            const auto a0 = a.txt(0);
            const auto a1 = a.bln(1);
            const auto a2 = a.i16(2);
            const auto a3 = a.i16(3);
            const auto a4 = a.i16(4);
            if (!a.ok()) return refuse(number, arguments);
            return highlightInserts(a0, a1, a2, a3, a4);
        }
        case 30: {
            return clearInsertColours();
        }
        case 31: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return setDrawing(a0);
        }
        case 32: {
            a.need(2);
            const auto a0 = a.i16(0);
            // The reference must be kept: with plain auto the method would fill a local copy and
            // the caller would get nothing back.
            auto& a1 = a.out<std::string>(1);
            if (!a.ok()) return refuse(number, arguments);
            return getLayerName(a0, a1);
        }
        case 36: {
            a.need(2);
            const auto a0 = a.i16(0);
            // The type given to out() has to be the type of the method's reference parameter. A
            // non-const int16_t reference cannot bind to an int32_t or a float, so a mismatch
            // stops the build.
            auto& a1 = a.out<int16_t>(1);
            if (!a.ok()) return refuse(number, arguments);
            return getLayerType(a0, a1);
        }
        case 43: {
            a.need(4);
            // All four values have the same type, so exchanging two of them would compile without
            // complaint. Position is the only thing that ties a value to its parameter.
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i16(2);
            const auto a3 = a.i16(3);
            if (!a.ok()) return refuse(number, arguments);
            return setLayerColour(a0, a1, a2, a3);
        }
        case 44: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return setLayerShown(a0, a1);
        }
        case 45: {
            return viewPanel();
        }
        case 47: {
            return viewTop();
        }
        case 48: {
            return viewBottom();
        }
        case 49: {
            a.need(1);
            const auto a0 = a.i16(0);
            if (!a.ok()) return refuse(number, arguments);
            return viewSide(a0);
        }
        case 50: {
            return beginPickSearch();
        }
        case 52: {
            return nextCandidate();
        }
        case 53: {
            a.need(1);
            auto& a0 = a.out<int16_t>(0);
            return getPageUnit(a0);
        }
        case 54: {
            a.need(2);
            const auto a0 = a.i16(0);
            // The whole list comes back through a single out argument, so the count stays at 2
            // however many entries the list holds.
            auto& a1 = a.out<std::vector<int32_t>>(1);
            if (!a.ok()) return refuse(number, arguments);
            return listEntities(a0, a1);
        }
        case 55: {
            // Cases 55, 56 and 57 read and return exactly the same types and differ only in the
            // method called. A copied case with the old method name would build and answer with
            // the wrong list.
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            auto& a2 = a.out<std::vector<int32_t>>(2);
            if (!a.ok()) return refuse(number, arguments);
            return listEntitiesOfClass(a0, a1, a2);
        }
        case 56: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            auto& a2 = a.out<std::vector<int32_t>>(2);
            if (!a.ok()) return refuse(number, arguments);
            return listInsertsOfType(a0, a1, a2);
        }
        case 57: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            auto& a2 = a.out<std::vector<int32_t>>(2);
            if (!a.ok()) return refuse(number, arguments);
            return listEntitiesOfKind(a0, a1, a2);
        }
        case 58: {
            // In and out arguments share one vector and one numbering. Positions 0 and 1 go in and
            // 2 to 4 come back, so the count is 5 and not 2.
            a.need(5);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            auto& a2 = a.out<int16_t>(2);
            auto& a3 = a.out<int16_t>(3);
            auto& a4 = a.out<int16_t>(4);
            if (!a.ok()) return refuse(number, arguments);
            return getEntityHeader(a0, a1, a2, a3, a4);
        }
        case 59: {
            // Two values go in and eight come back, at positions 2 to 9. The results at 3 to 6 are
            // float, not the double that getExtents and getAperture fill, so their types cannot be
            // copied from those cases.
            a.need(10);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            auto& a2 = a.out<int16_t>(2);
            auto& a3 = a.out<float>(3);
            auto& a4 = a.out<float>(4);
            auto& a5 = a.out<float>(5);
            auto& a6 = a.out<float>(6);
            auto& a7 = a.out<int16_t>(7);
            auto& a8 = a.out<int16_t>(8);
            auto& a9 = a.out<std::string>(9);
            if (!a.ok()) return refuse(number, arguments);
            return getInsert(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
        }
        case 60: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            auto& a2 = a.out<std::vector<int32_t>>(2);
            if (!a.ok()) return refuse(number, arguments);
            return listPolylines(a0, a1, a2);
        }
        case 61: {
            // The 16-bit number is followed by two 32-bit ones, so the results begin at position
            // 3. Case 62 takes one more 32-bit number, which moves its results to position 4.
            a.need(8);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i32(2);
            auto& a3 = a.out<int16_t>(3);
            // Positions 4 to 6 are the only bool results in the switch; other yes or no values
            // appear as in arguments.
            auto& a4 = a.out<bool>(4);
            auto& a5 = a.out<bool>(5);
            auto& a6 = a.out<bool>(6);
            auto& a7 = a.out<std::vector<int32_t>>(7);
            if (!a.ok()) return refuse(number, arguments);
            return getPolyline(a0, a1, a2, a3, a4, a5, a6, a7);
        }
        case 62: {
            a.need(7);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i32(2);
            const auto a3 = a.i32(3);
            auto& a4 = a.out<float>(4);
            auto& a5 = a.out<float>(5);
            auto& a6 = a.out<float>(6);
            if (!a.ok()) return refuse(number, arguments);
            return getVertex(a0, a1, a2, a3, a4, a5, a6);
        }
        case 63: {
            a.need(1);
            // listAttributes empties the list before it looks at the current object. An empty list
            // therefore comes with a status that gives the reason: -3 for no current object, -9
            // for an object without attributes.
            auto& a0 = a.out<std::vector<int16_t>>(0);
            return listAttributes(a0);
        }
        case 64: {
            a.need(2);
            // The keyword is given by number here. A caller that has only the name gets the number
            // from case 65 first. The value is cleared before the lookup, so after -3 or -8 it is
            // empty and not left over from an earlier call.
            const auto a0 = a.i16(0);
            auto& a1 = a.out<std::string>(1);
            if (!a.ok()) return refuse(number, arguments);
            return getAttributeValue(a0, a1);
        }
        case 65: {
            a.need(2);
            const auto a0 = a.txt(0);
            // Comes back as 0 together with status -8 when the name is not registered, so a caller
            // should not pass it on to the attribute cases without looking at the status.
            auto& a1 = a.out<int16_t>(1);
            if (!a.ok()) return refuse(number, arguments);
            return getKeywordIndex(a0, a1);
        }
        case 69: {
            a.need(1);
            // On success the attribute members in cases 63, 64, 134, 136 and 242 work on this
            // geometry, and a previously current entity is dropped. A number the document does not
            // know gives -8 and changes nothing.
            const auto a0 = a.i16(0);
            if (!a.ok()) return refuse(number, arguments);
            return setCurrentGeometry(a0);
        }
        case 70: {
            a.need(2);
            const auto a0 = a.i16(0);
            // The position is what selects the entity. On success the attribute cases work on it
            // in place of any current geometry, so cases 69 and 70 replace each other's choice.
            const auto a1 = a.i32(1);
            if (!a.ok()) return refuse(number, arguments);
            return setCurrentEntity(a0, a1);
        }
        case 79: {
            a.need(2);
            const auto a0 = a.i16(0);
            // Geometry numbers are 16-bit, as setCurrentGeometry takes them, so this list holds
            // int16_t where the entity lists hold int32_t.
            auto& a1 = a.out<std::vector<int16_t>>(1);
            if (!a.ok()) return refuse(number, arguments);
            return listGeometriesOfType(a0, a1);
        }
        case 80: {
            a.need(4);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<std::string>(1);
            auto& a2 = a.out<int16_t>(2);
            auto& a3 = a.out<int16_t>(3);
            if (!a.ok()) return refuse(number, arguments);
            return getGeometryHeader(a0, a1, a2, a3);
        }
        case 88: {
            // One number goes in and eleven results come back, at positions 1 to 11. The four
            // float results at 6 to 9 split the int16_t ones into two runs, 2 to 5 and 10 to 11.
            a.need(12);
            const auto a0 = a.i32(0);
            auto& a1 = a.out<std::string>(1);
            auto& a2 = a.out<int16_t>(2);
            auto& a3 = a.out<int16_t>(3);
            auto& a4 = a.out<int16_t>(4);
            auto& a5 = a.out<int16_t>(5);
            auto& a6 = a.out<float>(6);
            auto& a7 = a.out<float>(7);
            auto& a8 = a.out<float>(8);
            auto& a9 = a.out<float>(9);
            auto& a10 = a.out<int16_t>(10);
            auto& a11 = a.out<int16_t>(11);
            if (!a.ok()) return refuse(number, arguments);
            return getFile(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
        }
        case 89: {
            a.need(1);
            auto& a0 = a.out<std::vector<int32_t>>(0);
            return listFiles(a0);
        }
        case 90: {
            a.need(2);
            const auto a0 = a.i16(0);
            // The only result that is a list of texts. It still takes one position, so the count
            // is 2.
            auto& a1 = a.out<std::vector<std::string>>(1);
            if (!a.ok()) return refuse(number, arguments);
            return getCodeList(a0, a1);
        }
        case 94: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return setPointPicking(a0);
        }
        case 96: {
            return endPick();
        }
        case 99: {
            a.need(1);
            auto& a0 = a.out<int16_t>(0);
            return getSelectionDepth(a0);
        }
        case 100: {
            // One number goes in and eight results come back. Position 2 is the single 32-bit
            // integer, between a 16-bit one and four doubles, so the types cannot be shifted by a
            // place without breaking the call.
            a.need(9);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<int16_t>(1);
            auto& a2 = a.out<int32_t>(2);
            auto& a3 = a.out<double>(3);
            auto& a4 = a.out<double>(4);
            auto& a5 = a.out<double>(5);
            auto& a6 = a.out<double>(6);
            auto& a7 = a.out<int16_t>(7);
            auto& a8 = a.out<int16_t>(8);
            if (!a.ok()) return refuse(number, arguments);
            return getSelectionLevel(a0, a1, a2, a3, a4, a5, a6, a7, a8);
        }
        case 101: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return showWorldView(a0);
        }
        case 103: {
            a.need(1);
            auto& a0 = a.out<double>(0);
            return getDisplayScale(a0);
        }
        case 107: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return showOriginMarker(a0);
        }
        case 111: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return setItemSelection(a0);
        }
        case 112: {
            a.need(1);
            const auto a0 = a.txt(0);
            if (!a.ok()) return refuse(number, arguments);
            return zoomToInsert(a0);
        }
        case 114: {
            a.need(1);
            const auto a0 = a.i16(0);
            if (!a.ok()) return refuse(number, arguments);
            return setPickFilter(a0);
        }
        case 118: {
            a.need(2);
            // The switch comes first here and the number second, the reverse of cases 16 and 17.
            const auto a0 = a.bln(0);
            const auto a1 = a.dbl(1);
            if (!a.ok()) return refuse(number, arguments);
            return setStartOption(a0, a1);
        }
        case 119: {
            a.need(2);
            // The 32-bit number comes before the switch, and case 167 has the same shape. Only the
            // method name separates the two.
            const auto a0 = a.i32(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return setFileShown(a0, a1);
        }
        case 120: {
            a.need(2);
            const auto a0 = a.txt(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return zoomToInserts(a0, a1);
        }
        case 125: {
            a.need(2);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<std::vector<int16_t>>(1);
            if (!a.ok()) return refuse(number, arguments);
            return listLayersOfType(a0, a1);
        }
        case 130: {
            // Four 32-bit results come back in the places where case 131 reads four 32-bit values.
            // A change in the width or number of one of the two cases calls for the same change in
            // the other.
            a.need(4);
            auto& a0 = a.out<int32_t>(0);
            auto& a1 = a.out<int32_t>(1);
            auto& a2 = a.out<int32_t>(2);
            auto& a3 = a.out<int32_t>(3);
            return getWorldViewPlacement(a0, a1, a2, a3);
        }
        case 131: {
            a.need(4);
            const auto a0 = a.i32(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i32(2);
            const auto a3 = a.i32(3);
            if (!a.ok()) return refuse(number, arguments);
            return setWorldViewPlacement(a0, a1, a2, a3);
        }
        case 132: {
            a.need(1);
            auto& a0 = a.out<std::vector<int32_t>>(0);
            return listMarked(a0);
        }
        case 133: {
            a.need(3);
            // A single 32-bit number goes in. The results are a 16-bit and a 32-bit number, the
            // same pair of widths that case 70 reads.
            const auto a0 = a.i32(0);
            auto& a1 = a.out<int16_t>(1);
            auto& a2 = a.out<int32_t>(2);
            if (!a.ok()) return refuse(number, arguments);
            return getEntityOfNumber(a0, a1, a2);
        }
        case 134: {
            a.need(3);
            // The keyword must already have a number in the registry, or setAttribute gives -8;
            // case 135 supplies one. With no current object the answer is -3. A text longer than
            // MaxText gives -2, the same status refuse returns, so the status alone does not tell
            // these two apart.
            const auto a0 = a.i16(0);
            const auto a1 = a.txt(1);
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return setAttribute(a0, a1, a2);
        }
        case 135: {
            a.need(4);
            const auto a0 = a.txt(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i16(2);
            // The number to use from here on in the attribute cases. If it comes back as 12, case
            // 134 with 12 sets this keyword on the current object. An empty or overlong name gives
            // -2 and a failed registration -1, and in both the result is 0.
            auto& a3 = a.out<int16_t>(3);
            if (!a.ok()) return refuse(number, arguments);
            return registerKeyword(a0, a1, a2, a3);
        }
        case 136: {
            a.need(1);
            // Takes the keyword's number, not its name. An object that does not carry the keyword
            // gives -8, so removing the same attribute twice succeeds only the first time.
            const auto a0 = a.i16(0);
            if (!a.ok()) return refuse(number, arguments);
            return removeAttribute(a0);
        }
        case 137: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return setEntityClass(a0, a1, a2);
        }
        case 139: {
            // The object is named by a 16-bit and a 32-bit number, as in case 70, and the two
            // doubles follow. Cases 140, 141 and 185 open with the same pair.
            a.need(4);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            if (!a.ok()) return refuse(number, arguments);
            return moveInsert(a0, a1, a2, a3);
        }
        case 140: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.dbl(2);
            if (!a.ok()) return refuse(number, arguments);
            return rotateInsert(a0, a1, a2);
        }
        case 141: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            // A 16-bit number, where the rotation in case 140 has a double at the same position.
            // The two cases look alike, but this line cannot be copied from one to the other.
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return mirrorInsert(a0, a1, a2);
        }
        case 142: {
            a.need(2);
            const auto a0 = a.txt(0);
            // The text goes in at position 0 and a 16-bit number comes back at position 1. In case
            // 143 two more numbers go in after the text, so the same kind of result moves to
            // position 3.
            auto& a1 = a.out<int16_t>(1);
            if (!a.ok()) return refuse(number, arguments);
            return addLayer(a0, a1);
        }
        case 143: {
            a.need(4);
            const auto a0 = a.txt(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i16(2);
            auto& a3 = a.out<int16_t>(3);
            if (!a.ok()) return refuse(number, arguments);
            return addGeometry(a0, a1, a2, a3);
        }
        case 144: {
            // Nine values go in and one comes back at position 9. The text stands third, between
            // 16-bit numbers, and the three doubles at 4 to 6 are followed by two more 16-bit
            // numbers.
            a.need(10);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.txt(2);
            const auto a3 = a.i16(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.dbl(5);
            const auto a6 = a.dbl(6);
            const auto a7 = a.i16(7);
            const auto a8 = a.i16(8);
            auto& a9 = a.out<int32_t>(9);
            if (!a.ok()) return refuse(number, arguments);
            return addInsert(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
        }
        case 145: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            // A 32-bit result, the width that cases 146 and 147 read at position 1. A narrower
            // type here could not carry every number those cases accept.
            auto& a2 = a.out<int32_t>(2);
            if (!a.ok()) return refuse(number, arguments);
            return addGraphic(a0, a1, a2);
        }
        case 146: {
            a.need(5);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i16(2);
            const auto a3 = a.bln(3);
            // Four values go in before this result, among them a switch at position 3. The result
            // is 32-bit, the width case 147 reads at position 2.
            auto& a4 = a.out<int32_t>(4);
            if (!a.ok()) return refuse(number, arguments);
            return addPolyline(a0, a1, a2, a3, a4);
        }
        case 147: {
            // Three numbers come first and three doubles last, and there is no result to bind. The
            // status is all that the caller gets back.
            a.need(6);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i32(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.dbl(5);
            if (!a.ok()) return refuse(number, arguments);
            return addVertex(a0, a1, a2, a3, a4, a5);
        }
        case 150: {
            // Seven values go in and the result is at position 7. Case 152 reads the same seven
            // types and then a switch, so its result stands one place later, at 8.
            a.need(8);
            const auto a0 = a.i16(0);
            const auto a1 = a.dbl(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.i16(5);
            const auto a6 = a.i16(6);
            auto& a7 = a.out<int32_t>(7);
            if (!a.ok()) return refuse(number, arguments);
            return addLine(a0, a1, a2, a3, a4, a5, a6, a7);
        }
        case 152: {
            a.need(9);
            const auto a0 = a.i16(0);
            const auto a1 = a.dbl(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.i16(5);
            const auto a6 = a.i16(6);
            const auto a7 = a.bln(7);
            auto& a8 = a.out<int32_t>(8);
            if (!a.ok()) return refuse(number, arguments);
            return addRectangle(a0, a1, a2, a3, a4, a5, a6, a7, a8);
        }
        case 154: {
            // The doubles come in two groups, 2 to 4 and 6 to 7, with a 16-bit number between them
            // at position 5. A number read with the wrong function there would still convert
            // silently in the call, so the build does not protect this order.
            a.need(10);
            const auto a0 = a.i16(0);
            const auto a1 = a.txt(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.i16(5);
            const auto a6 = a.dbl(6);
            const auto a7 = a.dbl(7);
            const auto a8 = a.i16(8);
            auto& a9 = a.out<int32_t>(9);
            if (!a.ok()) return refuse(number, arguments);
            return addText(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
        }
        case 155: {
            a.need(1);
            const auto a0 = a.txt(0);
            if (!a.ok()) return refuse(number, arguments);
            return saveFile(a0);
        }
        case 156: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            if (!a.ok()) return refuse(number, arguments);
            return deleteEntity(a0, a1);
        }
        case 157: {
            return regenerate();
        }
        case 158: {
            // Nothing goes in: both positions are there only to receive a result, and they still
            // count towards need().
            a.need(2);
            auto& a0 = a.out<int16_t>(0);
            auto& a1 = a.out<int16_t>(1);
            return getVersion(a0, a1);
        }
        case 161: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.bln(2);
            if (!a.ok()) return refuse(number, arguments);
            return setEntityShown(a0, a1, a2);
        }
        case 163: {
            // The leading number is 32-bit and stands alone, unlike the entity cases, which open
            // with a 16-bit and a 32-bit number. Cases 119, 164, 167, 172 and 189 open in the same
            // way.
            a.need(3);
            const auto a0 = a.i32(0);
            const auto a1 = a.dbl(1);
            const auto a2 = a.dbl(2);
            if (!a.ok()) return refuse(number, arguments);
            return shiftFileContents(a0, a1, a2);
        }
        case 164: {
            a.need(2);
            const auto a0 = a.i32(0);
            const auto a1 = a.dbl(1);
            if (!a.ok()) return refuse(number, arguments);
            return setFileRotation(a0, a1);
        }
        case 165: {
            return updateView();
        }
        case 167: {
            a.need(2);
            const auto a0 = a.i32(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return setFileMirrored(a0, a1);
        }
        case 169: {
            return refreshBoxes();
        }
        case 170: {
            // Nine values go in and one 32-bit number comes back at position 9. Switches stand at
            // 1 and 6 with four doubles between them.
            a.need(10);
            const auto a0 = a.txt(0);
            const auto a1 = a.bln(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.dbl(5);
            const auto a6 = a.bln(6);
            const auto a7 = a.i16(7);
            const auto a8 = a.i16(8);
            auto& a9 = a.out<int32_t>(9);
            if (!a.ok()) return refuse(number, arguments);
            return addFile(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
        }
        case 172: {
            a.need(1);
            const auto a0 = a.i32(0);
            if (!a.ok()) return refuse(number, arguments);
            return removeFile(a0);
        }
        case 173: {
            // Five doubles go in and share one type, so their order is held by position alone. An
            // exchange of two would build and give a different line.
            a.need(5);
            const auto a0 = a.dbl(0);
            const auto a1 = a.dbl(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            if (!a.ok()) return refuse(number, arguments);
            return toggleXorLine(a0, a1, a2, a3, a4);
        }
        case 174: {
            a.need(3);
            const auto a0 = a.dbl(0);
            const auto a1 = a.dbl(1);
            const auto a2 = a.dbl(2);
            if (!a.ok()) return refuse(number, arguments);
            return centreOrMark(a0, a1, a2);
        }
        case 175: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return setLayerType(a0, a1);
        }
        case 176: {
            // The four results are double, so the variables behind getInsert's float results would
            // not bind here. One 16-bit number goes in ahead of them.
            a.need(5);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<double>(1);
            auto& a2 = a.out<double>(2);
            auto& a3 = a.out<double>(3);
            auto& a4 = a.out<double>(4);
            if (!a.ok()) return refuse(number, arguments);
            return getExtents(a0, a1, a2, a3, a4);
        }
        case 177: {
            // Cases 177, 178 and 179 take the same three 16-bit numbers and differ only in which
            // colour method they reach. A copied case needs its method name changed, as nothing
            // else would reveal the slip.
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return setMarkedColour(a0, a1, a2);
        }
        case 178: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return setSelectedColour(a0, a1, a2);
        }
        case 179: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return setHighlightColour(a0, a1, a2);
        }
        case 180: {
            return clearSelection();
        }
        case 181: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            // The new text comes last, after the pair of numbers that names the object. In case
            // 189 a single 32-bit number does the naming, so the text is at position 1.
            const auto a2 = a.txt(2);
            if (!a.ok()) return refuse(number, arguments);
            return renameInsert(a0, a1, a2);
        }
        case 182: {
            // The longest argument list in the switch: eleven values go in and two 16-bit results
            // come back at positions 11 and 12. Doubles fill 2 to 5 and 7 to 9, with a 16-bit
            // number between the groups.
            a.need(13);
            const auto a0 = a.txt(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.dbl(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.dbl(5);
            const auto a6 = a.i16(6);
            const auto a7 = a.dbl(7);
            const auto a8 = a.dbl(8);
            const auto a9 = a.dbl(9);
            const auto a10 = a.i16(10);
            auto& a11 = a.out<int16_t>(11);
            auto& a12 = a.out<int16_t>(12);
            if (!a.ok()) return refuse(number, arguments);
            return addAperture(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12);
        }
        case 183: {
            // One number goes in and eleven results come back. From the text onwards the types run
            // as in the in arguments of case 182, but each stands one place later, because
            // position 0 is taken by the number: the text is at 1 here and at 0 there.
            a.need(12);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<std::string>(1);
            auto& a2 = a.out<int16_t>(2);
            auto& a3 = a.out<double>(3);
            auto& a4 = a.out<double>(4);
            auto& a5 = a.out<double>(5);
            auto& a6 = a.out<double>(6);
            auto& a7 = a.out<int16_t>(7);
            auto& a8 = a.out<double>(8);
            auto& a9 = a.out<double>(9);
            auto& a10 = a.out<double>(10);
            auto& a11 = a.out<int16_t>(11);
            if (!a.ok()) return refuse(number, arguments);
            return getAperture(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
        }
        case 184: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return pairLayers(a0, a1);
        }
        case 185: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.dbl(2);
            if (!a.ok()) return refuse(number, arguments);
            return setInsertScale(a0, a1, a2);
        }
        case 187: {
            a.need(6);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<std::string>(1);
            auto& a2 = a.out<int16_t>(2);
            // This result is double, although case 223 reads the number in its own argument list
            // as a single. The two cases do not share a type for it.
            auto& a3 = a.out<double>(3);
            auto& a4 = a.out<int16_t>(4);
            auto& a5 = a.out<int16_t>(5);
            if (!a.ok()) return refuse(number, arguments);
            return getTool(a0, a1, a2, a3, a4, a5);
        }
        case 189: {
            a.need(2);
            const auto a0 = a.i32(0);
            const auto a1 = a.txt(1);
            if (!a.ok()) return refuse(number, arguments);
            return renameFile(a0, a1);
        }
        case 194: {
            a.need(1);
            const auto a0 = a.i16(0);
            if (!a.ok()) return refuse(number, arguments);
            return deleteGeometry(a0);
        }
        case 196: {
            a.need(2);
            const auto a0 = a.i16(0);
            // A 32-bit value follows the 16-bit number. Cases 197 and 213 also read 32 bits for
            // theirs, at positions 2 and 1.
            const auto a1 = a.i32(1);
            if (!a.ok()) return refuse(number, arguments);
            return setClassMaskOption(a0, a1);
        }
        case 197: {
            // Cases 197 and 198 have identical arguments and separate methods. A change to the
            // argument list of one does not reach the other by itself.
            a.need(4);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i32(2);
            auto& a3 = a.out<std::vector<int32_t>>(3);
            if (!a.ok()) return refuse(number, arguments);
            return findByClassMask(a0, a1, a2, a3);
        }
        case 198: {
            a.need(4);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            const auto a2 = a.i32(2);
            auto& a3 = a.out<std::vector<int32_t>>(3);
            if (!a.ok()) return refuse(number, arguments);
            return findByClassMaskAlso(a0, a1, a2, a3);
        }
        case 200: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            // The 32-bit result stands at position 2, where case 211 reads a 32-bit value. The
            // class word can so be fetched, altered and put back with the same first two
            // arguments.
            auto& a2 = a.out<int32_t>(2);
            if (!a.ok()) return refuse(number, arguments);
            return getEntityClassWord(a0, a1, a2);
        }
        case 208: {
            a.need(2);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<int16_t>(1);
            if (!a.ok()) return refuse(number, arguments);
            return copyGeometry(a0, a1);
        }
        case 209: {
            a.need(2);
            const auto a0 = a.txt(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return showPicture(a0, a1);
        }
        case 211: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i32(2);
            if (!a.ok()) return refuse(number, arguments);
            return setEntityClassWord(a0, a1, a2);
        }
        case 213: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            // The list holds 32-bit numbers like the other entity lists. The value at position 1
            // is read as i32, where case 55 reads i16 at that place.
            auto& a2 = a.out<std::vector<int32_t>>(2);
            if (!a.ok()) return refuse(number, arguments);
            return listEntitiesOfClassMask(a0, a1, a2);
        }
        case 214: {
            return generatePinLocations();
        }
        case 215: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.bln(1);
            if (!a.ok()) return refuse(number, arguments);
            return deleteLayer(a0, a1);
        }
        case 216: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return deleteEntitiesOfClass(a0, a1);
        }
        case 217: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return deleteInsertsOfType(a0, a1);
        }
        case 218: {
            return endClassDeletion();
        }
        case 219: {
            return endInsertDeletion();
        }
        case 222: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return showHiddenEntities(a0);
        }
        case 223: {
            a.need(6);
            const auto a0 = a.txt(0);
            // The only single-precision read in the switch. The other fractional in arguments go
            // through dbl().
            const auto a1 = a.sgl(1);
            const auto a2 = a.i16(2);
            const auto a3 = a.i16(3);
            auto& a4 = a.out<int16_t>(4);
            auto& a5 = a.out<int16_t>(5);
            if (!a.ok()) return refuse(number, arguments);
            return addTool(a0, a1, a2, a3, a4, a5);
        }
        case 224: {
            a.need(3);
            const auto a0 = a.txt(0);
            const auto a1 = a.i16(1);
            // The result comes after a text and a 16-bit number, so the count is 3. It is 16-bit,
            // the width in which setCurrentGeometry takes a geometry.
            auto& a2 = a.out<int16_t>(2);
            if (!a.ok()) return refuse(number, arguments);
            return findGeometryByName(a0, a1, a2);
        }
        case 225: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return setLayerOn(a0, a1);
        }
        case 226: {
            a.need(2);
            const auto a0 = a.dbl(0);
            const auto a1 = a.dbl(1);
            if (!a.ok()) return refuse(number, arguments);
            return pickAt(a0, a1);
        }
        case 227: {
            a.need(1);
            auto& a0 = a.out<int32_t>(0);
            return getPickLimit(a0);
        }
        case 228: {
            a.need(1);
            const auto a0 = a.i32(0);
            if (!a.ok()) return refuse(number, arguments);
            return setPickLimit(a0);
        }
        case 229: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return setLayerProperty(a0, a1);
        }
        case 230: {
            a.need(2);
            const auto a0 = a.i16(0);
            // This result stands where case 229 reads its second in argument, so getter and setter
            // keep the same order and width.
            auto& a1 = a.out<int16_t>(1);
            if (!a.ok()) return refuse(number, arguments);
            return getLayerProperty(a0, a1);
        }
        case 231: {
            a.need(1);
            const auto a0 = a.i32(0);
            if (!a.ok()) return refuse(number, arguments);
            return endCleanUp(a0);
        }
        case 232: {
            a.need(2);
            const auto a0 = a.i16(0);
            const auto a1 = a.txt(1);
            if (!a.ok()) return refuse(number, arguments);
            return renameGeometry(a0, a1);
        }
        case 233: {
            a.need(3);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            // Only 16 bits wide, while the number in front of it has 32. Both would pass through a
            // swapped call as integers, so the order here matters.
            const auto a2 = a.i16(2);
            if (!a.ok()) return refuse(number, arguments);
            return repointInsert(a0, a1, a2);
        }
        case 235: {
            a.need(1);
            const auto a0 = a.bln(0);
            if (!a.ok()) return refuse(number, arguments);
            return setAlignmentSearch(a0);
        }
        case 236: {
            a.need(2);
            // Both positions receive text and nothing goes in. They have the same type, so
            // exchanging them in the call would build and hand the caller the two texts the wrong
            // way round.
            auto& a0 = a.out<std::string>(0);
            auto& a1 = a.out<std::string>(1);
            return getSelectedItem(a0, a1);
        }
        case 240: {
            a.need(2);
            const auto a0 = a.bln(0);
            const auto a1 = a.i16(1);
            if (!a.ok()) return refuse(number, arguments);
            return useSettingsFiles(a0, a1);
        }
        case 241: {
            // Ten values go in and one 16-bit result comes back at position 10. The seven-value
            // stretch from 3 to 9 is double except for position 7, which is 16-bit.
            a.need(11);
            const auto a0 = a.i16(0);
            const auto a1 = a.i32(1);
            const auto a2 = a.i32(2);
            const auto a3 = a.dbl(3);
            const auto a4 = a.dbl(4);
            const auto a5 = a.dbl(5);
            const auto a6 = a.dbl(6);
            const auto a7 = a.i16(7);
            const auto a8 = a.dbl(8);
            const auto a9 = a.dbl(9);
            auto& a10 = a.out<int16_t>(10);
            if (!a.ok()) return refuse(number, arguments);
            return pointInPolyline(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
        }
        case 242: {
            // The keyword number goes in. The three texts come back as the joined text, the
            // keyword and the value, followed by the value type and the index. For PARTNO with
            // value 123 they are PARTNO=123, PARTNO and 123. All five are reset before the lookup,
            // so a failure leaves them empty or 0.
            a.need(6);
            const auto a0 = a.i16(0);
            auto& a1 = a.out<std::string>(1);
            auto& a2 = a.out<std::string>(2);
            auto& a3 = a.out<std::string>(3);
            auto& a4 = a.out<int16_t>(4);
            auto& a5 = a.out<int16_t>(5);
            if (!a.ok()) return refuse(number, arguments);
            return describeAttribute(a0, a1, a2, a3, a4, a5);
        }
        case 246: {
            // Both numbers are 32-bit here. The cases that name an entity start with a 16-bit
            // number instead, so their opening lines do not fit.
            a.need(2);
            const auto a0 = a.i32(0);
            const auto a1 = a.i32(1);
            if (!a.ok()) return refuse(number, arguments);
            return syncInsert(a0, a1);
        }

        // Stands after the higher numbers, which has no effect on a switch. This member names its
        // keyword by text and finds its targets by reference text, so neither case 65 nor a
        // current object is needed beforehand.
        case 166: {
            // The board geometry is an optional fifth argument.
            a.need(4);
            const auto a0 = a.txt(0);
            const auto a1 = a.txt(1);
            const auto a2 = a.i16(2);
            const auto a3 = a.txt(3);
            // Left empty, it makes setComponentAttribute accept matching inserts on every board. A
            // plain number could not say this without giving up one of its values.
            std::optional<int16_t> board;
            // Position 4 is read only when it was given, and the read comes before ok() so that
            // the test below covers it too. With 7 there, only inserts whose holder is 7 are set.
            if (a.given(4)) board = a.i16(4);
            if (!a.ok()) return refuse(number, arguments);
            return setComponentAttribute(a0, a1, a2, a3, board);
        }
        // Accepts the path and the switch in either order. Both are required, so the count is 2.
        case 221: {
            // Path first; the swapped order is recognised by the text's type.
            a.need(2);
            // Swapped only if the second argument is text and the first is not. With two texts, or
            // with none, the path is still taken from position 0, so the normal order wins
            // whenever the types do not settle it.
            const bool swapped = !a.isText(0) && a.isText(1);
            // For the pair true and "a.brd" swapped holds, so the path is read from position 1 and
            // the flag from position 0. For "a.brd" and true the positions are 0 and 1.
            const auto path = a.txt(swapped ? 1 : 0);
            // Must use the position opposite to the path's, or both locals would be read from the
            // same argument.
            const auto flag = a.bln(swapped ? 0 : 1);
            if (!a.ok()) return refuse(number, arguments);
            return loadFile(path, flag);
        }
        // Numbers without a case, such as 7 or 10, end here. They get the same -2 as arguments
        // that cannot be used, and with logging on their arguments are recorded as well.
        default:
            return refuse(number, arguments);
    }
}

}  // namespace vxeditor

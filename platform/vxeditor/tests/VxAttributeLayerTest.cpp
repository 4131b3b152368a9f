// Attributes, the current object, the keyword registry, and layers.
#include <gtest/gtest.h>

#include "VxTestBoard.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

// Walks the statuses in order: -3 with no current object, -9 for an object without attributes, -8
// for an unknown number or name, and -2 for an empty keyword.
TEST(VxAttributes, CurrentObjectCarriesOrderedAttributes) {
    VxTestBoard t;
    auto& vx = t.vx;
    // Filled beforehand to show that a failing call empties the list instead of leaving old
    // contents.
    std::vector<int16_t> kws{9};
    EXPECT_EQ(vx.listAttributes(kws), -3);
    EXPECT_TRUE(kws.empty());
    int16_t smd, pinnr, again;
    ASSERT_EQ(vx.registerKeyword("SMD", 4, 0, smd), 0);
    ASSERT_EQ(vx.registerKeyword("PINNR", 3, 0, pinnr), 0);
    // A known keyword gives its existing number with status 0, even when the type passed differs.
    ASSERT_EQ(vx.registerKeyword("SMD", 1, 0, again), 0);
    EXPECT_EQ(again, smd);
    EXPECT_EQ(vx.registerKeyword("", 1, 0, again), -2);
    EXPECT_EQ(vx.setAttribute(smd, "", 2), -3);
    ASSERT_EQ(vx.setCurrentEntity(t.board, t.pad2), 0);
    EXPECT_EQ(vx.listAttributes(kws), -9);
    ASSERT_EQ(vx.setAttribute(pinnr, "2", 2), 0);
    ASSERT_EQ(vx.setAttribute(smd, "", 2), 0);
    ASSERT_EQ(vx.setAttribute(pinnr, "7", 2), 0);  // replaced in place
    EXPECT_EQ(vx.setAttribute(99, "x", 2), -8);
    ASSERT_EQ(vx.listAttributes(kws), 0);
    // Order is that of first setting. Had the second PINNR value been removed and appended, smd
    // would come first.
    EXPECT_EQ(kws, (std::vector<int16_t>{pinnr, smd}));
    std::string value, text, kw;
    ASSERT_EQ(vx.getAttributeValue(pinnr, value), 0);
    EXPECT_EQ(value, "7");
    int16_t type, index;
    ASSERT_EQ(vx.describeAttribute(pinnr, text, kw, value, type, index), 0);
    EXPECT_EQ(text, "PINNR=7");
    EXPECT_EQ(kw, "PINNR");
    // The type comes from the registration of PINNR, not from the value, which is text here.
    EXPECT_EQ(type, 3);
    EXPECT_EQ(index, pinnr);
    ASSERT_EQ(vx.removeAttribute(smd), 0);
    EXPECT_EQ(vx.removeAttribute(smd), -8);
    EXPECT_EQ(vx.getAttributeValue(smd, value), -8);
    int16_t found;
    EXPECT_EQ(vx.getKeywordIndex("PINNR", found), 0);
    EXPECT_EQ(found, pinnr);
    // Lookup is case-sensitive.
    EXPECT_EQ(vx.getKeywordIndex("pinnr", found), -8);
    // Geometry attributes are separate; deleting the current entity forgets it.
    ASSERT_EQ(vx.setCurrentGeometry(t.panel), 0);
    EXPECT_EQ(vx.listAttributes(kws), -9);
    ASSERT_EQ(vx.setCurrentEntity(t.board, t.pad1), 0);
    // The pad was made current through the board but is deleted through the land pattern that
    // holds it; the current object must still be dropped, so the next call gives -3.
    vx.deleteEntity(t.landPattern, t.pad1);
    EXPECT_EQ(vx.listAttributes(kws), -3);
    EXPECT_EQ(vx.setCurrentGeometry(777), -8);
    EXPECT_EQ(vx.setCurrentEntity(0, 99999), -8);
}

TEST(VxAttributes, ComponentStatusKeepsTwoBoardsApart) {
    VxTestBoard t;
    auto& vx = t.vx;
    int16_t board2;
    int32_t u1b, p;
    ASSERT_EQ(vx.addGeometry("BRD2", 3, 1, board2), 0);
    // Both boards now hold a U1 made from the same land pattern, so neither the name nor the
    // pattern tells them apart.
    ASSERT_EQ(vx.addInsert(board2, t.landPattern, "U1", 3, 0, 0, 0, 0, -1, u1b), 0);
    ASSERT_EQ(vx.setComponentAttribute("k7r_test_status", "NoTest", 2, "U1", board2), 0);
    int16_t kw;
    ASSERT_EQ(vx.getKeywordIndex("k7r_test_status", kw), 0);
    std::string value;
    vx.setCurrentEntity(t.board, t.u1);
    // The first board's U1 must lack the attribute, which shows that it is stored on the insert
    // and not on the shared land pattern.
    EXPECT_EQ(vx.getAttributeValue(kw, value), -8);
    vx.setCurrentEntity(board2, u1b);
    EXPECT_EQ(vx.getAttributeValue(kw, value), 0);
    EXPECT_EQ(value, "NoTest");
    // Without the board every component insert of that name gets it, by number too.
    std::vector<VxValue> args{std::string("k7r_test_status"), std::string("Tested"), int16_t{2}, std::string("U1")};
    // Method 166 is setComponentAttribute reached by number, and leaving out the fifth argument
    // leaves out the board.
    ASSERT_EQ(vx.call(166, args), 0);
    vx.setCurrentEntity(t.board, t.u1);
    EXPECT_EQ(vx.getAttributeValue(kw, value), 0);
    EXPECT_EQ(value, "Tested");
    args = {std::string("k7r_test_status"), std::string("X"), int16_t{2}, std::string("U1"), board2};
    ASSERT_EQ(vx.call(166, args), 0);
    // The first board's U1 is still current, so reading "Tested" shows that the write limited to
    // board2 did not reach it.
    EXPECT_EQ(vx.getAttributeValue(kw, value), 0);
    EXPECT_EQ(value, "Tested");
    EXPECT_EQ(vx.setComponentAttribute("k7r_test_status", "X", 2, "FID1"), -8);  // not a component
    (void)p;
}

TEST(VxLayers, SlotsAreWalkedAndNeverReused) {
    VxTestBoard t;
    auto& vx = t.vx;
    int16_t extra, same;
    ASSERT_EQ(vx.addLayer("EXTRA", extra), 0);
    ASSERT_EQ(vx.addLayer("EXTRA", same), 0);
    EXPECT_EQ(same, extra);
    EXPECT_EQ(vx.addLayer("", same), -2);
    ASSERT_EQ(vx.deleteLayer(extra, false), 0);
    // Type and name start with junk to show that a failing getter resets its outputs.
    int16_t type = 5;
    std::string name = "x";
    // A deleted slot answers -7 and a number never given out answers -8; the walk below relies on
    // that difference.
    EXPECT_EQ(vx.getLayerType(extra, type), -7);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(vx.getLayerName(extra, name), -7);
    EXPECT_EQ(name, "");
    EXPECT_EQ(vx.getLayerType(extra + 1, type), -8);
    int16_t fresh;
    ASSERT_EQ(vx.addLayer("EXTRA", fresh), 0);
    // The old name returns under the next number, so a stored layer number cannot come to mean
    // another layer.
    EXPECT_EQ(fresh, extra + 1);
    // The walk 0, 1, 2 ... ends at -8 and skips deleted numbers.
    std::vector<std::string> names;
    for (int16_t l = 0;; ++l) {
        std::string n;
        const int16_t s = vx.getLayerName(l, n);
        // Stopping at any nonzero status would end the walk at the deleted slot and miss the layer
        // after it.
        if (s == -8) break;
        if (s == 0) names.push_back(n);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0", "PAD_TOP", "PAD_BOTTOM", "OUTLINE", "EXTRA"}));
    EXPECT_EQ(vx.deleteLayer(0, true), -2);
    // Deleting a slot twice gives -8, although the getters answer -7 for the same number.
    EXPECT_EQ(vx.deleteLayer(extra, true), -8);
}

TEST(VxLayers, DeletionPairsTypesAndProperties) {
    VxTestBoard t;
    auto& vx = t.vx;
    std::vector<int16_t> l;
    ASSERT_EQ(vx.listLayersOfType(6, l), 0);
    EXPECT_EQ(l, (std::vector<int16_t>{t.padTop}));
    // Type -1 asks for all layers, while a type that no layer has gives -9 rather than 0 with an
    // empty list.
    ASSERT_EQ(vx.listLayersOfType(-1, l), 0);
    EXPECT_EQ(l.size(), 4u);
    EXPECT_EQ(vx.listLayersOfType(40, l), -9);
    ASSERT_EQ(vx.setLayerProperty(t.padTop, 2), 0);
    int16_t v;
    ASSERT_EQ(vx.getLayerProperty(t.padTop, v), 0);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(vx.getLayerProperty(99, v), -8);
    EXPECT_EQ(vx.pairLayers(t.padTop, t.padTop), -2);
    EXPECT_EQ(vx.pairLayers(t.padTop, 99), -8);
    // Colour parts run from 0 to 255, so 256 is the first value refused.
    EXPECT_EQ(vx.setLayerColour(t.padTop, 256, 0, 0), -2);
    EXPECT_EQ(vx.setLayerColour(99, 1, 0, 0), -8);
    // A mirrored frame draws on the pair.
    const auto& doc = vx.document();
    EXPECT_EQ(doc.layerUsed(t.padTop, true), t.padBottom);
    EXPECT_EQ(doc.layerUsed(t.padTop, false), t.padTop);
    // Deleting with entities removes them; without, they move to layer 0; the pair dissolves.
    ASSERT_EQ(vx.deleteLayer(t.outlineLayer, false), 0);
    int16_t kind, cls, layer;
    ASSERT_EQ(vx.getEntityHeader(t.board, t.outline, kind, cls, layer), 0);
    // The outline entity outlives its layer because false was passed, and now sits on layer 0.
    EXPECT_EQ(layer, 0);
    ASSERT_EQ(vx.deleteLayer(t.padTop, true), 0);
    std::vector<int32_t> e;
    // The pad stack had its entities on the deleted layer, so its list is now empty and the status
    // is -9.
    EXPECT_EQ(vx.listEntities(t.padStack, e), -9);
    // The surviving partner must drop its link too, or a mirrored frame would look for a deleted
    // layer.
    EXPECT_EQ(doc.layer(t.padBottom)->pair, -1);
}

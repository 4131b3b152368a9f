// The large board on shared land patterns: 5,000 components on 300 land
// patterns of 20 pads (mils), placed twice on a panel, with a small second
// board that shares ten of its land patterns.
#include <string>
#include <tuple>

#include "vxgen/vxgenBoards.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace vxgenBoards {

namespace {

// kComponents has to stay a multiple of the 100 columns, since the outline height divides the two
// as integers and would leave out a part-filled row. kShared is bounded too: the small board
// indexes landPatterns with up to (kShared - 1) * 7, now 63 of 300.
constexpr int kComponents = 5000, kLandPatterns = 300, kPadsPerLandPattern = 20, kShared = 10;

}  // namespace

void largePanel(vxeditor::VxControl& vx) {
    vxeditor::VxDocumentBuilder b(vx);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t padBottom = b.layer("PAD_BOTTOM", 7, 0, 0, 255);
    const int16_t silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
    b.pair(padTop, padBottom);
    // The stacks differ only in name and in one aperture size, 10 to 19. Land pattern l takes
    // stack l % 10, so each stack serves 30 land patterns.
    int16_t stacks[10];
    for (int s = 0; s < 10; ++s)
        stacks[s] = b.padStack("PS" + std::to_string(s), b.aperture("P" + std::to_string(s), 3, 10 + s, 30), padTop);
    int16_t landPatterns[kLandPatterns];
    for (int l = 0; l < kLandPatterns; ++l) {
        landPatterns[l] = b.geometry("LP" + std::to_string(l), 5);
        for (int p = 0; p < kPadsPerLandPattern; ++p)
            b.insert(landPatterns[l], stacks[l % 10], std::to_string(p + 1), 2, -90 + 20 * (p % 10), p < 10 ? -40 : 40,
                     p < 10 ? 0 : 180);
        b.rectangle(landPatterns[l], -100, 100, -25, 25, silk, 17);
    }
    constexpr int columns = 100, pitch = 250;
    const int16_t large = b.geometry("LARGE", 1);
    b.rectangle(large, 0, columns * pitch, 0, kComponents / columns * pitch, outline, 16);
    // U1 and U301 share LP0. As 300 is a multiple of four, all parts on one land pattern have the
    // same angle, while the k % 7 test still varies among them.
    for (int k = 0; k < kComponents; ++k)
        b.insert(large, landPatterns[k % kLandPatterns], "U" + std::to_string(k + 1), 3, pitch / 2 + pitch * (k % columns),
                 pitch / 2 + pitch * (k / columns), (k % 4) * 90, k % 7 == 3 ? 3 : 0);
    const int16_t small = b.geometry("SMALL", 1);
    b.rectangle(small, 0, 3000, 0, 500, outline, 16);
    for (int k = 0; k < kShared; ++k) b.insert(small, landPatterns[k * 7], "S" + std::to_string(k + 1), 3, 150 + 250 * k, 250);
    const int16_t panel = b.geometry("PANEL", 8, 2);
    b.rectangle(panel, 0, 60000, 0, 14000, outline, 18);
    b.insert(panel, large, "L-1", 6, 500, 500);
    b.insert(panel, large, "L-2", 6, 30000, 500);
    b.insert(panel, small, "S-1", 6, 500, 13000);
    int32_t fpos;
    // Only the first element spells out std::tuple, which fixes the list's type for the braced
    // ones after it. PANEL goes in with number 2, the same number its geometry was made with.
    for (const auto& [name, geometry, number] : {std::tuple{"LARGE", large, 1}, {"SMALL", small, 1}, {"PANEL", panel, 2}})
        b.check(vx.addFile(name, true, 0, 0, 1, 0, false, static_cast<int16_t>(number), geometry, fpos));
}

}  // namespace vxgenBoards

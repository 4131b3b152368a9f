// The large board: 5,000 components (or rows of 100 as asked) in a grid, each with a land pattern of
// its own holding 20 pads, so 100,000 pins, and three fiducials.
#include <string>

#include "vxgen/vxgenBoards.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace vxgenBoards {

// The column count is fixed at 100, so rows sets both the part count and the board height: 50 rows
// give 5,000 parts on a 25,000 by 12,500 outline.
void large(vxeditor::VxControl& vx, int rows) {
    vxeditor::VxDocumentBuilder b(vx);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t padBottom = b.layer("PAD_BOTTOM", 7, 0, 0, 255);
    const int16_t silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
    b.pair(padTop, padBottom);
    const int16_t stack = b.padStack("PS_10X30", b.aperture("P10X30", 3, 10, 30), padTop);
    const int16_t fid = b.padStack("PS_FID40", b.aperture("FID40", 1, 40, 0), padTop);
    constexpr int columns = 100, pitch = 250;
    const int16_t board = b.geometry("LARGE_BOARD", 1);
    b.rectangle(board, 0, columns * pitch, 0, rows * pitch, outline, 16);
    for (int k = 0; k < columns * rows; ++k) {
        const std::string refdes = "U" + std::to_string(k + 1);
        const int16_t lp = b.geometry("LP_" + refdes, 5);
        // Pads 1 to 10 run from x = -90 to 90 at y = -40; pads 11 to 20 start again at x = -90, at
        // y = 40 and turned 180 degrees. So p = 13 makes pad 14 at -30, 40.
        for (int p = 0; p < 20; ++p)
            b.insert(lp, stack, std::to_string(p + 1), 2, -90 + 20 * (p % 10), p < 10 ? -40 : 40, p < 10 ? 0 : 180);
        b.rectangle(lp, -100, 100, -25, 25, silk, 17);
        const bool bottomSide = k % 7 == 3;
        // Half a pitch centres each part in its grid cell. k = 101 falls in column 1 of row 1, at
        // 375, 375, turned 90 degrees, and takes 3 as its last argument because 101 % 7 is 3.
        b.insert(board, lp, refdes, 3, pitch / 2 + pitch * (k % columns), pitch / 2 + pitch * (k / columns),
                 (k % 4) * 90, bottomSide ? 3 : 0);
    }
    b.insert(board, fid, "FID1", 7, 60, 60);
    b.insert(board, fid, "FID2", 7, columns * pitch - 60, 60);
    b.insert(board, fid, "FID3", 7, 60, rows * pitch - 60);
    int32_t fpos;
    b.check(vx.addFile("LARGE_BOARD", true, 0, 0, 1, 0, false, 1, board, fpos));
}

}  // namespace vxgenBoards

/*
 * Supplies the engine with a board that exists only in memory, together with the pictures that
 * belong to it. makeTestBoard builds a regular RuntimeBoard, installBoard copies a board's tables
 * and counts into the engine's CIASCAD object and writes the report CAD file, and writeBoardImages
 * writes one PGM per view and slice. testBoardJointsFitting uses the same layout constants as
 * makeTestBoard, so a caller can ask how many joints a frame takes before building the board. A
 * change to the layout has to keep those two in step.
 */
#include "HostBoard.h"

#include <cstdio>
#include <vector>

#include "compat/Error.h"
#include "compat/TextFile.h"
#include "machipc/PgmFile.h"
#include "runtimefiles/RuntimeFiles.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/engine/CVexar.h"

namespace vexarhost {

// The buffer has room for any pair of numbers: two int32_t minimum values give 29 characters and
// the terminator.
std::string imageName(int32_t view, int32_t slice) {
    char name[48];
    std::snprintf(name, sizeof name, "v%d_s%d.pgm", static_cast<int>(view), static_cast<int>(slice));
    return name;
}

void installBoard(CVexar& engine, const RuntimeBoard& board, const std::string& panel, const std::string& boardName,
                  int32_t boardNumber) {
    // The object belongs to the engine; it is only filled here, never freed. A missing one is
    // reported before anything has been changed.
    CIASCAD* cad = engine.getCAD();
    if (!cad) throw compat::Error(compat::err::ObjectNotSet, "installBoard", "The engine has no board data object");
    for (const auto& [name, bytes] : board.tables()) cad->setTable(name, bytes);
    cad->fovMils = board.fovMils;
    cad->panelName = panel;
    cad->boardName = boardName;
    cad->boardNumber = boardNumber;
    cad->jointRecordCount = board.jointRecordCount();
    cad->totalSortedJointCount = board.sortedJointCount();
    // Set after the tables, names and counts, so the flag goes up only once they are in place.
    cad->loaded = true;
    // The run's end copies the board's report CAD file beside its results, as for a compiled board.
    const std::filesystem::path reportCad =
        enginepaths::newFilePath(EngineDirectories::reportCadFile(panel, boardName));
    std::filesystem::create_directories(reportCad.parent_path());
    // A board without a report CAD of its own gets one made from its reportCadNames.
    const runtimefiles::Bytes bytes =
        runtimefiles::reportCadFile(board.reportCad ? *board.reportCad : board.reportCadNames());
    compat::AtomicFileWriter out(reportCad);
    out.writeBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    out.commit();
}

// Calls value once for each image and fills the whole frame with the result. Existing folders are
// accepted. The first image that can't be written throws, and the ones before it stay on disk.
void writeBoardImages(const std::filesystem::path& folder, const RuntimeBoard& board, int32_t width, int32_t height,
                      const std::function<float(int32_t, int32_t)>& value) {
    std::filesystem::create_directories(folder);
    for (std::size_t v = 0; v < board.views.size(); ++v)
        for (std::size_t s = 0; s < board.views[v].sliceHeights.size(); ++s) {
            const auto file = folder / imageName(static_cast<int32_t>(v), static_cast<int32_t>(s));
            // Both sides are widened before multiplying, so the pixel count isn't computed in
            // 32-bit signed arithmetic, where a large frame could overflow.
            std::vector<float> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                      value(static_cast<int32_t>(v), static_cast<int32_t>(s)));
            if (!PgmFile::write(file, width, height, pixels))
                throw compat::Error(compat::err::FileAccess, "writeBoardImages", "Cannot write " + file.string());
        }
}

namespace {
// The regions of joint j: centres x 10 + 4j (the following record's 12 + 4j), y 20 to 26, at most 4 pixels wide.
constexpr int32_t firstCentreX = 10, jointStep = 4, followingOffset = 2, lowestY = 20, highestY = 26, halfSize = 2;
}  // namespace

// Counts the joints whose following record, the one furthest right, still ends inside the frame.
// For a 100 by 100 frame lastX is 100 - 1 - 2 - 2 - 10 = 85, which gives 85 / 4 + 1 = 22 joints.
// The last has its centre at x 94, its following record at 96 and the right edge at 98.
int32_t testBoardJointsFitting(int32_t frameWidth, int32_t frameHeight) {
    const int32_t lastX = frameWidth - 1 - halfSize - followingOffset - firstCentreX;
    // A frame needs a height of at least 28 and a width of at least 15. The test for a negative
    // lastX can't be dropped: integer division rounds towards zero, so -1 / 4 + 1 would report one
    // joint.
    if (lowestY - halfSize < 0 || highestY + 1 > frameHeight - 1 || lastX < 0) return 0;
    return lastX / jointStep + 1;
}

RuntimeBoard makeTestBoard(int32_t views, int32_t slices, int32_t jointsPerSubview, int32_t secondAngle, uint8_t family,
                           float fovMils) {
    RuntimeBoard b;
    b.fovMils = {fovMils};
    // Runs on through all views and subviews, so joint j of subview i in view v gets (2v + i) *
    // jointsPerSubview + j. With 5 joints, view 1, subview 1, joint 2 is number 17.
    int32_t sorted = 0;
    int16_t component = 0;
    for (int32_t v = 0; v < views; ++v) {
        RuntimeBoard::View view;
        view.centreX = 1000 * v;
        view.sliceHeights.assign(static_cast<std::size_t>(slices), 0);
        for (int32_t s = 0; s < slices; ++s) view.sliceHeights[static_cast<std::size_t>(s)] = 25400 * s;
        for (int32_t i = 0; i < 2; ++i) {
            RuntimeBoard::Subview sv;
            sv.angle = i == 0 ? 0 : secondAngle;
            sv.jointType = static_cast<int16_t>(i + 1);
            sv.subtype = static_cast<int16_t>(v % 3);
            // The number of records depends on the subview, not on the joint: one in the first
            // subview, two in the second.
            const bool twoRecords = i == 1;
            // One component per subview, counted from 1 across the board.
            ++component;
            for (int32_t j = 0; j < jointsPerSubview; ++j) {
                RuntimeBoard::Joint joint;
                joint.sortedJointNumber = sorted++;
                joint.componentNumber = component;
                joint.pinNumber = static_cast<int16_t>(j + 1);
                joint.componentPinCount = static_cast<uint16_t>(jointsPerSubview);
                RuntimeBoard::JointRecord r;
                r.interPadDistance = 3;
                const auto x = static_cast<int16_t>(firstCentreX + jointStep * j);
                r.first = {0, x, lowestY, 2 * halfSize, 2 * halfSize};
                r.second = {0, x, 24, 2, 2};
                if (twoRecords) {
                    // Even joints carry the first flag and odd ones the second, so a subview of
                    // two or more joints has both. Only the first of the two records is flagged.
                    r.flags = j % 2 == 0 ? JointListRecord::flagNextPad : JointListRecord::flagThroughHole;
                    RuntimeBoard::JointRecord extra;
                    extra.interPadDistance = 3;
                    // The following record lies 2 pixels to the right, halfway to the next joint's
                    // centre; its second region is at y 26, the lowest row of regions and the one
                    // the height check allows for.
                    extra.first = {0, static_cast<int16_t>(x + followingOffset), lowestY, 2 * halfSize, 2 * halfSize};
                    extra.second = {1, static_cast<int16_t>(x + followingOffset), highestY, 2, 2};
                    joint.records = {r, extra};
                } else {
                    joint.records = {r};
                }
                sv.joints.push_back(joint);
            }
            // Every slice gets an entry, with zone and number both equal to its index.
            for (int32_t s = 0; s < slices; ++s) {
                RuntimeBoard::SliceAlgorithms algs;
                algs.sliceZone = s;
                algs.sliceNumber = s;
                algs.algorithms = {{family, 1}, {family, 2}};
                sv.slices.push_back(algs);
            }
            view.subviews.push_back(sv);
        }
        b.views.push_back(view);
    }
    return b;
}

}  // namespace vexarhost

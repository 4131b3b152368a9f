#pragma once
// A host scenario, read from an INI file: the class-query values (sections
// named after framework classes, such as [IMGMGR] and [VOZ]), the image
// folder, the in-memory board, the run settings and the test switches.
//
//   [images]  folder=images (below the work folder)  buffers=16  value=100
//             surfaceSlices=1 2 1 2   (surface maps: the slice of each view's one image)
//   [board]   views=12 slices=2 joints=3 angle=45 fovMils=1000 panel=PANEL1 name=BOARD1 number=1
//             files=1   (written as a runtime folder and loaded with LoadBoardCAD)
//             thresholds=Probe:MIN_GRAY:42.5 ...   (tuned level-0 thresholds of family 1 in the thresholds file)
//             reloads=same number thresholds   (after the load: the same request again, another
//                                               board number, a newer thresholds file)
//             (joints: at most what the frame takes, testBoardJointsFitting)
//   [run]     type=inspection|surfacemap|init views=12 processors=2 kind=0
//             (views: a [board]'s or [compiled] board's views unless given)
//             release=<release root>   (init: the engine only initialises over that release
//                                       root, writing its description files into its voz, and ends)
//             withhold=3:-1 5:0   (view:slice, -1 the whole view)
//             abortAfterViews=3   (abort once that many views were reported; 0 ends normally)
//             removeImagesAt=5   (an inspection's image folder is removed once views 0 to 4
//                                 were reported, before view 5's images are read)
//   [srfcmap] slice1=p1 p2 p3  other=p1 p2 p3   (laser-locate set-up parameters)
//   [compiled] release=<release root> rtf=<RTF root> panel=<program> key=<instance key> number=2
//             (a compiled board instance: the engine runs over that release root and loads
//              the instance from the RTF root, by default as the board number of the key's
//              record in BOARD.RTF; [run] views defaults to every view of the board;
//              relative paths are taken from the scenario file's folder)
//
// A malformed line, an unknown key or a bad value is an error naming the
// file, the line and the key; counts have the upper bounds below. The image
// folder and [DRAWCAD]'s svgFolder are resolved and must lie in the work
// folder; only a [compiled] scenario, which just reads its images, may name an
// existing image folder elsewhere by its absolute path. Relative [compiled]
// folders must lie in the scenario's folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vexarhost {

struct Scenario {
    // Upper bounds of the counts; a value beyond one is an error naming section, key and bound.
    static constexpr int32_t maxImageBuffers = 256;
    static constexpr int32_t maxFrameSize = 8192;                     // [IMGMGR] sysFrameWidth, sysFrameHeight
    static constexpr int64_t maxBufferPixels = int64_t{1} << 28;      // buffers x frame pixels
    static constexpr int32_t maxBoardViews = 4000;                    // [board] views (a 20,000-component board has 3,200)
    static constexpr int32_t maxBoardJoints = 1000;                   // [board] joints per subview
    static constexpr int32_t maxSlices = 16;                          // [board] slices; slice numbers below it
    static constexpr int64_t maxBoardImagePixels = int64_t{1} << 30;  // views x slices x frame pixels
    static constexpr int32_t maxViews = 100000;                       // [run] views, abortAfterViews, withhold

    std::filesystem::path file;
    std::string classQueryText;  // the class sections, as given
    std::filesystem::path imageFolder;  // below the work folder
    std::string imageFolderAt;          // "<file> line <n>, key folder: " when given
    std::filesystem::path svgFolder;    // [DRAWCAD] svgFolder, when given
    std::string svgFolderAt;
    int32_t imageBuffers = 16;
    float imageValue = 100.0f;
    std::vector<int32_t> surfaceSlices;
    int32_t frameWidth = 64;
    int32_t frameHeight = 48;

    bool hasBoard = false;
    int32_t boardViews = 12;
    int32_t boardSlices = 2;
    int32_t boardJoints = 3;
    int32_t boardAngle = 45;
    float fovMils = 1000.0f;
    std::string panel = "PANEL1";
    std::string boardName = "BOARD1";
    int32_t boardNumber = 1;
    bool boardFiles = false;
    struct Threshold {
        std::string algorithm;
        std::string name;
        float value = 0.0f;
    };
    std::vector<Threshold> thresholds;
    std::vector<std::string> reloads;  // "SAME", "NUMBER", "THRESHOLDS"

    bool surfaceMap = false;
    bool initOnly = false;
    std::filesystem::path initRelease;  // [run] release, for type=init
    bool compiled = false;
    std::filesystem::path releaseRoot;
    std::filesystem::path rtfRoot;
    std::string compiledPanel;
    std::string compiledKey;
    int32_t compiledNumber = 0;  // 0: the key's record in the panel's BOARD.RTF

    int32_t views = 12;
    bool viewsGiven = false;
    int32_t processors = 2;
    int32_t kind = 0;
    std::vector<std::pair<int32_t, int32_t>> withhold;
    int32_t abortAfterViews = 0;
    int32_t removeImagesAt = -1;  // -1: the images stay
    int32_t setupSlice1[3] = {0, 0, 0};
    int32_t setupOther[3] = {0, 0, 0};

    // Throws compat::Error naming file, line and key.
    static Scenario load(const std::filesystem::path& file);
    // The image folder, resolved, and the SVG page folder checked, for the work folder; compat::Error
    // naming file, line and key when one lies outside it.
    std::filesystem::path imageFolderIn(const std::filesystem::path& work) const;
};

}  // namespace vexarhost

/*
 * Turns an INI file into a checked Scenario and later resolves its image folder against a work
 * folder. Scenario::load walks the sections one by one, converting values through the small
 * helpers above it, which throw compat::Error with the entry's position. Checks that combine
 * values of several sections come after the parsing, so the order of sections in the file does not
 * matter. Folder positions are kept as text because imageFolderIn runs later, when the IniFile is
 * gone.
 */
#include "Scenario.h"

#include <cerrno>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "HostBoard.h"
#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "sysframe/IniFile.h"

namespace vexarhost {
namespace {

// Takes the offending word as text, so a number too large for any integer type is still shown the
// way it was written.
[[noreturn]] void outOfBounds(const IniFile& ini, const IniEntry& e, const std::string& word, int64_t low, int64_t high) {
    throw compat::Error(compat::err::Overflow, "Scenario",
                        ini.where(e, "[" + e.section + "] takes " + std::to_string(low) + " to " + std::to_string(high) +
                                         ", not " + word));
}

// Whole numbers, each from `low` to `high`.
std::vector<int32_t> numbers(const IniFile& ini, const IniEntry& e, int32_t low, int32_t high) {
    // An empty value gives an empty list, not an error; callers that need a certain count check
    // the size themselves.
    std::istringstream in(e.value);
    std::vector<int32_t> out;
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        // strtoll reports overflow through errno and does not clear it on success, so a stale
        // ERANGE would reject a good number.
        errno = 0;
        const long long v = std::strtoll(word.c_str(), &end, 10);
        // The whole word has to be used up: "12x" stops at the x and is refused, and so is a lone
        // "+", where nothing converts.
        if (*end != '\0') throw compat::Error(compat::err::TypeMismatch, "Scenario", ini.where(e, "\"" + word + "\" is not a whole number"));
        // The range is tested on the wide value, before the cast to int32_t below could change it.
        if (errno == ERANGE || v < low || v > high) outOfBounds(ini, e, word, low, high);
        out.push_back(static_cast<int32_t>(v));
    }
    return out;
}

// Both an empty value and "3 4" fail here, the latter only after each of its numbers has passed
// the bounds.
int32_t integer(const IniFile& ini, const IniEntry& e, int32_t low, int32_t high) {
    auto v = numbers(ini, e, low, high);
    if (v.size() != 1) throw compat::Error(compat::err::TypeMismatch, "Scenario", ini.where(e, "expected one whole number"));
    return v[0];
}

// No bounds beyond those of int32_t apply; `out` is written only once all three numbers are known
// to be good.
void three(const IniFile& ini, const IniEntry& e, int32_t (&out)[3]) {
    auto v = numbers(ini, e, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (v.size() != 3) throw compat::Error(compat::err::TypeMismatch, "Scenario", ini.where(e, "expected three whole numbers"));
    for (int i = 0; i < 3; ++i) out[i] = v[static_cast<std::size_t>(i)];
}

// The frame size key of [IMGMGR], when given, within its bounds.
int32_t frameSize(const IniFile& ini, const char* key, int32_t fallback) {
    // Keys compare without regard to case, and the first match decides. Without one the caller's
    // fallback stands, which load passes as the default from the header, 64 or 48.
    for (const IniEntry* e : ini.section("IMGMGR"))
        if (compat::upperCase(e->key) == compat::upperCase(key)) {
            const std::optional<long> v = ini.integer("IMGMGR", e->key);
            if (*v < 1 || *v > Scenario::maxFrameSize) outOfBounds(ini, *e, e->value, 1, Scenario::maxFrameSize);
            return static_cast<int32_t>(*v);
        }
    return fallback;
}

}  // namespace

Scenario Scenario::load(const std::filesystem::path& file) {
    const IniFile ini = IniFile::load(file);
    Scenario s;
    s.file = file;
    // Set before the section is read so that a folder key replaces it; with the default,
    // imageFolderAt stays empty.
    s.imageFolder = "images";
    auto fail = [&](const IniEntry& e, const std::string& what) {
        throw compat::Error(compat::err::InvalidArgument, "Scenario", ini.where(e, what));
    };

    for (const IniEntry* e : ini.section("images")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "FOLDER") {
            if (e->value.empty()) fail(*e, "expected a folder");
            s.imageFolder = e->value;
            // Kept as text for the error messages of imageFolderIn, which has no access to the
            // entry.
            s.imageFolderAt = ini.where(*e, "");
        } else if (k == "BUFFERS")
            s.imageBuffers = integer(ini, *e, 1, maxImageBuffers);
        else if (k == "VALUE")
            s.imageValue = static_cast<float>(integer(ini, *e, 0, 65535));
        else if (k == "SURFACESLICES") {
            // The position in the list is the view and the number its slice: "1 2 1 2" gives views
            // 0 to 3 the slices 1, 2, 1 and 2. Slices run from 0 to 15.
            s.surfaceSlices = numbers(ini, *e, 0, maxSlices - 1);
            if (s.surfaceSlices.size() > static_cast<std::size_t>(maxViews))
                outOfBounds(ini, *e, std::to_string(s.surfaceSlices.size()) + " views", 0, maxViews);
        } else
            fail(*e, "unknown key");
    }
    // The section's presence alone asks for a board; an empty [board] gets the header's defaults.
    if (ini.hasSection("board")) s.hasBoard = true;
    for (const IniEntry* e : ini.section("board")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "VIEWS")
            s.boardViews = integer(ini, *e, 1, maxBoardViews);
        else if (k == "SLICES")
            s.boardSlices = integer(ini, *e, 1, maxSlices);
        else if (k == "JOINTS")
            s.boardJoints = integer(ini, *e, 1, maxBoardJoints);
        else if (k == "ANGLE")
            s.boardAngle = integer(ini, *e, 0, 359);
        else if (k == "FOVMILS")
            s.fovMils = static_cast<float>(integer(ini, *e, 1, 32767));
        else if (k == "PANEL")
            s.panel = e->value;
        else if (k == "NAME")
            s.boardName = e->value;
        else if (k == "NUMBER")
            s.boardNumber = integer(ini, *e, 1, 32767);
        else if (k == "FILES")
            s.boardFiles = integer(ini, *e, 0, 1) != 0;
        else if (k == "THRESHOLDS") {
            std::istringstream in(e->value);
            std::string word;
            while (in >> word) {
                // For "Probe:MIN_GRAY:42.5", a is 5 and b is 14: the algorithm is the first 5
                // characters, the name the 8 between the colons, and the value starts at 15.
                // Without a first colon, b is npos as well.
                const std::size_t a = word.find(':'), b = a == std::string::npos ? a : word.find(':', a + 1);
                char* end = nullptr;
                const float value = b == std::string::npos ? 0.0f : std::strtof(word.c_str() + b + 1, &end);
                // The npos test has to come first: `end` is still null when strtof was not called,
                // and the last test reads through it. The others refuse an empty algorithm, name
                // or value; a third colon fails because strtof stops there.
                if (b == std::string::npos || a == 0 || b == a + 1 || b + 1 == word.size() || *end != '\0')
                    fail(*e, "expected algorithm:name:value, found \"" + word + "\"");
                s.thresholds.push_back({word.substr(0, a), word.substr(a + 1, b - a - 1), value});
            }
        } else if (k == "RELOADS") {
            std::istringstream in(e->value);
            std::string word;
            while (in >> word) {
                const std::string w = compat::upperCase(word);
                if (w != "SAME" && w != "NUMBER" && w != "THRESHOLDS")
                    fail(*e, "expected same, number or thresholds, found \"" + word + "\"");
                // Stored in upper case because the runner compares with "NUMBER" and "THRESHOLDS"
                // exactly; order and repeats are kept, as each word is one more load.
                s.reloads.push_back(w);
            }
        } else
            fail(*e, "unknown key");
    }
    for (const IniEntry* e : ini.section("run")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "TYPE") {
            const std::string v = compat::upperCase(e->value);
            if (v != "INSPECTION" && v != "SURFACEMAP" && v != "INIT")
                fail(*e, "expected inspection, surfacemap or init");
            // Both flags are assigned each time, so at most one is set; inspection is the case
            // where neither is.
            s.surfaceMap = v == "SURFACEMAP";
            s.initOnly = v == "INIT";
        } else if (k == "RELEASE") {
            std::error_code ec;
            // The error_code form keeps is_directory from throwing, so a folder that cannot be
            // examined ends in the same message with file and line.
            if (e->value.empty() || !std::filesystem::path(e->value).is_absolute() ||
                !std::filesystem::is_directory(e->value, ec))
                fail(*e, "expected the full path of a folder");
            s.initRelease = e->value;
        } else if (k == "VIEWS") {
            s.views = integer(ini, *e, 0, maxViews);
            // Tells an explicit count, even one equal to the default 12, from none given;
            // otherwise the board's own view count is taken.
            s.viewsGiven = true;
        } else if (k == "PROCESSORS") {
            s.processors = integer(ini, *e, 0, 2);
        } else if (k == "KIND") {
            s.kind = integer(ini, *e, 0, 255);
        } else if (k == "ABORTAFTERVIEWS") {
            s.abortAfterViews = integer(ini, *e, 0, maxViews);
        } else if (k == "REMOVEIMAGESAT") {
            // A view index from 0, hence one below the count bound; 0 removes the images before
            // any view is reported, while -1, the default, cannot be written here.
            s.removeImagesAt = integer(ini, *e, 0, maxViews - 1);
        } else if (k == "WITHHOLD") {
            std::istringstream in(e->value);
            std::string pair;
            while (in >> pair) {
                // Splits at the first colon, so "3:-1" becomes view 3 and slice -1. In "3:1:2" the
                // slice text is "1:2", which strtol leaves unfinished, and the pair is refused.
                std::size_t colon = pair.find(':');
                if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size())
                    fail(*e, "expected view:slice pairs, found \"" + pair + "\"");
                const std::string viewText = pair.substr(0, colon), sliceText = pair.substr(colon + 1);
                char* end1 = nullptr;
                char* end2 = nullptr;
                errno = 0;
                const long view = std::strtol(viewText.c_str(), &end1, 10);
                const long slice = std::strtol(sliceText.c_str(), &end2, 10);
                if (*end1 != '\0' || *end2 != '\0') fail(*e, "expected view:slice pairs, found \"" + pair + "\"");
                if (errno == ERANGE || view < 0 || view >= maxViews) outOfBounds(ini, *e, "view " + viewText, 0, maxViews - 1);
                // Slice -1 is allowed and stands for the whole view; a view has no such wildcard
                // and starts at 0.
                if (slice < -1 || slice >= maxSlices) outOfBounds(ini, *e, "slice " + sliceText, -1, maxSlices - 1);
                s.withhold.emplace_back(static_cast<int32_t>(view), static_cast<int32_t>(slice));
            }
        } else {
            fail(*e, "unknown key");
        }
    }
    for (const IniEntry* e : ini.section("srfcmap")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "SLICE1")
            three(ini, *e, s.setupSlice1);
        else if (k == "OTHER")
            three(ini, *e, s.setupOther);
        else
            fail(*e, "unknown key");
    }
    if (ini.hasSection("compiled")) {
        s.compiled = true;
        // Relative folders hang on the scenario file's place, not on the current directory, so a
        // scenario loads alike from anywhere.
        const std::filesystem::path base = file.parent_path();
        const auto folder = [&](const IniEntry& e) {
            if (e.value.empty()) fail(e, "expected a folder");
            // A relative folder stays below the scenario's folder.
            const std::filesystem::path p = std::filesystem::path(e.value).is_absolute()
                                                ? std::filesystem::path(e.value)
                                                : compat::insideFolder(base, e.value);
            // An empty path from insideFolder is the sign that the folder leaves the base.
            if (p.empty()) fail(e, "\"" + e.value + "\" lies outside the scenario's folder " + base.string());
            std::error_code ec;
            // Both roots must already exist, since the run only reads the compiled board from
            // them.
            if (!std::filesystem::is_directory(p, ec)) fail(e, "\"" + p.string() + "\" is not a folder");
            return p;
        };
        for (const IniEntry* e : ini.section("compiled")) {
            const std::string k = compat::upperCase(e->key);
            if (k == "RELEASE")
                s.releaseRoot = folder(*e);
            else if (k == "RTF")
                s.rtfRoot = folder(*e);
            else if (k == "PANEL" || k == "KEY") {
                // The engine's request holds names of at most 127 characters.
                if (e->value.empty() || e->value.size() > 127) fail(*e, "expected a name of 1 to 127 characters");
                (k == "PANEL" ? s.compiledPanel : s.compiledKey) = e->value;
            } else if (k == "NUMBER") {
                // When the key is left out the number stays 0, which makes the runner look up the
                // record in BOARD.RTF.
                s.compiledNumber = integer(ini, *e, 1, 32767);
            } else
                fail(*e, "unknown key");
        }
        // Empty serves as the mark for a missing key, which works because the branches above
        // refuse empty values. The number is absent from this list, being optional.
        for (const auto& [key, given] : {std::pair<const char*, bool>{"release", !s.releaseRoot.empty()},
                                         {"rtf", !s.rtfRoot.empty()},
                                         {"panel", !s.compiledPanel.empty()},
                                         {"key", !s.compiledKey.empty()}})
            if (!given)
                throw compat::Error(compat::err::InvalidArgument, "Scenario",
                                    ini.fileName() + " section [compiled], key " + key + ": missing");
        // hasBoard was settled by the mere presence of [board], so even an empty one clashes.
        if (s.hasBoard)
            throw compat::Error(compat::err::InvalidArgument, "Scenario",
                                ini.fileName() + " section [compiled]: a scenario has either [board] or [compiled]");
    }
    s.frameWidth = frameSize(ini, "sysFrameWidth", s.frameWidth);
    s.frameHeight = frameSize(ini, "sysFrameHeight", s.frameHeight);
    // Widened before multiplying. At 8192 x 8192 a frame has 2^26 pixels, so 4 buffers just reach
    // the bound of 2^28 and 5 exceed it; with 256 buffers the product would be 2^34, too big for
    // 32 bits.
    const auto pixels = static_cast<int64_t>(s.frameWidth) * s.frameHeight;
    if (pixels * s.imageBuffers > maxBufferPixels)
        throw compat::Error(compat::err::Overflow, "Scenario",
                            ini.fileName() + " section [images], key buffers: " + std::to_string(s.imageBuffers) +
                                " buffers of " + std::to_string(s.frameWidth) + " x " + std::to_string(s.frameHeight) +
                                " pixels exceed " + std::to_string(maxBufferPixels) + " pixels");
    // Tested for the default joint count too, so a very small frame can fail without any joints
    // key. That is why the entry found below may be null and the message then names section and
    // key by hand.
    if (s.hasBoard && s.boardJoints > testBoardJointsFitting(s.frameWidth, s.frameHeight)) {
        const IniEntry* e = ini.find("board", "joints");
        throw compat::Error(compat::err::InvalidArgument, "Scenario",
                            (e ? ini.where(*e, "") : ini.fileName() + " section [board], key joints: ") +
                                std::to_string(s.boardJoints) + " joints per subview do not fit a frame of " +
                                std::to_string(s.frameWidth) + " x " + std::to_string(s.frameHeight) +
                                " pixels, which takes " +
                                std::to_string(testBoardJointsFitting(s.frameWidth, s.frameHeight)));
    }
    // A board's run inspects its views unless [run] says how many.
    if (s.hasBoard && !s.viewsGiven) s.views = s.boardViews;
    // Counts boardViews and not the run's views, because images are written for every view of the
    // board. The defaults give 64 x 48 x 12 x 2 = 73,728 pixels, far below 2^30.
    if (s.hasBoard && pixels * s.boardViews * s.boardSlices > maxBoardImagePixels)
        throw compat::Error(compat::err::Overflow, "Scenario",
                            ini.fileName() + " section [board], key views: " + std::to_string(s.boardViews) +
                                " views of " + std::to_string(s.boardSlices) + " slices of " +
                                std::to_string(s.frameWidth) + " x " + std::to_string(s.frameHeight) +
                                " pixels exceed " + std::to_string(maxBoardImagePixels) + " image pixels");
    // Only noted here; whether it lies in the work folder is checked in imageFolderIn, as load
    // does not know that folder.
    if (const IniEntry* e = ini.find("DRAWCAD", "svgFolder")) {
        s.svgFolder = e->value;
        s.svgFolderAt = ini.where(*e, "");
    }

    // The class sections pass on to the framework's class query as they stand.
    std::ifstream in(file, std::ios::binary);
    // The file is read a second time, whole and in binary, so the text holds the sections parsed
    // above as well, with line ends untouched.
    std::ostringstream text;
    text << in.rdbuf();
    s.classQueryText = text.str();
    return s;
}

// The SVG folder is checked first and only for its place; it is not returned. A relative one is
// resolved against the current directory by std::filesystem::absolute.
std::filesystem::path Scenario::imageFolderIn(const std::filesystem::path& work) const {
    if (!svgFolder.empty() && compat::insideFolder(work, std::filesystem::absolute(svgFolder)).empty())
        throw compat::Error(compat::err::InvalidArgument, "Scenario",
                            svgFolderAt + "\"" + svgFolder.string() + "\" lies outside the work folder " + work.string());
    // A folder inside the work folder is accepted without having to exist, as the runner creates
    // it.
    if (std::filesystem::path inside = compat::insideFolder(work, imageFolder); !inside.empty()) return inside;
    // A compiled board's images are only read: an existing folder named by its full path may lie elsewhere.
    std::error_code ec;
    // Surface slices rule this out because their images are written into the folder, and a
    // compiled scenario cannot have a [board] whose images would be. The folder must exist, since
    // nothing fills it.
    if (compiled && surfaceSlices.empty() && imageFolder.is_absolute() && std::filesystem::is_directory(imageFolder, ec))
        return imageFolder;
    throw compat::Error(compat::err::InvalidArgument, "Scenario",
                        imageFolderAt + "\"" + imageFolder.string() + "\" lies outside the work folder " + work.string());
}

}  // namespace vexarhost

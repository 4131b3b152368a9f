#include "Scenario.h"

#include <fstream>
#include <sstream>

#include "compat/Error.h"
#include "compat/Text.h"
#include "sysframe/IniFile.h"

namespace vexarhost {
namespace {

std::vector<long> numbers(const IniFile& ini, const IniEntry& e) {
    std::istringstream in(e.value);
    std::vector<long> out;
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        if (*end != '\0') throw compat::Error(compat::err::TypeMismatch, "Scenario", ini.where(e, "\"" + word + "\" is not a whole number"));
        out.push_back(v);
    }
    return out;
}

int32_t integer(const IniFile& ini, const IniEntry& e) {
    auto v = numbers(ini, e);
    if (v.size() != 1) throw compat::Error(compat::err::TypeMismatch, "Scenario", ini.where(e, "expected one whole number"));
    return static_cast<int32_t>(v[0]);
}

void three(const IniFile& ini, const IniEntry& e, int32_t (&out)[3]) {
    auto v = numbers(ini, e);
    if (v.size() != 3) throw compat::Error(compat::err::TypeMismatch, "Scenario", ini.where(e, "expected three whole numbers"));
    for (int i = 0; i < 3; ++i) out[i] = static_cast<int32_t>(v[static_cast<std::size_t>(i)]);
}

}  // namespace

Scenario Scenario::load(const std::filesystem::path& file) {
    const IniFile ini = IniFile::load(file);
    Scenario s;
    s.file = file;
    s.imageFolder = "images";
    auto fail = [&](const IniEntry& e, const std::string& what) {
        throw compat::Error(compat::err::InvalidArgument, "Scenario", ini.where(e, what));
    };

    for (const IniEntry* e : ini.section("images")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "FOLDER")
            s.imageFolder = e->value;
        else if (k == "BUFFERS")
            s.imageBuffers = integer(ini, *e);
        else if (k == "VALUE")
            s.imageValue = static_cast<float>(integer(ini, *e));
        else if (k == "SURFACESLICES")
            for (long v : numbers(ini, *e)) s.surfaceSlices.push_back(static_cast<int32_t>(v));
        else
            fail(*e, "unknown key");
    }
    if (ini.hasSection("board")) s.hasBoard = true;
    for (const IniEntry* e : ini.section("board")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "VIEWS")
            s.boardViews = integer(ini, *e);
        else if (k == "SLICES")
            s.boardSlices = integer(ini, *e);
        else if (k == "JOINTS")
            s.boardJoints = integer(ini, *e);
        else if (k == "ANGLE")
            s.boardAngle = integer(ini, *e);
        else if (k == "FOVMILS")
            s.fovMils = static_cast<float>(integer(ini, *e));
        else if (k == "PANEL")
            s.panel = e->value;
        else if (k == "NAME")
            s.boardName = e->value;
        else if (k == "NUMBER")
            s.boardNumber = integer(ini, *e);
        else if (k == "FILES")
            s.boardFiles = integer(ini, *e) != 0;
        else if (k == "THRESHOLDS") {
            std::istringstream in(e->value);
            std::string word;
            while (in >> word) {
                const std::size_t a = word.find(':'), b = a == std::string::npos ? a : word.find(':', a + 1);
                char* end = nullptr;
                const float value = b == std::string::npos ? 0.0f : std::strtof(word.c_str() + b + 1, &end);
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
                s.reloads.push_back(w);
            }
        } else
            fail(*e, "unknown key");
    }
    for (const IniEntry* e : ini.section("run")) {
        const std::string k = compat::upperCase(e->key);
        if (k == "TYPE") {
            const std::string v = compat::upperCase(e->value);
            if (v != "INSPECTION" && v != "SURFACEMAP") fail(*e, "expected inspection or surfacemap");
            s.surfaceMap = v == "SURFACEMAP";
        } else if (k == "VIEWS") {
            s.views = integer(ini, *e);
            s.viewsGiven = true;
        } else if (k == "PROCESSORS") {
            s.processors = integer(ini, *e);
        } else if (k == "KIND") {
            s.kind = integer(ini, *e);
        } else if (k == "ABORTAFTERVIEWS") {
            s.abortAfterViews = integer(ini, *e);
        } else if (k == "WITHHOLD") {
            std::istringstream in(e->value);
            std::string pair;
            while (in >> pair) {
                std::size_t colon = pair.find(':');
                if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size())
                    fail(*e, "expected view:slice pairs, found \"" + pair + "\"");
                const std::string viewText = pair.substr(0, colon), sliceText = pair.substr(colon + 1);
                char* end1 = nullptr;
                char* end2 = nullptr;
                const long view = std::strtol(viewText.c_str(), &end1, 10);
                const long slice = std::strtol(sliceText.c_str(), &end2, 10);
                if (*end1 != '\0' || *end2 != '\0') fail(*e, "expected view:slice pairs, found \"" + pair + "\"");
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
        const std::filesystem::path base = file.parent_path();
        const auto folder = [&](const IniEntry& e) {
            if (e.value.empty()) fail(e, "expected a folder");
            const std::filesystem::path p = base / e.value;
            std::error_code ec;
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
                s.compiledNumber = integer(ini, *e);
                if (s.compiledNumber < 1) fail(*e, "expected a board number of 1 or more");
            } else
                fail(*e, "unknown key");
        }
        for (const auto& [key, given] : {std::pair<const char*, bool>{"release", !s.releaseRoot.empty()},
                                         {"rtf", !s.rtfRoot.empty()},
                                         {"panel", !s.compiledPanel.empty()},
                                         {"key", !s.compiledKey.empty()}})
            if (!given)
                throw compat::Error(compat::err::InvalidArgument, "Scenario",
                                    ini.fileName() + " section [compiled], key " + key + ": missing");
        if (s.hasBoard)
            throw compat::Error(compat::err::InvalidArgument, "Scenario",
                                ini.fileName() + " section [compiled]: a scenario has either [board] or [compiled]");
    }
    if (auto w = ini.integer("IMGMGR", "sysFrameWidth"); w && *w > 0) s.frameWidth = static_cast<int32_t>(*w);
    if (auto h = ini.integer("IMGMGR", "sysFrameHeight"); h && *h > 0) s.frameHeight = static_cast<int32_t>(*h);

    // The class sections pass on to the framework's class query as they stand.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    s.classQueryText = text.str();
    return s;
}

}  // namespace vexarhost

/*
 * Keeps the engine's root directories, CAD context and last error in one process-wide record
 * guarded by a single mutex. The roots come from environment variables, or from the working
 * directory in unit tests, and the first root getter fills them if no init call has. The functions
 * ending in Locked, and ensureRoots, expect the caller to hold the mutex; it is not recursive, so
 * calling a locking function from inside them would deadlock. Getters return copies, so a caller's
 * text survives a later re-initialisation.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "hashnamer/hashnamer.h"
#include "utilkit/UnitTest.h"
#include "vexarlib/base/EngineFiles.h"

namespace {

struct Roots {
    std::mutex mutex;
    std::string base, rel, ndf, rtf, res, vue, voz, cad;
    int32_t cadFlags = 0;
    std::string cadName;
    int32_t cadMajor = 0, cadMinor = 0;
    // Set by setCadContext alone, so that only its first call reads the environment; `initialised`
    // is set by either init function and stops ensureRoots.
    bool rootsReady = false;
    bool initialised = false;
    std::string errorModule;
    int32_t errorCode = 0;
    int32_t systemError = 0;
    std::string errorText = "NO ERROR";
};

Roots& roots() {
    // A function-local static is built on first use, so code running during static initialisation
    // elsewhere can already call in here.
    static Roots r;
    return r;
}

// `set` tells a variable that is missing from one that is set but empty; both return "".
std::string env(const char* name, bool& set) {
    const char* v = std::getenv(name);
    set = v != nullptr;
    return v ? v : "";
}

// A variable that is set replaces its root outright, without the subdirectory. With FPXROOT=C:\FPX
// and NDFROOT unset, ndf becomes C:\FPX\NDF\; with NDFROOT=D:\N it becomes D:\N\. A variable set
// to nothing gives an empty root, not the default.
void initEngineRootsLocked(Roots& r) {
    r.initialised = true;
    bool set = false;
    std::string fpx = env("FPXROOT", set);
    r.base = set ? appendBackslash(fpx) : "\\";
    // The release root does not build on the base: without RELROOT it is a lone backslash.
    std::string rel = env("RELROOT", set);
    r.rel = set ? appendBackslash(rel) : "\\";
    struct {
        const char* var;
        const char* sub;
        std::string* root;
    } table[] = {{"NDFROOT", "NDF\\", &r.ndf},
                 {"RTFROOT", "RTF\\", &r.rtf},
                 {"RESROOT", "RES\\", &r.res},
                 {"VUEROOT", "VUE\\", &r.vue},
                 {"IASROOT", "VOZ\\", &r.voz}};
    for (auto& t : table) {
        std::string v = env(t.var, set);
        *t.root = set ? appendBackslash(v) : r.base + t.sub;
    }
}

void initUnitTestRootsLocked(Roots& r) {
    r.initialised = true;
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    if (cwd.size() > 255) cwd.resize(255);
    // Lower-casing makes the search for the marker below independent of case; the prefix taken
    // from the path is therefore lower case too.
    for (char& c : cwd) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t p = cwd.find("k7r");
    // Keeps the path through the marker and the one character after it: in /work/k7r/src the
    // marker is at 6, so the first 10 characters, /work/k7r/, remain. Without the marker the roots
    // are relative.
    std::string prefix = (p != std::string::npos && p > 0) ? cwd.substr(0, std::min(cwd.size(), p + 4)) : "";
    const std::string rel = prefix + "rel\\unitTest\\";
    r.rel = rel + "rxx\\";
    r.ndf = rel + "ndf\\";
    r.rtf = rel + "rtf\\";
    r.res = rel + "res\\";
    r.voz = rel + "rxx\\voz\\";
    bool set = false;
    std::string vue = env("VUEROOT", set);
    // Unlike the other roots here, this one follows the environment even in unit tests, and is
    // empty when the variable is unset.
    r.vue = set ? appendBackslash(vue) : "";
}

// Roots read before any initialisation are initialised first.
void ensureRoots(Roots& r) {
    if (r.initialised) return;
    if (UnitTest::unitTesting())
        initUnitTestRootsLocked(r);
    else
        initEngineRootsLocked(r);
}

}  // namespace

void initEngineRoots() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    initEngineRootsLocked(r);
}

void initUnitTestRoots() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    initUnitTestRootsLocked(r);
}

// Stores the context that getPanelLoadDirectory builds CAD paths from. The first call also reads
// the engine roots again, replacing those an earlier getter or init call had set; later calls
// leave the roots alone.
void setCadContext(int32_t flags, const char* name, int32_t major, int32_t minor) {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    // CADROOT is consulted only while no CAD root is held, so a non-empty text from setCadRoot is
    // kept.
    if (r.cad.empty()) {
        bool set = false;
        r.cad = env("CADROOT", set);
    }
    r.cadFlags = flags;
    // At most 127 characters are read, so a longer name is cut and a null one becomes empty.
    r.cadName = name ? std::string(name, strnlen(name, 127)) : "";
    r.cadMajor = major;
    r.cadMinor = minor;
    if (!r.rootsReady) {
        initEngineRootsLocked(r);
        r.rootsReady = true;
    }
}

std::string getCadRoot() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.cad;
}

int32_t setCadRoot(std::string_view text) {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.cad = std::string(text);
    // The result counts one more than the characters stored: "ABC" gives 4.
    return static_cast<int32_t>(r.cad.size()) + 1;
}

#define TW_ROOT_GETTER(fn, member)                   \
    std::string fn() {                               \
        Roots& r = roots();                          \
        std::lock_guard<std::mutex> lock(r.mutex);   \
        ensureRoots(r);                              \
        return r.member;                             \
    }
TW_ROOT_GETTER(getRtfRoot, rtf)
TW_ROOT_GETTER(getResRoot, res)
TW_ROOT_GETTER(getVozRoot, voz)
TW_ROOT_GETTER(getRelRoot, rel)
TW_ROOT_GETTER(getNdfRoot, ndf)
TW_ROOT_GETTER(getVueRoot, vue)
#undef TW_ROOT_GETTER

std::string getConfigDirectory() { return getRelRoot() + "CONFIG\\"; }
std::string getCalibDirectory() { return getRelRoot() + "CALIB\\"; }

// Unit tests get the name back unhashed, so their directories keep readable names.
std::string hashName(std::string_view name) {
    if (UnitTest::unitTesting()) return std::string(name);
    return hashnamer::hashName(name);
}

uint32_t hashModulo(std::string_view text, uint32_t modulus) { return hashnamer::hashModulo(text, modulus); }

std::string intToBase(uint32_t value, uint32_t base) { return hashnamer::intToBase(value, base); }

// Bit 0 of the CAD flags chooses between the RTF root and a versioned directory under the CAD
// root. A null panel means an empty name in the first case and the context's CAD name in the
// second.
std::string getPanelLoadDirectory(const char* panel) {
    Roots& r = roots();
    std::unique_lock<std::mutex> lock(r.mutex);
    ensureRoots(r);
    if ((r.cadFlags & 1) == 0) {
        std::string rtf = r.rtf;
        // The members needed are copied first, so the mutex is not held while the name is hashed.
        lock.unlock();
        return rtf + hashName(panel ? panel : "");
    }
    std::string cad = r.cad, name = panel ? std::string(panel) : r.cadName;
    char version[40];
    // Two digits are a minimum width: version 3.7 gives CADVER03.07\RTF. The buffer also holds the
    // longest 32-bit values.
    std::snprintf(version, sizeof version, "CADVER%02d.%02d\\RTF", static_cast<int>(r.cadMajor),
                  static_cast<int>(r.cadMinor));
    lock.unlock();
    // The CAD root is stored as given, without appendBackslash, hence the separator added here.
    return cad + "\\" + hashName(name) + "\\" + version;
}

// Formats before taking the lock and cuts the text at 255 characters. The module keeps its first 9
// characters, and both codes are narrowed to 16 bits, so 70000 would be stored as 4464.
void setLastErrorText(std::string_view module, int32_t code, int32_t systemError, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.errorModule = std::string(module.substr(0, 9));
    r.errorCode = static_cast<int16_t>(code);
    r.systemError = static_cast<int16_t>(systemError);
    r.errorText = text;
}

std::string getLastErrorText() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.errorText;
}

int32_t getLastErrorCode() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.errorCode;
}

// An empty text stays empty; adding a backslash would turn "no directory" into the root.
std::string appendBackslash(std::string_view source) {
    std::string s(source);
    if (!s.empty() && s.back() != '\\') s.push_back('\\');
    return s;
}

// Tokens count from 1, and a run of delimiters separates only once: token 2 of "a,,b" is "b".
// Asking for token 3, or for n below 1, gives an empty string.
std::string getNthToken(int32_t n, std::string_view text, std::string_view delimiters) {
    if (n <= 0) return {};
    std::size_t pos = 0;
    std::string_view token;
    for (int32_t i = 0; i < n; ++i) {
        while (pos < text.size() && delimiters.find(text[pos]) != std::string_view::npos) ++pos;
        if (pos >= text.size()) return {};
        std::size_t end = pos;
        while (end < text.size() && delimiters.find(text[end]) == std::string_view::npos) ++end;
        token = text.substr(pos, end - pos);
        pos = end;
    }
    return std::string(token);
}

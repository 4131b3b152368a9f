/*
 * Gives the engine a process environment of its own and puts the old one back afterwards. The
 * constructor makes the folders, links the plugins, writes the class-query file and then sets the
 * variables; the destructor undoes the variables and the query setting, while folders, links and
 * files stay on disk. Environment variables belong to the whole process, so the object must
 * outlive the engine work that relies on them.
 */
#include "HostEnvironment.h"

#include <cstdlib>
#include <fstream>

#include "compat/Error.h"
#include "sysframe/CxClassQuery.h"

namespace vexarhost {

HostEnvironment::HostEnvironment(const std::filesystem::path& work,
                                 const std::vector<std::pair<std::string, std::filesystem::path>>& plugins,
                                 const std::string& classQueryText, const std::map<std::string, std::string>& extra,
                                 const std::filesystem::path& releaseRoot)
    : work_(std::filesystem::absolute(work)),
      rel_(releaseRoot.empty() ? work_ / "rel" : std::filesystem::absolute(releaseRoot)) {
    // rtf, res, ndf and vue go below the work folder, the others below the release root, which may
    // lie elsewhere.
    for (const char* sub : {"bin", "config", "CALIB", "voz", "rtf", "res", "ndf", "vue"})
        std::filesystem::create_directories((sub == std::string("rtf") || sub == std::string("res") ||
                                             sub == std::string("ndf") || sub == std::string("vue"))
                                                ? work_ / sub
                                                : rel_ / sub);
    for (const auto& [name, target] : plugins) {
        std::error_code ec;
        // create_symlink fails on an existing name, so a link from an earlier run goes first. The
        // error code is ignored because usually there is nothing to remove.
        std::filesystem::remove(rel_ / "bin" / name, ec);
        // Made absolute because a relative link target would be resolved from the bin folder, not
        // from the current directory.
        std::filesystem::create_symlink(std::filesystem::absolute(target), rel_ / "bin" / name);
    }
    const std::filesystem::path query = work_ / "classquery.ini";
    {
        std::ofstream out(query, std::ios::binary);
        out << classQueryText;
        // Thrown before the first setVariable: a constructor that throws runs no destructor, so
        // changed variables would not be restored.
        if (!out) throw compat::Error(compat::err::FileAccess, "HostEnvironment", "Cannot write " + query.string());
    }
    setVariable("RELROOT", rel_.string());
    setVariable("IASROOT", rel_.string() + "\\voz");
    setVariable("RTFROOT", (work_ / "rtf").string());
    setVariable("RESROOT", (work_ / "res").string());
    setVariable("NDFROOT", (work_ / "ndf").string());
    setVariable("VUEROOT", (work_ / "vue").string());
    setVariable("FPXROOT", work_.string());
    setVariable("CADROOT", std::nullopt);
    setVariable("QKM", std::nullopt);
    // Comes after the defaults, so the caller's values replace them, CADROOT and QKM included.
    // SYSFRAME_CONFIG is set later and can't be overridden this way.
    for (const auto& [name, value] : extra) setVariable(name, value);
    setVariable("SYSFRAME_CONFIG", query.string());
    CxClassQuery::setConfigFile(query.string());
}

HostEnvironment::~HostEnvironment() {
    CxClassQuery::clearConfig();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

// Saves the old value only on the first change of a name; later calls must not replace it with a
// value set here. An empty optional records that the variable was unset, so the destructor removes
// it again.
void HostEnvironment::setVariable(const std::string& name, const std::optional<std::string>& value) {
    bool known = false;
    for (const auto& s : saved_) known = known || s.first == name;
    if (!known) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace vexarhost

/*
 * The readers of a CAD import get their progress display, their common way of giving up and their
 * value checks here. The checks throw an overflow error instead of narrowing a value silently; a
 * reader can add the item's name with namingItem and hand the result to cancelLoad, which logs,
 * tells the user and tidies up. The progress functions all work on the one shared progress window.
 */
#include "project/mdlCadImport.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"

namespace mdlCadImport {

frmPlexoraProgressBar& progress() { return frmPlexoraProgressBar::instance(); }

void setProgressLabel(const std::string& text) {
    progress().lblMessage.setCaption(text);
    // The load runs on without returning to the event loop, so the new caption may not be painted
    // until events are pumped here.
    ui::pumpEvents();
}

void setProgressBar(float min, float max, float value) {
    ui::Progress& bar = progress().ProgressBar;
    // The limits go in before the value, so that the value is set against the new range and not
    // the previous one.
    bar.setMin(min);
    bar.setMax(max);
    bar.setValue(value);
    ui::pumpEvents();
}

void setProgressValue(float value) {
    progress().ProgressBar.setValue(value);
    ui::pumpEvents();
}

bool cancelLoad(std::string_view procedure, const std::string& text, const compat::Error* error,
                const std::string& logDetail) {
    std::string logName = "TracewiseErr.log";
    std::string message = "Error in clsProject:" + std::string(procedure) + "\r\n\r\n" + text;
    if (!logDetail.empty()) message += "\r\n\r\n" + logDetail;
    // Without an error object the log gets the number "0" and an empty description and source.
    FileUtilk7r::logError(logName, message, false, error ? error->description : std::string(),
                          error ? std::to_string(error->number) : std::string("0"),
                          error ? error->source : std::string(), false, false);
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "K7R Tracewise");
    if (g_clsPlexora) g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    if (!mdlMain::g_strSettingsDir.empty()) {
        const std::filesystem::path temp = compat::findCaseInsensitive(mdlMain::g_strSettingsDir, "TempNDF.VX");
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not stop the progress window from being unloaded.
        std::error_code ignored;
        if (!temp.empty()) std::filesystem::remove(temp, ignored);
    }
    progress().unload();
    // The result is constant, so a reader can end with "return cancelLoad(...)".
    return false;
}

compat::Error namingItem(const compat::Error& e, std::string_view item) {
    return compat::Error(e.number, e.source, e.description + " (" + std::string(item) + ")", e.helpFile,
                         e.helpContext);
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

void requireFinite(double v, std::string_view what) {
    if (!std::isfinite(v))
        throw compat::Error(compat::err::Overflow, "clsProject",
                            "The " + std::string(what) + " is not a finite number");
}

int16_t geometryNumber(int32_t n, std::string_view what) {
    // Without this test the cast would wrap: 40000 would become -25536 and name another geometry.
    if (n < -32768 || n > 32767)
        throw compat::Error(compat::err::Overflow, "clsProject",
                            "Overflow: the geometry number " + std::to_string(n) + " of " + std::string(what) +
                                " is not a 16-bit number");
    return static_cast<int16_t>(n);
}

int16_t loopCount(std::size_t n, std::string_view list) {
    // 32767 entries still pass; 32768 would turn into -32768 in the cast, and a loop up to it
    // would not run at all.
    if (n > 32767)
        throw compat::Error(compat::err::Overflow, "clsProject",
                            "Overflow: " + std::string(list) + " holds " + std::to_string(n) +
                                " entries, more than the 32767 the import counts");
    return static_cast<int16_t>(n);
}

}  // namespace mdlCadImport

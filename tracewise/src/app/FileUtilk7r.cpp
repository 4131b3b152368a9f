#include "app/FileUtilk7r.h"

#include <exception>
#include <string_view>

#include "app/DirectoryUtilk7rLog.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainShutdown.h"
#include "compat/DateTime.h"
#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"

namespace FileUtilk7r {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Runs one step of the logger; its failure is swallowed.
template <class F>
void attempt(F&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

std::string buildBlock(const std::string& logPath, const std::string& message, const std::string& description,
                       const std::string& number, const std::string& source) {
    std::string timeStamp;
    attempt([&] { timeStamp = compat::regionalDateTimeText(compat::DateTime::now()); });
    std::string block;
    for (const std::string& line : {std::string("An internal software error has occurred."),
                                    std::string("Please report this error to your system support contact."),
                                    "This error has been logged to " + logPath + ".", message,
                                    "Err.Description: " + description, "Err.Number: " + number,
                                    "Err.Source: " + source, "TimeStamp: " + timeStamp}) {
        if (!block.empty()) block += kCrLf;
        block += line;
    }
    return block;
}

}  // namespace

std::string getErrorLogPath() { return DirectoryUtilk7r::getLogDirectory() + "/tracewise.log"; }

void logError(std::string& logName, std::string& message, bool overwrite, const std::string& description,
              const std::string& number, const std::string& source, bool showDialog, bool exitProgram) {
    std::string logPath;
    attempt([&] { logPath = getErrorLogPath(); });
    logName = logPath;

    std::string block;
    attempt([&] { block = buildBlock(logPath, message, description, number, source); });
    message = block;

    attempt([&] {
        const auto file = compat::resolveOrSelf(logPath);
        const std::string text = block + std::string(kCrLf);
        if (overwrite)
            compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& w) { w.write(text); },
                                        compat::Unmappable::Question);
        else
            compat::appendTextFile(file, text);
    });

    if (showDialog) {
        attempt([&] { mdlMain::showMessageBox(block, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Error Message"); });
    }

    attempt([&] { message = block + std::string(kCrLf) + "Error logged in " + logPath; });

    if (exitProgram && mdlMain::g_blnDebug) {
        attempt([&] {
            const ui::MsgResult answer = mdlMain::showMessageBox(
                "You are currently in debug mode.\r\nWould you like to log the error without exiting Tracewise?",
                ui::MsgButtons::YesNo, ui::MsgIcon::None, "Tracewise Debug Mode Query", ui::MsgResult::No);
            if (answer == ui::MsgResult::Yes) exitProgram = false;
        });
    }

    if (exitProgram) {
        mdlMain::g_blnTerminating = true;
        mdlMain::exitApplication(1);
    }
}

bool reportStep(const std::string& message, const std::function<void()>& step) {
    compat::Error failure(0, "", "");
    try {
        step();
        return true;
    } catch (const compat::Error& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = compat::Error(compat::err::Internal, "", e.what());
    }
    std::string logName = "TracewiseErr.log";
    std::string text = message;
    logError(logName, text, false, failure.description, std::to_string(failure.number), failure.source, true, true);
    return false;
}

}  // namespace FileUtilk7r

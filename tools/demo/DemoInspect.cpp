/*
 * Takes one compiled board instance through three programs in a fixed order, each step leaving
 * files below the work folder for a later one. The image step comes first, then the engine reads a
 * scenario written here and leaves a transcript, and the transcript names the results file and
 * board folder that the summary step needs. A step that goes wrong ends the whole inspection
 * through an exception whose text starts with the step's name. A critical error in the transcript
 * of a run that succeeded is only recorded in the outcome, so the caller has to look at it.
 */
#include "DemoInspect.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "BoardCompiler.h"
#include "compat/Error.h"
#include "compat/Process.h"
#include "compat/TextFile.h"

namespace fs = std::filesystem;

namespace demo {
namespace {

const char* const source = "demo::inspectInstance";

[[noreturn]] void fail(const std::string& step, const std::string& what) {
    throw compat::Error(compat::err::InvalidArgument, source, step + ": " + what);
}

// The last lines of a program's output, for a message.
std::string tail(const std::string& output) {
    // Trailing line breaks go first, so output made only of them also counts as "no output".
    std::string text = output;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The end is kept because a program's last words usually tell why it stopped: 2500 characters
    // become "..." and the last 2000.
    if (text.size() > 2000) text = "..." + text.substr(text.size() - 2000);
    return text.empty() ? "no output" : text;
}

// Runs one program; its exit code must be 0.
std::string run(const std::string& step, const fs::path& program, const std::vector<std::string>& arguments,
                const fs::path& about) {
    compat::ProcessOptions options;
    // Both the returned text and the failure messages are taken from the captured output.
    options.captureOutput = true;
    compat::ProcessResult r;
    try {
        r = compat::runProcess(program, arguments, options);
    } catch (const compat::Error& e) {
        fail(step, program.string() + " cannot be started: " + e.description);
    }
    if (!r.started) fail(step, program.string() + " cannot be started");
    // Tested before the exit code, so that a crash is reported with its signal number and not as
    // an ordinary exit.
    if (r.signal != 0)
        fail(step, program.string() + " ended by signal " + std::to_string(r.signal) + " on " + about.string() + ": " +
                       tail(r.output));
    if (r.exitCode != 0)
        fail(step, program.string() + " exited " + std::to_string(r.exitCode) + " on " + about.string() + ": " +
                       tail(r.output));
    return r.output;
}

std::string readText(const std::string& step, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(step, file.string() + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scenario value: one line, no blanks at either end (the reader trims them).
std::string value(const std::string& key, const std::string& text) {
    // Each value stands on its own "key=value" line, so a line break inside one would begin
    // another entry. Blanks in the middle pass: "a b" is accepted, " a" and an empty text are not.
    if (text.empty() || text.find_first_of("\r\n") != std::string::npos || text.front() == ' ' ||
        text.back() == ' ' || text.front() == '\t' || text.back() == '\t')
        fail("vexarhost", "the " + key + " \"" + text + "\" cannot be written into a scenario");
    return text;
}

// Splits at line feeds and drops one carriage return before each, so both line ending styles read
// alike. Empty lines stay: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The rest of the line behind the prefix. The result is empty both when the prefix is missing and
// when nothing follows it, and the callers treat the two alike.
std::string after(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : std::string();
}

}  // namespace

InspectionOutcome inspectInstance(const DemoTools& tools, const InstanceInspection& instance) {
    // Paths are made absolute because they go into the scenario and onto command lines, where a
    // relative one would depend on the reader's current folder.
    const fs::path work = fs::absolute(instance.work);
    const fs::path images = work / "images";
    const fs::path hostWork = work / "host";
    std::error_code ec;
    fs::create_directories(images, ec);
    // Skipped after a failure, since a second call would overwrite the first error in ec.
    if (!ec) fs::create_directories(hostWork, ec);
    if (ec) fail("work folder", work.string() + ": " + ec.message());

    // The images, and the thickness tables of the board's FOV cross reference.
    std::vector<std::string> synth = {"--board", fs::absolute(instance.rtfRoot).string(), instance.program, instance.key,
                                      "--out", images.string(), "--calib", fs::absolute(instance.relRoot).string()};
    // Without a plant file the option is left out altogether, and the RTF root is named in failure
    // messages instead.
    if (!instance.plants.empty()) synth.insert(synth.end(), {"--plant", fs::absolute(instance.plants).string()});
    run("xraysynth", tools.xraysynth, synth, instance.plants.empty() ? instance.rtfRoot : instance.plants);

    // The engine over the release root, on the compiled instance, with the
    // frame size of the compiler and xraysynth.
    boardcomp::CompileSettings frame;
    try {
        frame = boardcomp::readCompileSettings(fs::absolute(instance.relRoot).string());
    } catch (const std::exception& e) {
        fail("vexarhost", e.what());
    }
    const fs::path scenario = work / "inspect.ini";
    const fs::path transcriptFile = work / "transcript.txt";
    const std::string text =
        "[IMGMGR]\nsysFrameWidth=" + std::to_string(frame.frameWidth) + "\nsysFrameHeight=" +
        std::to_string(frame.frameHeight) + "\n\n[images]\nfolder=" + value("image folder", images.string()) +
        "\n\n[compiled]\nrelease=" + value("release root", fs::absolute(instance.relRoot).string()) +
        "\nrtf=" + value("RTF root", fs::absolute(instance.rtfRoot).string()) +
        "\npanel=" + value("program name", instance.program) + "\nkey=" + value("instance key", instance.key) +
        "\n\n[run]\ntype=inspection\nprocessors=2\n";
    try {
        compat::AtomicFileWriter w(scenario);
        w.writeBytes(text);
        w.commit();
    } catch (const std::exception& e) {
        fail("vexarhost", scenario.string() + " cannot be written: " + e.what());
    }
    std::error_code gone;
    // A transcript left by an earlier run in the same folder could otherwise be taken for this
    // run's. On a first run there is nothing to remove, which is not an error.
    fs::remove(transcriptFile, gone);
    try {
        run("vexarhost", tools.vexarhost, {scenario.string(), hostWork.string(), transcriptFile.string()}, scenario);
    } catch (const compat::Error& e) {
        // The engine calls that failed and its critical errors, from the transcript.
        std::string why;
        // Of the "call " lines, those holding " -> 0" are dropped: one ending in " -> 5" is quoted
        // in the message, one ending in " -> 0" is not.
        std::ifstream in(transcriptFile, std::ios::binary);
        for (std::string l; std::getline(in, l);)
            if ((l.rfind("call ", 0) == 0 && l.find(" -> 0") == std::string::npos) || l.rfind("critical error: ", 0) == 0)
                why += "\n" + l;
        // With no transcript, or none of these lines in it, the first error goes on unchanged.
        if (why.empty()) throw;
        throw compat::Error(e.number, e.source, e.description + "\n" + transcriptFile.string() + ":" + why);
    }

    InspectionOutcome outcome;
    fs::path resultsFile, boardFolder;
    // When a line occurs more than once, the last file or folder named wins.
    for (const std::string& l : lines(readText("vexarhost", transcriptFile))) {
        if (const std::string r = after(l, "results file: "); !r.empty()) resultsFile = r;
        if (const std::string b = after(l, "board folder: "); !b.empty()) boardFolder = b;
        if (!after(l, "critical error: ").empty()) outcome.criticalError = true;
    }
    if (resultsFile.empty()) fail("vexarhost", transcriptFile.string() + " names no results file");
    if (boardFolder.empty()) fail("vexarhost", transcriptFile.string() + " names no board folder");

    // The summary against the planted defects.
    const fs::path planted = images / "planted.txt";
    std::vector<std::string> summaryArguments = {resultsFile.string(), (boardFolder / "RPTCAD.RTF").string(),
                                                 planted.string()};
    // The two extra arguments go together, root first and program name second, behind the three
    // fixed ones.
    if (!instance.ndfRoot.empty())
        summaryArguments.insert(summaryArguments.end(), {fs::absolute(instance.ndfRoot).string(), instance.program});
    outcome.summary = run("ressummary", tools.ressummary, summaryArguments, resultsFile);
    const std::vector<std::string> summary = lines(outcome.summary);
    // "components left out: none" or "components left out: N: C1 C2 ...".
    for (const std::string& l : summary)
        if (const std::string left = after(l, "components left out: "); !left.empty() && left != "none") {
            // From "2: C1 C2" the text behind the first colon is split at blanks into C1 and C2.
            // Without a colon the whole text is split.
            std::istringstream words(left.substr(left.find(':') == std::string::npos ? 0 : left.find(':') + 1));
            for (std::string w; words >> w;) outcome.leftOut.push_back(w);
        }
    std::string last;
    // Searches from the end for the last line that isn't empty. If there is none, last stays empty
    // and the check below fails.
    for (auto it = summary.rbegin(); it != summary.rend() && last.empty(); ++it) last = *it;
    char rest = 0;
    // Exactly three conversions are wanted. The extra %c catches anything behind the third number:
    // "planted 4, found 4, false calls 0" gives 3, but with " x" added it gives 4 and is refused.
    if (std::sscanf(last.c_str(), "planted %d, found %d, false calls %d%c", &outcome.planted, &outcome.found,
                    &outcome.falseCalls, &rest) != 3)
        fail("ressummary", "the summary of " + resultsFile.string() + " ends with \"" + last +
                               "\", not \"planted N, found M, false calls K\"");
    return outcome;
}

}  // namespace demo

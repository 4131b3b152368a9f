// The settings file PlexoraSettings.xml in the settings folder: written line by
// line in Windows-1252 without an XML declaration, CR LF, through a temporary
// file that replaces the old one only when the whole file is written; read with
// the SAX reader and clsXMLPlexoraSettings.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/clsXMLErrorHandler.h"
#include "app/clsXMLPlexoraSettings.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlRegional.h"
#include "app/mdlXMLText.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"
#include "saxxml/SaxReader.h"

namespace fs = std::filesystem;

namespace {

std::string settingsFilePath() { return mdlMain::g_strSettingsDir + "/PlexoraSettings.xml"; }

// One blank, the name, "=", and the escaped value in double quotes.
std::string attr(const char* name, const std::string& value) {
    // Only the value is escaped, so the name has to be a valid attribute name as it stands.
    return std::string(" ") + name + "=\"" + mdlXMLText::escapeText(value) + "\"";
}
// A double passed here would convert silently and lose its fraction, 62.5 becoming 62, so such
// values go through englishNumber first.
std::string attr(const char* name, int32_t value) { return attr(name, std::to_string(value)); }

std::string englishNumber(double v) { return mdlRegional::getEnglishNumberString(v); }
std::string flagText(bool v) { return std::to_string(mdlRegional::getIntegerFromBoolean(v)); }

// "From" or "To" of a band: a number, or a text that reads as one, in the English form; any other text as it is.
std::string boundText(const compat::Variant& v) {
    // Numbers are put in the English form so that the file reads the same under any regional
    // setting.
    switch (v.type()) {
        case compat::Variant::Type::Integer:
        case compat::Variant::Type::Long:
        case compat::Variant::Type::Double: return englishNumber(v.toDouble());
        case compat::Variant::Type::String: {
            const std::string s = v.toString();
            double x = 0;
            // Where the decimal sign is a comma, the text "22,1" is read as a number and written
            // in the English form, while "Max" does not parse and stays as it is.
            return compat::tryParseRegionalNumber(s, x) ? mdlRegional::getEnglishNumberString(RegionalText(s)) : s;
        }
        default: return v.toString();
    }
}

// Puts all the single values into the attributes of the root element. The line only opens the
// element; SavePlexoraSettingsToXML writes the closing tag last.
std::string rootLine(const clsPlexora& p) {
    return "<Plexora_Settings" + attr("window_state", p.intWindowState) + attr("height", p.intHeight) +
           attr("width", p.intWidth) + attr("top", p.intTop) + attr("left", p.intLeft) +
           attr("splitter_pane1_height", englishNumber(p.dblSplitterPane1Height)) +
           attr("world_view_on", flagText(p.blnWorldViewOn)) + attr("world_view_left", p.lngWorldViewLeft) +
           attr("world_view_right", p.lngWorldViewRight) + attr("world_view_top", p.lngWorldViewTop) +
           attr("world_view_bottom", p.lngWorldViewBottom) + attr("units_of_measurement", p.intUnitsOfMeasurement) +
           attr("decimal_places", p.intDecimalPlaces) + attr("machine_series", p.strMachineSeries) +
           attr("model", p.strModel) + attr("solder_thickness_table", p.strSolderThicknessTable) +
           attr("panel_thickness", englishNumber(p.dblPanelThickness)) +
           attr("trailing_edge_detection", p.intTrailingEdgeDetection) +
           attr("middle_rail_option", p.intMiddleRailOption) + attr("defect_analyzer", p.intDefectAnalyzer) +
           attr("heed_scan_on", p.intHeedscanOn) + attr("stage_speed", p.intStageSpeed) +
           attr("default_project_save_directory", p.strDefaultProjectSaveDirectory) +
           attr("work_by_pin_name", flagText(p.blnWorkByPinName)) +
           attr("default_threshold_file", p.strDefaultThresholdFile) + attr("vx_path", p.strVXPath) +
           attr("threshold_path", p.strThresholdPath) + attr("report_path", p.strReportPath) +
           attr("package_library_path", p.strPackageLibraryPath) +
           attr("threshold_library_path", p.strThresholdLibraryPath) + ">";
}

// The lines of one FOV table; a table without a "NewFOV" entry gains an empty one.
std::vector<std::string> fovTableLines(const std::string& key, compat::Dictionary& table) {
    // The entry goes into the table passed in and not into a copy, so the Item call below finds it
    // and it is still there after the save.
    if (!table.Exists("NewFOV")) table.Set("NewFOV", "");
    std::vector<std::string> lines;
    lines.push_back("<FOV_Defaults" + attr("key", key) + " > ");
    lines.push_back("<Attrib" + attr("key", "UseAdd") + attr("val", table.Item("UseAdd").toString()) + "/>");
    lines.push_back("<Attrib" + attr("key", "NewFOV") + attr("val", table.Item("NewFOV").toString()) + "/>");
    lines.push_back("<FOV_Groups>");
    int32_t number = 0;
    for (const compat::Variant& entry : *table.Item("FOV_Groups").toCollection()) {
        ++number;
        const auto band = entry.toDictionary();
        // The third band is written as open-ended whatever its own "To" holds; the other bands
        // keep theirs.
        const std::string to = number == 3 ? std::string("Max") : boundText(band->Item("To"));
        lines.push_back("<FOV_LineItem" + attr("From", boundText(band->Item("From"))) + attr("To", to) +
                        attr("FOV", band->Item("FOV").toString()) + attr("Snap", band->Item("Snap").toString()) +
                        attr("Resolution", band->Item("Resolution").toString()) + "/>");
    }
    lines.push_back("</FOV_Groups>");
    lines.push_back("</FOV_Defaults>");
    return lines;
}

}  // namespace

// Writes the file as a chain of steps, each run through the step lambda, which catches and logs
// failures. Once stopped is set, the remaining steps do nothing, commit included, so the code
// between them needs no error checks of its own. The order of the steps is the order of the lines
// in the file.
void clsPlexora::SavePlexoraSettingsToXML() {
    const std::string path = settingsFilePath();
    // Looked up before anything is written, because the message at the end depends on whether an
    // older file exists.
    const bool hadFile = !compat::resolveCaseInsensitive(path).empty();
    bool stopped = false;

    // Runs one step; a failure is logged, and outside the debug modes writing stops.
    auto step = [&](auto&& fn) {
        if (stopped) return;
        compat::Error failure(0, "", "");
        try {
            fn();
            return;
        } catch (const compat::Error& e) {
            failure = e;
        } catch (const std::exception& e) {
            // Exceptions of other kinds carry no error number, so they are logged under the
            // internal one with their own text.
            failure = compat::Error(compat::err::Internal, "", e.what());
        }
        std::string logName = "TracewiseErr.log";
        std::string message = "Error in clsPlexora:savePlexoraSettingsToXML";
        FileUtilk7r::logError(logName, message, false, failure.description, std::to_string(failure.number),
                              failure.source, false, false);
        // In debug mode a failed step is left out and the rest goes on, so a file can be committed
        // without the lines of that step.
        if (!mdlMain::g_blnDebug) stopped = true;
    };

    step([&] {
        // The error code keeps the directory test from throwing; create_directories is called
        // without one, so its failure is thrown and step logs it.
        std::error_code ec;
        if (!fs::is_directory(compat::resolveOrSelf(mdlMain::g_strSettingsDir), ec))
            fs::create_directories(mdlMain::g_strSettingsDir);
    });
    // Optional because the writer is built inside a step: when its constructor throws, out stays
    // empty and the failure has been logged.
    std::optional<compat::AtomicFileWriter> out;
    step([&] { out.emplace(path); });
    // Debug mode does not set stopped by itself, and the later steps would then use an empty out.
    if (!out) stopped = true;  // nothing can be written, in any mode

    // The text is built inside the step, so a failure while reading a value is handled like a
    // failure to write the line.
    auto line = [&](auto&& build) { step([&] { out->writeLine(build()); }); };

    line([&] { return rootLine(*this); });
    line([] { return std::string(" <Processes>"); });
    // An absent collection still gets its opening and closing tags, so the file has the same
    // sections either way.
    if (colProcesses_) {
        for (const auto& process : *colProcesses_) {
            line([&] { return "  <Process" + attr("name", process->strProcess) + ">"; });
            // A process without a colour table is written as an empty element.
            if (const auto& colors = process->colColors()) {
                for (const auto& color : *colors)
                    line([&] {
                        return "  <Color" + attr("property", color->strProperty) +
                               attr("hexcolor", color->lngHexColor()) + "/>";
                    });
            }
            line([] { return std::string(" </Process>"); });
        }
    }
    line([] { return std::string(" </Processes>"); });
    line([] { return std::string(" <SolderThicknessTables>"); });
    if (colSolderThicknessTables_) {
        for (const compat::Variant& name : *colSolderThicknessTables_)
            line([&] { return "<SolderThicknessTable" + attr("name", name.toString()) + "/>"; });
    }
    line([] { return std::string(" </SolderThicknessTables>"); });
    line([] { return std::string(" <ToolBarProjectLists>"); });
    if (colToolBarProjectList_) {
        for (const compat::Variant& project : *colToolBarProjectList_)
            line([&] { return "<ToolBarProjectList" + attr("project", project.toString()) + "/>"; });
    }
    line([] { return std::string(" </ToolBarProjectLists>"); });
    line([] { return std::string("<Defaults>"); });
    std::vector<std::string> keys;
    // When this step fails, keys stays empty and the loop below writes no table.
    step([&] { getAppLevelFOVKeys(keys); });
    for (const std::string& key : keys) {
        // One table is one step: a table that cannot be written leaves no line of itself.
        step([&] {
            // Thrown inside the step, so a missing collection is logged. Outside debug mode the
            // first key ends the writing; in debug mode it is logged for each of the keys.
            if (!colDefaults_) throw compat::Error(compat::err::ObjectNotSet, "clsPlexora", "colDefaults is not set");
            const auto table = colDefaults_->Item(key).toDictionary();
            // fovTableLines returns the complete list before the first line is written, so a bad
            // entry in the last band is found while nothing of the table is in the file.
            for (const std::string& l : fovTableLines(key, *table)) out->writeLine(l);
        });
    }
    line([] { return std::string("</Defaults>"); });
    line([] { return std::string("</Plexora_Settings>"); });
    // The old file is replaced only here. After an earlier stop this step is skipped, and a
    // failure of the commit itself can still set stopped for the test below.
    step([&] { out->commit(); });

    // In debug mode this is reached only when the writer could not be created; other failures
    // there show in the log alone.
    if (stopped) {
        out.reset();  // the temporary goes; the old file stays as it was
        mdlMain::showMessageBox(std::string("Error occured while saving application settings.\r\n\r\n") +
                                    (hadFile ? "The previous settings file is unchanged."
                                             : "Tracewise will use system defaults for application settings\r\n"
                                               "the next time it is run."),
                                ui::MsgButtons::Ok, ui::MsgIcon::Information);
    }
}

// Reads the file into this object through a content handler that holds a reference to it. A
// failure at any point is logged and not passed on, so the caller gets no sign of it.
void clsPlexora::GetPlexoraSettingsFromXML() {
    try {
        // The saved name is matched to the one on disk, and both the handler and the parser get
        // this same path.
        const std::string file = compat::resolveOrSelf(settingsFilePath()).string();
        saxxml::SaxReader reader;
        reader.setContentHandler(std::make_shared<clsXMLPlexoraSettings>(*this, file));
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());

        // The four collections are renewed before the parse, so entries from an earlier load do
        // not mix with those of the file.
        colProcesses(std::make_shared<::colProcesses>());
        colSolderThicknessTables(std::make_shared<compat::Collection>());
        colToolBarProjectList(std::make_shared<compat::Collection>());
        colDefaults(std::make_shared<compat::Collection>());

        reader.parseFile(file);

        std::vector<std::string> keys;
        getAppLevelFOVKeys(keys);
        // Has to follow the parse, since it keeps the tables that were read, fills in the missing
        // ones and puts them in the fixed order. A file with only "Fell|M830" ends up with that
        // table and 12 built-in ones.
        repairAppLevelFOVDefaults();
    } catch (const std::exception& e) {
        // One handler serves both kinds of exception: a compat::Error supplies its own number,
        // description and source, while any other gets the internal number, its what() text and an
        // empty source.
        const auto* error = dynamic_cast<const compat::Error*>(&e);
        std::string logName = "TracewiseErr.log";
        std::string message = "Error in clsPlexora:GetPlexoraSettingsFromXML";
        FileUtilk7r::logError(logName, message, false, error ? error->description : std::string(e.what()),
                              std::to_string(error ? error->number : compat::err::Internal),
                              error ? error->source : std::string(), true, true);
    }
}

/*
 * Turns the start tags of the settings file into changes on one settings object. startElement
 * chooses the work by element name, and step runs it, turning an exception into a report. The
 * order of the tags matters: Color uses the name left by the latest Process, while Attrib,
 * FOV_Groups and FOV_LineItem use the key left by the latest FOV_Defaults. Alongside this,
 * attribute() notes which attribute is being read, so that report can name it together with the
 * line from the locator.
 */
#include "app/clsXMLPlexoraSettings.h"

#include <exception>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "saxxml/Attributes.h"

namespace {

// Turns a null pointer into an ObjectNotSet error that names the missing object, which step then
// reports. The result is a plain reference and does not keep the object alive.
template <class T>
T& present(const std::shared_ptr<T>& p, const char* what) {
    if (!p) throw compat::Error(compat::err::ObjectNotSet, "clsXMLPlexoraSettings", std::string(what) + " is not set");
    return *p;
}

// Both readers return an int32_t but differ in range: toInteger is for 16-bit values, toLong for
// 32-bit ones such as window positions and colours.
int32_t readInteger(const std::string& text) { return compat::Variant(text).toInteger(); }
int32_t readLong(const std::string& text) { return compat::Variant(text).toLong(); }
double readEnglishDouble(const std::string& text) {
    return compat::Variant(mdlRegional::getRegionalStringFromEng(text)).toDouble();
}

// "From" and "To" of a band: a number becomes regional text; the words stay.
std::string readBound(const std::string& text) {
    // Upper case serves the comparison only: "min" is recognised and returned as "min", not as
    // "MIN".
    const std::string upper = compat::upperCase(text);
    if (upper == "MIN" || upper == "MAX" || upper == "--") return text;
    return mdlRegional::getRegionalStringFromEng(text);
}

}  // namespace

// Keeps a reference to the target, which must therefore outlive the handler. The file name is used
// for messages, not to open anything.
clsXMLPlexoraSettings::clsXMLPlexoraSettings(clsPlexora& target, std::string settingsFile)
    : target_(target), file_(std::move(settingsFile)) {}

// Stores the address only, so the locator must stay valid for as long as start tags are being
// handled.
void clsXMLPlexoraSettings::documentLocator(const saxxml::Locator& locator) { locator_ = &locator; }

std::string clsXMLPlexoraSettings::getAttributeOrEmpty(const saxxml::Attributes& attributes,
                                                       std::string_view name) const {
    const std::string* v = attributes.find(name);
    return v ? *v : std::string();
}

void clsXMLPlexoraSettings::report(const std::string& description, int32_t number, const std::string& source,
                                   std::string_view element, std::string_view attribute) {
    std::string place = "\"" + file_ + "\"";
    if (locator_) place += ", line " + std::to_string(locator_->line());
    place += ", element \"" + std::string(element) + "\"";
    if (!attribute.empty()) place += ", attribute \"" + std::string(attribute) + "\"";
    std::string logName = "TracewiseErr.log";
    std::string message = "Error in clsXMLPlexoraSettings:startElement\r\n" + place;
    FileUtilk7r::logError(logName, message, false, description, std::to_string(number), source, true, true);
}

const std::string& clsXMLPlexoraSettings::attribute(const saxxml::Attributes& attributes, const char* name) {
    // Noted before the lookup, so that an error about an absent attribute already carries its
    // name.
    currentAttribute_ = name;
    return attributes.value(name);
}

// Runs one unit of work and reports its failure. Nothing is rolled back: whatever fn changed
// before it threw stays changed.
template <class F>
void clsXMLPlexoraSettings::step(std::string_view element, F&& fn) {
    // Drops the name left by the previous step; otherwise a failure before the first attribute is
    // read would be blamed on that one.
    currentAttribute_.clear();
    try {
        fn();
    } catch (const compat::Error& e) {
        // This handler has to precede the one for std::exception, which is a base of compat::Error
        // and would otherwise catch it and lose its number and source.
        report(e.description, e.number, e.source, element, currentAttribute_);
    } catch (const std::exception& e) {
        report(e.what(), compat::err::Internal, "", element, currentAttribute_);
    }
}

void clsXMLPlexoraSettings::startElement(const std::string&, const std::string& localName, const std::string&,
                                         const saxxml::Attributes& a) {
    if (localName == "Plexora_Settings") {
        // Not wrapped in a step, because readRoot makes one for each attribute; a single step here
        // would skip all attributes after a failed one.
        readRoot(a);
    } else if (localName == "Process") {
        step(localName, [&] {
            const std::string name = attribute(a, "name");
            // Set before Add, so the Color elements that follow look for this name even if adding
            // the table fails.
            strCurrentProcess = name;
            present(target_.colProcesses(), "colProcesses").Add(name, "", name);
        });
    } else if (localName == "Color") {
        step(localName, [&] {
            const std::string property = attribute(a, "property");
            // Needs the 32-bit reader: a packed colour goes up to 16777215 for white.
            const int32_t color = readLong(attribute(a, "hexcolor"));
            // Both attributes are read by now, so a failed table lookup or Add must not be
            // reported as a fault of hexcolor.
            currentAttribute_.clear();
            const auto table = present(target_.colProcesses(), "colProcesses").Item(strCurrentProcess);
            present(table->colColors(), "colColors").Add(property, color, property);
        });
    } else if (localName == "SolderThicknessTable") {
        step(localName, [&] {
            const std::string name = attribute(a, "name");
            present(target_.colSolderThicknessTables(), "colSolderThicknessTables").Add(compat::Variant(name), name);
        });
    } else if (localName == "ToolBarProjectList") {
        step(localName, [&] {
            const std::string project = attribute(a, "project");
            present(target_.colToolBarProjectList(), "colToolBarProjectList").Add(compat::Variant(project), project);
        });
    } else if (localName == "FOV_Defaults") {
        step(localName, [&] { readFOVDefaults(a); });
    } else if (localName == "Attrib") {
        step(localName, [&] { readAttrib(a); });
    } else if (localName == "FOV_Groups") {
        step(localName, [&] {
            // Puts an empty list into the current table. readLineItem fetches it from there, so
            // this element has to come before the FOV_LineItem elements of its table.
            const auto table = present(target_.colDefaults(), "colDefaults").Item(strCurrentFOVKey).toDictionary();
            table->Set("FOV_Groups", std::make_shared<compat::Collection>());
        });
    } else if (localName == "FOV_LineItem") {
        step(localName, [&] { readLineItem(a); });
    }
}

// The small helpers below pair an attribute name with a conversion and a target field. They read
// through attribute(), so an absent attribute is a reported error of its own step and not a silent
// default.
void clsXMLPlexoraSettings::readRoot(const saxxml::Attributes& a) {
    clsPlexora& p = target_;
    // Each attribute is one step; a failed one leaves its property as it was.
    auto read = [&](const char* name, auto&& assign) {
        step("Plexora_Settings", [&] { assign(attribute(a, name)); });
    };
    auto integer = [&](const char* name, int32_t& field) { read(name, [&](const std::string& v) { field = readInteger(v); }); };
    auto longInt = [&](const char* name, int32_t& field) { read(name, [&](const std::string& v) { field = readLong(v); }); };
    auto dbl = [&](const char* name, double& field) { read(name, [&](const std::string& v) { field = readEnglishDouble(v); }); };
    auto flag = [&](const char* name, bool& field) {
        read(name, [&](const std::string& v) { field = mdlRegional::getBooleanFromString(v); });
    };
    auto text = [&](const char* name, std::string& field) { read(name, [&](const std::string& v) { field = v; }); };

    integer("window_state", p.intWindowState);
    // Window placement in twips is read in the 32-bit range: wide screens exceed 16 bits.
    longInt("height", p.intHeight);
    longInt("width", p.intWidth);
    longInt("top", p.intTop);
    longInt("left", p.intLeft);
    dbl("splitter_pane1_height", p.dblSplitterPane1Height);
    flag("world_view_on", p.blnWorldViewOn);
    longInt("world_view_left", p.lngWorldViewLeft);
    longInt("world_view_right", p.lngWorldViewRight);
    longInt("world_view_top", p.lngWorldViewTop);
    longInt("world_view_bottom", p.lngWorldViewBottom);
    integer("units_of_measurement", p.intUnitsOfMeasurement);
    integer("decimal_places", p.intDecimalPlaces);
    text("machine_series", p.strMachineSeries);
    text("model", p.strModel);
    text("solder_thickness_table", p.strSolderThicknessTable);
    dbl("panel_thickness", p.dblPanelThickness);
    integer("trailing_edge_detection", p.intTrailingEdgeDetection);
    integer("middle_rail_option", p.intMiddleRailOption);
    integer("defect_analyzer", p.intDefectAnalyzer);
    integer("heed_scan_on", p.intHeedscanOn);
    integer("stage_speed", p.intStageSpeed);
    text("default_project_save_directory", p.strDefaultProjectSaveDirectory);
    flag("work_by_pin_name", p.blnWorkByPinName);
    text("default_threshold_file", p.strDefaultThresholdFile);
    text("vx_path", p.strVXPath);
    text("threshold_path", p.strThresholdPath);
    text("report_path", p.strReportPath);
    text("package_library_path", p.strPackageLibraryPath);
    text("threshold_library_path", p.strThresholdLibraryPath);
}

// Opens a new defaults table and makes its key the current one for the elements that follow.
void clsXMLPlexoraSettings::readFOVDefaults(const saxxml::Attributes& a) {
    compat::Collection& defaults = present(target_.colDefaults(), "colDefaults");
    auto table = std::make_shared<compat::Dictionary>();
    // Read without an error when absent, because a missing key is the sign of an older file and is
    // handled just below.
    strCurrentFOVKey = getAttributeOrEmpty(a, "key");
    if (strCurrentFOVKey.empty()) {
        // The number of tables present serves as the key: with two tables already there, the new
        // one gets "2".
        strCurrentFOVKey = std::to_string(defaults.Count());
        mdlMain::showMessageBox("Detected older settings file format.\r\n\r\n"
                                "It is strongly recomended that you exit Tracewise\r\n"
                                "and delete the " + file_ + "\r\n"
                                "file and restart the program.\r\n\r\n"
                                "This will reset your application level defaults and\r\n"
                                "help to ensure proper program execution.",
                                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    }
    defaults.Add(table, strCurrentFOVKey);
}

// Stores one value in the current table; the form of the key decides how the value is converted.
void clsXMLPlexoraSettings::readAttrib(const saxxml::Attributes& a) {
    const std::string key = attribute(a, "key");
    const std::string val = attribute(a, "val");
    // The test comes after both reads, so an absent val is an error even when the key is empty.
    if (key.empty()) return;
    currentAttribute_.clear();
    const auto table = present(target_.colDefaults(), "colDefaults").Item(strCurrentFOVKey).toDictionary();
    double number = 0;
    // Only the success of the parse counts, not the number. A numeric key such as "12" marks the
    // value as an English number to be made regional; USEADD is stored as an integer made from a
    // boolean, and other values stay as text.
    if (compat::tryParseRegionalNumber(key, number)) {
        // Names the attribute again, since the conversion of its text can still fail here.
        currentAttribute_ = "val";
        table->Set(key, mdlRegional::getRegionalStringFromEng(val));
    } else if (compat::equalsIgnoreCase(key, "USEADD")) {
        table->Set(key, mdlRegional::getIntegerFromBoolean(mdlRegional::getBooleanFromString(val)));
    } else {
        table->Set(key, val);
    }
}

// Completes the band before touching the list, so a bad attribute leaves no half-filled band in
// FOV_Groups.
void clsXMLPlexoraSettings::readLineItem(const saxxml::Attributes& a) {
    auto band = std::make_shared<compat::Dictionary>();
    band->Add("From", readBound(attribute(a, "From")));
    band->Add("To", readBound(attribute(a, "To")));
    for (const char* name : {"FOV", "Snap", "Resolution"}) band->Add(name, compat::Variant(attribute(a, name)).toInteger());
    currentAttribute_.clear();
    const auto table = present(target_.colDefaults(), "colDefaults").Item(strCurrentFOVKey).toDictionary();
    table->Item("FOV_Groups").toCollection()->Add(band);
}

/*
 * Tests saving the application settings as XML and reading them back, including damaged input and
 * saves that fail. A fixture directs the folders to a temporary tree and replaces the clock, the
 * locale symbols, the message boxes and the program end with controlled ones. Some tests change
 * the built-in defaults, save them and read them into a new object; others write file text by hand
 * and see what the reader makes of it. The outcome is judged from the settings objects, the file
 * bytes, the log and the recorded boxes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScopedDirectories.h"
#include "ScopedEndHook.h"
#include "TestLocales.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/DateTime.h"
#include "compat/Environment.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace fs = std::filesystem;

namespace {

// Text of the box that follows the error box in debug mode. Answering Yes to it lets the reader
// carry on.
const char* kQuestion = "You are currently in debug mode.\r\nWould you like to log the error without exiting Tracewise?";

// The settings folder and the log folder in a temporary tree, the home and
// projects roots as the fixed texts k7r/Rxx and k7r/PANELS, the user's home
// "/home/k7r", English-US symbols, a fixed clock, the scripted user interface
// and an end of the program that throws.
class SettingsFileTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so dirs_ has already saved the globals
    // that are assigned below.
    SettingsFileTest() : home_("HOME", "/home/k7r"), symbols_(compat::LocaleSymbols::englishUS()) {
        // Fixed texts are used instead of paths in tree_, because the name of a temporary folder
        // varies and would upset a golden comparison if it reached the saved file.
        mdlMain::g_strHomeDir = "k7r/Rxx";
        mdlMain::g_strPanelsRoot = "k7r/PANELS";
        mdlMain::g_strRelRoot = tree_.str();
        mdlMain::g_strSettingsDir = tree_.str() + "/config/tracewise";
        mdlMain::g_blnDebug = false;
        // The log folder is created but the settings folder is not, so that a test can see saving
        // create it.
        fs::create_directories(tree_.path() / "log");
        compat::DateTime::setClock([] { return compat::DateTime{2024, 3, 5, 14, 7, 9}; });
    }
    // The clock is set through a plain call and not a scoped object, so it has to be undone by
    // hand or the fixed time would carry over into later tests.
    ~SettingsFileTest() override { compat::DateTime::setClock({}); }

    fs::path settingsFile() const { return tree_.path() / "config" / "tracewise" / "PlexoraSettings.xml"; }
    std::string fileText() const { return twtest::readFileBytes(settingsFile()); }
    // A log that was not created reads as empty text, so a test can compare with "" in both
    // situations.
    std::string logText() const {
        const fs::path log = tree_.path() / "log" / "tracewise.log";
        return fs::exists(log) ? twtest::readFileBytes(log) : std::string();
    }
    void writeSettings(const std::string& bytes) {
        fs::create_directories(settingsFile().parent_path());
        twtest::writeFileBytes(settingsFile(), bytes);
    }

    static std::shared_ptr<clsPlexora> defaults() {
        auto p = std::make_shared<clsPlexora>();
        p->GetPlexoraSettingsDefault();
        return p;
    }

    // Reads the file into a new object; the status the program ended with, or -1.
    int read(clsPlexora& target) {
        return endStatusOf([&] { target.GetPlexoraSettingsFromXML(); });
    }

    // Declared first and therefore destroyed last: the directory globals are put back after the
    // other members have gone.
    ScopedDirectories dirs_;
    twtest::TempDir tree_;
    compat::ScopedEnvironment home_;
    compat::ScopedLocaleSymbols symbols_;
    ScopedEndHook end_;
    ui::test::ScopedScriptedUi ui_;
};

// Tables are looked up by a text such as "Tarn|M840". The result shares the table held by the
// settings, so a test can change the settings through it.
std::shared_ptr<compat::Dictionary> fovTable(const clsPlexora& p, const std::string& key) {
    return p.colDefaults()->Item(key).toDictionary();
}
// Bands count from 1, as do the other collections here.
std::shared_ptr<compat::Dictionary> band(const clsPlexora& p, const std::string& key, int32_t n) {
    return fovTable(p, key)->Item("FOV_Groups").toCollection()->Item(n).toDictionary();
}

std::vector<std::string> texts(const compat::Collection& c) {
    std::vector<std::string> out;
    for (const auto& v : c) out.push_back(v.toString());
    return out;
}

// A bound as the reader gives it back: the regional text of a number, a word as it is.
std::string boundAsRead(const compat::Variant& v) {
    return v.type() == compat::Variant::Type::String ? v.toString() : compat::regionalNumberText(v.toDouble());
}

// The arguments cannot be swapped: a is the object that was written and b the one that was read.
// Some checks on b describe what the trip through the file does to the data, such as bounds
// turning into text. A failing ASSERT leaves this helper but not the test that called it.
void expectSameSettings(const clsPlexora& a, const clsPlexora& b) {
    EXPECT_EQ(a.intWindowState, b.intWindowState);
    EXPECT_EQ(a.intHeight, b.intHeight);
    EXPECT_EQ(a.intWidth, b.intWidth);
    EXPECT_EQ(a.intTop, b.intTop);
    EXPECT_EQ(a.intLeft, b.intLeft);
    EXPECT_EQ(a.dblSplitterPane1Height, b.dblSplitterPane1Height);
    EXPECT_EQ(a.blnWorldViewOn, b.blnWorldViewOn);
    EXPECT_EQ(a.lngWorldViewLeft, b.lngWorldViewLeft);
    EXPECT_EQ(a.lngWorldViewRight, b.lngWorldViewRight);
    EXPECT_EQ(a.lngWorldViewTop, b.lngWorldViewTop);
    EXPECT_EQ(a.lngWorldViewBottom, b.lngWorldViewBottom);
    EXPECT_EQ(a.intUnitsOfMeasurement, b.intUnitsOfMeasurement);
    EXPECT_EQ(a.intDecimalPlaces, b.intDecimalPlaces);
    EXPECT_EQ(a.strMachineSeries, b.strMachineSeries);
    EXPECT_EQ(a.strModel, b.strModel);
    EXPECT_EQ(a.strSolderThicknessTable, b.strSolderThicknessTable);
    EXPECT_EQ(a.dblPanelThickness, b.dblPanelThickness);
    EXPECT_EQ(a.intTrailingEdgeDetection, b.intTrailingEdgeDetection);
    EXPECT_EQ(a.intMiddleRailOption, b.intMiddleRailOption);
    EXPECT_EQ(a.intDefectAnalyzer, b.intDefectAnalyzer);
    EXPECT_EQ(a.intHeedscanOn, b.intHeedscanOn);
    EXPECT_EQ(a.intStageSpeed, b.intStageSpeed);
    EXPECT_EQ(a.strDefaultProjectSaveDirectory, b.strDefaultProjectSaveDirectory);
    EXPECT_EQ(a.blnWorkByPinName, b.blnWorkByPinName);
    EXPECT_EQ(a.strDefaultThresholdFile, b.strDefaultThresholdFile);
    EXPECT_EQ(a.strVXPath, b.strVXPath);
    EXPECT_EQ(a.strThresholdPath, b.strThresholdPath);
    EXPECT_EQ(a.strReportPath, b.strReportPath);
    EXPECT_EQ(a.strPackageLibraryPath, b.strPackageLibraryPath);
    EXPECT_EQ(a.strThresholdLibraryPath, b.strThresholdLibraryPath);

    ASSERT_EQ(a.colProcesses()->Count(), b.colProcesses()->Count());
    for (int32_t i = 1; i <= a.colProcesses()->Count(); ++i) {
        const auto pa = a.colProcesses()->Item(i), pb = b.colProcesses()->Item(i);
        EXPECT_EQ(pa->strProcess, pb->strProcess);
        // The reader must also key the collection by the process name, so that lookups by name
        // work on settings that were read.
        EXPECT_EQ(b.colProcesses()->KeyAt(i), pa->strProcess);
        // Compared with a fixed empty text and not with a: the help file name must be empty after
        // reading, whatever the written object held.
        EXPECT_EQ(pb->strHelpHTMLFile, "");
        ASSERT_EQ(pa->colColors()->Count(), pb->colColors()->Count()) << pa->strProcess;
        for (int32_t j = 1; j <= pa->colColors()->Count(); ++j) {
            EXPECT_EQ(pa->colColors()->Item(j)->strProperty, pb->colColors()->Item(j)->strProperty);
            EXPECT_EQ(pa->colColors()->Item(j)->lngHexColor(), pb->colColors()->Item(j)->lngHexColor());
            // The blue part is checked beside the whole number, to show that the components follow
            // the colour that was read.
            EXPECT_EQ(pa->colColors()->Item(j)->intBlue(), pb->colColors()->Item(j)->intBlue());
        }
    }
    EXPECT_EQ(texts(*a.colSolderThicknessTables()), texts(*b.colSolderThicknessTables()));
    EXPECT_EQ(texts(*a.colToolBarProjectList()), texts(*b.colToolBarProjectList()));
    // Checks that the first project is keyed by its own text. Two empty lists give "" on both
    // sides and pass.
    EXPECT_EQ(b.colToolBarProjectList()->Count() ? b.colToolBarProjectList()->KeyAt(1) : "",
              a.colToolBarProjectList()->Count() ? a.colToolBarProjectList()->Item(1).toString() : "");

    ASSERT_EQ(b.colDefaults()->Count(), 13);
    for (int32_t i = 1; i <= 13; ++i) {
        // Both the keys and their order must survive, since the tables are compared position by
        // position.
        const std::string key = a.colDefaults()->KeyAt(i);
        SCOPED_TRACE(key);
        EXPECT_EQ(b.colDefaults()->KeyAt(i), key);
        const auto ta = fovTable(a, key), tb = fovTable(b, key);
        EXPECT_EQ(tb->Keys(), (std::vector<std::string>{"UseAdd", "NewFOV", "FOV_Groups"}));
        EXPECT_EQ(tb->Item("UseAdd"), ta->Item("UseAdd"));
        // A built-in table may have no NewFOV entry. After a save and a read the entry exists with
        // an empty text, so a missing one is expected as "".
        EXPECT_EQ(tb->Item("NewFOV"), compat::Variant(ta->Find("NewFOV") ? ta->Item("NewFOV").toString() : ""));
        const auto ga = ta->Item("FOV_Groups").toCollection(), gb = tb->Item("FOV_Groups").toCollection();
        ASSERT_EQ(ga->Count(), gb->Count());
        for (int32_t n = 1; n <= ga->Count(); ++n) {
            const auto ba = ga->Item(n).toDictionary(), bb = gb->Item(n).toDictionary();
            EXPECT_EQ(bb->Item("From"), compat::Variant(boundAsRead(ba->Item("From"))));
            // The upper bound of the third band reads back as "Max" whatever number or word it had
            // before; the other bands keep theirs.
            EXPECT_EQ(bb->Item("To"), compat::Variant(n == 3 ? std::string("Max") : boundAsRead(ba->Item("To"))));
            for (const char* k : {"FOV", "Snap", "Resolution"}) EXPECT_EQ(bb->Item(k), ba->Item(k)) << k;
        }
    }
}

}  // namespace

TEST_F(SettingsFileTest, BuiltInSettingsMatchTheGoldenFile) {
    // Confirms that the folder is still missing, so the save below has to create it as well as the
    // file.
    EXPECT_FALSE(fs::exists(settingsFile().parent_path()));
    defaults()->SavePlexoraSettingsToXML();
    EXPECT_TRUE(twtest::matchesGolden("tracewise/tests/app/golden/PlexoraSettings.xml", fileText()));
    EXPECT_EQ(logText(), "");
    EXPECT_TRUE(ui_->messages().empty());
}

TEST_F(SettingsFileTest, RoundTripUnderDotAndCommaSymbols) {
    // Each pass saves over the same file and reads it under the same symbols. The comma pass would
    // fail if a number were written in one notation and parsed in the other.
    for (const compat::LocaleSymbols& symbols : {compat::LocaleSymbols::englishUS(), commaLocale()}) {
        SCOPED_TRACE(symbols.decimal);
        // Takes precedence over the fixture's symbols for the length of this pass.
        compat::ScopedLocaleSymbols scoped(symbols);
        const auto written = defaults();
        written->blnWorldViewOn = true;
        written->dblSplitterPane1Height = 2345.75;
        written->dblPanelThickness = 62.5;
        written->intWidth = 57600;  // a window wider than 16-bit twips
        written->intLeft = -120;
        // Holds the characters that XML has to escape in attribute values or text, together with
        // letters outside ASCII.
        written->strVXPath = "/home/k7r/R&D <new> \"q\" 'a' é Ω/cad";
        written->colToolBarProjectList()->Add("Board & Co é", "Board & Co é");
        written->colToolBarProjectList()->Add("Panel1", "Panel1");
        written->colSolderThicknessTables()->Add("Sn<Pb>", "Sn<Pb>");
        // 16777215 is 0xFFFFFF, the largest 24-bit colour, with each component at 255.
        written->colProcesses()->Item("FOVColor")->colColors()->Item("Group1")->lngHexColor(16777215);
        fovTable(*written, "Fell|M830")->Set("NewFOV", "500|700");
        written->SavePlexoraSettingsToXML();

        auto read = std::make_shared<clsPlexora>();
        // Set beforehand so that the height comparison also shows reading replaces a value the
        // object already had.
        read->intHeight = 1;
        // this-> is needed because the local variable read hides the member function of the same
        // name.
        EXPECT_EQ(this->read(*read), -1);
        expectSameSettings(*written, *read);
        EXPECT_EQ(read->strVXPath, "/home/k7r/R&D <new> \"q\" 'a' é Ω/cad");
        // Bounds come back as text in the current notation and not as numbers, so the expected
        // text depends on the decimal symbol of the pass.
        EXPECT_EQ(band(*read, "Tarn|M840", 2)->Item("From"), compat::Variant(symbols.decimal == "," ? "16,1" : "16.1"));
        EXPECT_TRUE(ui_->messages().empty());
    }
    // "Ω" has no Windows-1252 form: the file holds it as a character reference.
    EXPECT_NE(fileText().find("&apos;a&apos; \xE9 &#937;/cad"), std::string::npos);
}

TEST_F(SettingsFileTest, WriterBandRulesAndTheReaderKeepsExtraBands) {
    const auto written = defaults();
    const auto groups = fovTable(*written, "Tarn|M840")->Item("FOV_Groups").toCollection();
    groups->Item(3).toDictionary()->Set("To", 30.5);
    auto fourth = std::make_shared<compat::Dictionary>();
    fourth->Add("From", "--");
    fourth->Add("To", 40.25);
    fourth->Add("FOV", int16_t{900});
    fourth->Add("Snap", int16_t{5});
    fourth->Add("Resolution", int16_t{2048});
    // The collection is shared with the settings, so this adds the band to what is saved next.
    groups->Add(fourth);
    written->SavePlexoraSettingsToXML();
    EXPECT_NE(fileText().find("<FOV_LineItem From=\"22.1\" To=\"Max\" FOV=\"800\""), std::string::npos);
    EXPECT_NE(fileText().find("<FOV_LineItem From=\"--\" To=\"40.25\" FOV=\"900\" Snap=\"5\" Resolution=\"2048\"/>"),
              std::string::npos);

    clsPlexora read;
    EXPECT_EQ(this->read(read), -1);
    // Stops the test if the fourth band is missing, because the lines below fetch it by its
    // number.
    ASSERT_EQ(fovTable(read, "Tarn|M840")->Item("FOV_Groups").toCollection()->Count(), 4);
    EXPECT_EQ(band(read, "Tarn|M840", 4)->Item("From"), compat::Variant("--"));
    EXPECT_EQ(band(read, "Tarn|M840", 4)->Item("To"), compat::Variant("40.25"));
}

namespace {

// A complete root tag with the given attributes replaced ("" value: left out).
std::string rootTag(const std::map<std::string, std::string>& changes = {}) {
    const std::vector<std::pair<std::string, std::string>> attributes = {
        {"window_state", "2"},         {"height", "12000"},          {"width", "16000"},
        {"top", "10"},                 {"left", "20"},               {"splitter_pane1_height", "1500.5"},
        {"world_view_on", "1"},        {"world_view_left", "1"},     {"world_view_right", "2"},
        {"world_view_top", "3"},       {"world_view_bottom", "4"},   {"units_of_measurement", "2"},
        {"decimal_places", "3"},       {"machine_series", "Tarn"},   {"model", "M840"},
        {"solder_thickness_table", "6337"}, {"panel_thickness", "31.5"}, {"trailing_edge_detection", "1"},
        {"middle_rail_option", "1"},   {"defect_analyzer", "1"},     {"heed_scan_on", "1"},
        {"stage_speed", "2"},          {"default_project_save_directory", "/p"}, {"work_by_pin_name", "0"},
        {"default_threshold_file", "/t"}, {"vx_path", "/vx"},         {"threshold_path", "/th"},
        {"report_path", "/r"},         {"package_library_path", "/pl"}, {"threshold_library_path", "/tl"}};
    std::string tag = "<Plexora_Settings";
    // Attributes keep the order of the list above. A name in changes that is not in that list has
    // no effect.
    for (const auto& [name, value] : attributes) {
        auto it = changes.find(name);
        if (it != changes.end() && it->second.empty()) continue;
        // Values are inserted as they stand, without escaping, so a caller can place raw bytes in
        // the tag but must itself supply valid XML where that is wanted.
        tag += " " + name + "=\"" + (it != changes.end() ? it->second : value) + "\"";
    }
    return tag + ">\r\n";
}

// No XML declaration is written, so a case that needs a declared encoding puts one in front of the
// result.
std::string document(const std::string& body, const std::map<std::string, std::string>& rootChanges = {}) {
    return rootTag(rootChanges) + body + "</Plexora_Settings>\r\n";
}

const std::string kTable =
    "<FOV_Defaults key=\"Tarn|M840\" > \r\n<Attrib key=\"UseAdd\" val=\"0\"/>\r\n<Attrib key=\"NewFOV\" val=\"5\"/>\r\n"
    "<FOV_Groups>\r\n<FOV_LineItem From=\"0\" To=\"2.5\" FOV=\"100\" Snap=\"1\" Resolution=\"256\"/>\r\n"
    "</FOV_Groups>\r\n</FOV_Defaults>\r\n";

}  // namespace

TEST_F(SettingsFileTest, FixturesRead) {
    struct Case {
        const char* name;
        std::string file;
        int warnings;  // older-format boxes
        std::function<void(const clsPlexora&)> check;
    };
    // Each entry gives the file text, the number of warning boxes and a check of the object that
    // was read. The entries range from a plain file through tables that are ignored or replaced to
    // very large input.
    const std::vector<Case> cases = {
        {"root and lists",
         document(" <Processes>\r\n  <Process name=\"P1\">\r\n  <Color property=\"C1\" hexcolor=\"33023\"/>\r\n"
                  "  <process name=\"ignored\"/>\r\n </Process>\r\n </Processes>\r\n"
                  "<SolderThicknessTable name=\"S1\"/>\r\n<ToolBarProjectList project=\"Proj\"/>\r\n"),
         0,
         [](const clsPlexora& p) {
             EXPECT_EQ(p.intWindowState, 2);
             EXPECT_EQ(p.intHeight, 12000);
             EXPECT_EQ(p.dblSplitterPane1Height, 1500.5);
             EXPECT_TRUE(p.blnWorldViewOn);
             EXPECT_FALSE(p.blnWorkByPinName);
             EXPECT_EQ(p.dblPanelThickness, 31.5);
             EXPECT_EQ(p.strThresholdLibraryPath, "/tl");
             // The lower-case "process" element adds nothing, because element names are matched
             // with their case.
             ASSERT_EQ(p.colProcesses()->Count(), 1);
             // Looking up "p1" and "c1" finds "P1" and "C1", so keys ignore case. The green part
             // comes from the number: 33023 is 128 * 256 + 255, which leaves 128 in the middle
             // byte.
             EXPECT_EQ(p.colProcesses()->Item("p1")->colColors()->Item("c1")->intGreen(), 128);
             EXPECT_EQ(texts(*p.colSolderThicknessTables()), std::vector<std::string>{"S1"});
             EXPECT_EQ(texts(*p.colToolBarProjectList()), std::vector<std::string>{"Proj"});
             // This file has no tables, so the built-in ones must be in place, here with 400 in
             // the first band.
             EXPECT_EQ(p.colDefaults()->Count(), 13);
             EXPECT_EQ(band(p, "Tarn|M840", 1)->Item("FOV"), compat::Variant(int16_t{400}));
         }},
        {"keyless tables",
         document("<Defaults>\r\n" + std::string("<FOV_Defaults> \r\n<Attrib key=\"UseAdd\" val=\"0\"/>\r\n</FOV_Defaults>\r\n") +
                  "<FOV_Defaults key=\"\"> \r\n</FOV_Defaults>\r\n</Defaults>\r\n"),
         2,
         [](const clsPlexora& p) {
             // A table with no key and one with an empty key give one warning each, hence 2.
             // Neither may be stored or alter a built-in table: the 0 for UseAdd in the file must
             // not appear below.
             ASSERT_EQ(p.colDefaults()->Count(), 13);
             EXPECT_FALSE(p.colDefaults()->Exists("0"));
             for (int32_t i = 1; i <= 13; ++i) {
                 EXPECT_EQ(p.colDefaults()->Item(i).toDictionary()->Item("UseAdd"), compat::Variant(int16_t{1}));
                 EXPECT_FALSE(p.colDefaults()->Item(i).toDictionary()->Exists("NewFOV"));
             }
         }},
        {"tables of other keys are dropped",
         document(kTable + "<FOV_Defaults key=\"Crag|M810\" > \r\n</FOV_Defaults>\r\n<FOV_Defaults key=\"7\" > \r\n</FOV_Defaults>\r\n"),
         0,
         [](const clsPlexora& p) {
             // Tables whose key is not one of the built-in 13 are dropped without a warning, so
             // the count stays the same.
             EXPECT_EQ(p.colDefaults()->Count(), 13);
             EXPECT_FALSE(p.colDefaults()->Exists("Crag|M810"));
             EXPECT_FALSE(p.colDefaults()->Exists("7"));
             const auto t = fovTable(p, "Tarn|M840");
             // The table from the file takes the place of the built-in one with the same key,
             // while "Fell|M810", which the file does not mention, keeps its built-in values.
             EXPECT_EQ(t->Item("UseAdd"), compat::Variant(int16_t{0}));
             EXPECT_EQ(t->Item("NewFOV"), compat::Variant("5"));
             EXPECT_EQ(band(p, "Tarn|M840", 1)->Item("To"), compat::Variant("2.5"));
             EXPECT_EQ(band(p, "Tarn|M840", 1)->Item("Resolution"), compat::Variant(int16_t{256}));
             EXPECT_EQ(band(p, "Fell|M810", 1)->Item("Resolution"), compat::Variant(int16_t{512}));
         }},
        {"a second band list empties the first; Attrib rules",
         document("<FOV_Defaults key=\"Fell|M840\" > \r\n<FOV_Groups>\r\n"
                  "<FOV_LineItem From=\"MIN\" To=\"max\" FOV=\"1\" Snap=\"1\" Resolution=\"1\"/>\r\n</FOV_Groups>\r\n"
                  "<FOV_Groups>\r\n</FOV_Groups>\r\n<Attrib key=\"\" val=\"x\"/>\r\n<Attrib key=\"12\" val=\"1.5\"/>\r\n"
                  "<Attrib key=\"useadd\" val=\"False\"/>\r\n<Attrib key=\"Other\" val=\"v\"/>\r\n</FOV_Defaults>\r\n"),
         0,
         [](const clsPlexora& p) {
             // The first band list has one band, with bounds "MIN" and "max" that are accepted in
             // that spelling. The empty second list then leaves no band at all.
             const auto t = fovTable(p, "Fell|M840");
             EXPECT_EQ(t->Item("FOV_Groups").toCollection()->Count(), 0);
             // An Attrib with an empty key is ignored. Keys without a special meaning are stored
             // with their text, so "1.5" does not become a number.
             EXPECT_FALSE(t->Exists(""));
             EXPECT_EQ(t->Item("12"), compat::Variant("1.5"));
             // The key is recognised in lower case, and the word "False" is turned into the 16-bit
             // number 0.
             EXPECT_EQ(t->Item("useadd"), compat::Variant(int16_t{0}));
             EXPECT_EQ(t->Item("Other"), compat::Variant("v"));
         }},
        {"large values, deep nesting, undeclared bytes as Windows-1252",
         document([] {
                      // Unknown elements nested 10,000 deep must be passed over without a message;
                      // a reader that used much stack for each level could run out of it here.
                      std::string s;
                      for (int i = 0; i < 10000; ++i) s += "<n>";
                      for (int i = 0; i < 10000; ++i) s += "</n>";
                      return s + "\r\n";
                  }(),
                  {{"vx_path", std::string(1 << 20, 'v')}, {"report_path", "caf\xE9 \x80"}}),
         0,
         [](const clsPlexora& p) {
             EXPECT_EQ(p.strVXPath.size(), size_t{1} << 20);
             // Without a declared encoding the bytes E9 and 80 are read as Windows-1252, where
             // they stand for é and €. The object holds them as UTF-8.
             EXPECT_EQ(p.strReportPath, "café €");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.file);
        // The fixture lives through the whole loop, so the records of the case before would
        // otherwise be counted again.
        ui_->clearRecords();
        clsPlexora p;
        EXPECT_EQ(read(p), -1);
        EXPECT_EQ(static_cast<int>(ui_->messages().size()), c.warnings);
        for (const auto& m : ui_->messages()) {
            EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation);
            EXPECT_EQ(m.title, "K7R Tracewise");
            // The warning must name the settings file in full, because it tells the user to delete
            // it.
            EXPECT_NE(m.text.find("and delete the " + settingsFile().string() + "\r\nfile and restart"), std::string::npos);
        }
        c.check(p);
        // A warning about the older format goes to a box and not to the log.
        EXPECT_EQ(logText(), "");
        EXPECT_EQ(twtest::readFileBytes(settingsFile()), c.file);  // reading never changes the file
    }
}

TEST_F(SettingsFileTest, ErrorCasesEndTheProgramOrGoOnInDebug) {
    // line and where together form the place the message must show. debugCheck looks at what
    // remains after going on; it is null where the parser rejects the whole document.
    struct Case {
        const char* name;
        std::string file;
        int line;           // 0: the parser's message names the place
        const char* where;  // element and attribute, or the parser's words
        std::function<void(const clsPlexora&)> debugCheck;
    };
    const std::vector<Case> cases = {
        {"duplicate solder table", document("<SolderThicknessTable name=\"A\"/>\r\n<SolderThicknessTable name=\"a\"/>\r\n"),
         3, "element \"SolderThicknessTable\", attribute \"name\"",
         [](const clsPlexora& p) { EXPECT_EQ(p.colSolderThicknessTables()->Count(), 1); }},
        {"duplicate project", document("<ToolBarProjectList project=\"P\"/>\r\n<ToolBarProjectList project=\"P\"/>\r\n"), 3,
         "element \"ToolBarProjectList\"", [](const clsPlexora& p) { EXPECT_EQ(p.colToolBarProjectList()->Count(), 1); }},
        {"duplicate FOV key", document(kTable + "<FOV_Defaults key=\"TARN|M840\" > \r\n</FOV_Defaults>\r\n"), 9,
         "element \"FOV_Defaults\"", [](const clsPlexora& p) { EXPECT_EQ(fovTable(p, "Tarn|M840")->Item("NewFOV"), compat::Variant("5")); }},
        {"Color before any Process", document("  <Color property=\"C\" hexcolor=\"1\"/>\r\n"), 2, "element \"Color\"",
         [](const clsPlexora& p) { EXPECT_EQ(p.colProcesses()->Count(), 0); }},
        {"root without height", document("", {{"height", ""}}), 1, "element \"Plexora_Settings\", attribute \"height\"",
         [](const clsPlexora& p) {
             // The missing attribute leaves the value set before the read, and the width that
             // comes after it in the tag is still taken from the file. Going on in debug thus
             // skips one attribute and not the rest of the element.
             EXPECT_EQ(p.intHeight, 4321);
             EXPECT_EQ(p.intWidth, 16000);
         }},
        {"16-bit attribute out of range", document("", {{"units_of_measurement", "40000"}}), 1,
         "element \"Plexora_Settings\", attribute \"units_of_measurement\"", [](const clsPlexora& p) { EXPECT_EQ(p.intUnitsOfMeasurement, 7); }},
        {"1e999", document("", {{"panel_thickness", "1e999"}}), 1, "element \"Plexora_Settings\", attribute \"panel_thickness\"",
         [](const clsPlexora& p) { EXPECT_EQ(p.dblPanelThickness, 0.0); }},
        {"text for a colour number", document("  <Process name=\"P\">\r\n  <Color property=\"C\" hexcolor=\"red\"/>\r\n </Process>\r\n"), 3,
         "element \"Color\", attribute \"hexcolor\"", [](const clsPlexora& p) { EXPECT_EQ(p.colProcesses()->Item("P")->colColors()->Count(), 0); }},
        {"non-numeric From",
         document("<FOV_Defaults key=\"Tarn|M840\" > \r\n<FOV_Groups>\r\n"
                  "<FOV_LineItem From=\"abc\" To=\"2\" FOV=\"1\" Snap=\"1\" Resolution=\"1\"/>\r\n</FOV_Groups>\r\n</FOV_Defaults>\r\n"),
         4, "element \"FOV_LineItem\", attribute \"From\"",
         [](const clsPlexora& p) { EXPECT_EQ(fovTable(p, "Tarn|M840")->Item("FOV_Groups").toCollection()->Count(), 0); }},
        {"truncated document", rootTag() + " <Processes>\r\n  <Process name=\"P\"", 0, "line 3", nullptr},
        {"an entity declaration", "<!DOCTYPE Plexora_Settings [<!ENTITY big \"x\">]>\r\n" + document(""), 0,
         "a document type declaration with an internal subset is not allowed", nullptr},
        {"a NUL byte", document(std::string("<A b=\"\0\"/>\r\n", 12)), 0, "line 2", nullptr},
        {"bad UTF-8 where UTF-8 is declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + document("", {{"vx_path", "\xFF"}}),
         0, "line 2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.file);
        const std::string expectedPlace =
            c.line ? "\"" + settingsFile().string() + "\", line " + std::to_string(c.line) + ", " + c.where : c.where;

        // The same file is read in both modes, since the mode decides whether an error ends the
        // program or is stepped over.
        for (bool debug : {false, true}) {
            SCOPED_TRACE(debug ? "debug" : "normal");
            mdlMain::g_blnDebug = debug;
            ui_->clearRecords();
            // The log is removed so that the search for the message further down cannot find the
            // text of an earlier run.
            fs::remove(tree_.path() / "log" / "tracewise.log");
            clsPlexora p;
            // Neither value occurs in the file texts for these attributes, so finding one
            // afterwards proves that the attribute was not assigned.
            p.intHeight = 4321;
            p.intUnitsOfMeasurement = 7;
            if (debug) {
                // The answers are queued before the read because the boxes open while it runs:
                // first OK for the error box, then Yes for the question. A normal run gets no
                // scripted answers.
                ui_->answerMessage(ui::MsgResult::Ok, std::nullopt, "Error Message");
                ui_->answerMessage(ui::MsgResult::Yes, kQuestion);
            }
            // Status 1 means the error ended the program; -1 in debug means that the read returned
            // to its caller.
            EXPECT_EQ(read(p), debug ? -1 : 1);
            const auto boxes = ui_->messages();
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0].title, "Error Message");
            EXPECT_NE(boxes[0].text.find(expectedPlace), std::string::npos) << boxes[0].text;
            // Errors found by the parser itself are reported by the reading method, whereas errors
            // in elements and attributes are reported by the element handler. The procedure named
            // in the message shows which of the two caught it.
            if (c.line == 0) {
                EXPECT_NE(boxes[0].text.find(settingsFile().string()), std::string::npos);
                EXPECT_NE(boxes[0].text.find("Error in clsPlexora:GetPlexoraSettingsFromXML"), std::string::npos);
            } else {
                EXPECT_NE(boxes[0].text.find("Error in clsXMLPlexoraSettings:startElement"), std::string::npos);
            }
            // The log must hold the full text of the box, so that the place of the error can still
            // be found later.
            EXPECT_NE(logText().find(boxes[0].text), std::string::npos);
            // Settings are examined in debug alone, because a normal run is broken off by the
            // exception of the end hook.
            if (debug && c.debugCheck) c.debugCheck(p);
            EXPECT_EQ(twtest::readFileBytes(settingsFile()), c.file);
        }
    }
}

TEST_F(SettingsFileTest, WriterFailureKeepsTheOldFile) {
    const auto settings = defaults();
    settings->SavePlexoraSettingsToXML();
    const std::string old = fileText();

    settings->strVXPath = "/changed";
    // The writer expects this table, so its absence makes the save fail. The changed path above
    // must then not reach the file either: a save replaces the whole file or nothing of it.
    settings->colDefaults()->Remove("Fell|M810");
    settings->SavePlexoraSettingsToXML();
    EXPECT_EQ(fileText(), old);
    EXPECT_NE(logText().find("\r\nError in clsPlexora:savePlexoraSettingsToXML\r\nErr.Description: "), std::string::npos);
    // One box in all, and as information and not as an error, because the program continues with
    // the earlier file.
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_EQ(ui_->messages()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(ui_->messages()[0].title, "K7R Tracewise");
    EXPECT_EQ(ui_->messages()[0].text,
              "Error occured while saving application settings.\r\n\r\nThe previous settings file is unchanged.");
    // No temporary is left behind.
    int entries = 0;
    // The bool adds 1 for each regular file, so the total of 1 leaves room for the settings file
    // and nothing else.
    for (const auto& e : fs::directory_iterator(settingsFile().parent_path())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);

    // In debug the table is skipped and the rest written.
    mdlMain::g_blnDebug = true;
    ui_->clearRecords();
    settings->SavePlexoraSettingsToXML();
    EXPECT_TRUE(ui_->messages().empty());
    const std::string text = fileText();
    EXPECT_NE(text.find("vx_path=\"/changed\""), std::string::npos);
    EXPECT_EQ(text.find("Fell|M810"), std::string::npos);
    EXPECT_NE(text.find("TarnL|M810"), std::string::npos);
    // Skipping a table must not cut the document short: the closing tags are still written in
    // full.
    EXPECT_TRUE(text.ends_with("</FOV_Defaults>\r\n</Defaults>\r\n</Plexora_Settings>\r\n"));
}

TEST_F(SettingsFileTest, WriterFailureWithoutAnOldFileSaysDefaultsWillBeUsed) {
    const auto settings = defaults();
    // A null collection makes the save fail with no earlier file to fall back on. No partial file
    // may appear, and the message has to announce the defaults in place of an unchanged file.
    settings->colDefaults(nullptr);
    settings->SavePlexoraSettingsToXML();
    EXPECT_FALSE(fs::exists(settingsFile()));
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_EQ(ui_->messages()[0].text,
              "Error occured while saving application settings.\r\n\r\nTracewise will use system defaults for "
              "application settings\r\nthe next time it is run.");
}

#pragma once
// Pane 3 of the main window: the short help page of the active form, and the
// one entry point of the full help, which opens in the desktop's browser. A
// map file ("docs.properties" below the release root, Windows-1252 lines "key
// = page") ties help keys to page files of the help folder; two built-in
// tables tie form names and topic words to the keys.

#include <map>
#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/HelpView.h"

class frmPlexoraInstantHelp : public ui::Form {
public:
    static constexpr const char* kName = "frmPlexoraInstantHelp";
    static frmPlexoraInstantHelp& instance();

    frmPlexoraInstantHelp();

    ui::HelpView WebBrowser{*this, "WebBrowser"};

    // Shows the page of the form named by clsPlexora.strActiveForm; the pane
    // is shown while that page is in the help folder, hidden otherwise.
    void UpdateInstantHelp();
    // Opens the main-help page of a form name or topic word in the desktop's browser.
    void CallMainHelp(const std::string& topic);

    // The map file's path and lines (for tests).
    const std::string& mapPath() const { return mapPath_; }
    const std::vector<std::string>& mapLines() const { return mapLines_; }

protected:
    void Form_Load() override;

private:
    void navigateToActivePage();
    bool getFileInfo(const std::string& path);
    bool getInstHelpKey(std::string& key);
    bool getMainHelpKey(const std::string& topic, std::string& key);
    std::string getHelpFileOfKey(const std::string& key) const;
    void debugBox(const std::string& title, const std::string& firstLine, int32_t number,
                  const std::string& description, const std::string& source) const;

    std::string mapPath_;
    std::string helpDir_;
    std::vector<std::string> mapLines_;
    std::map<std::string, std::string> instantTable_;
    std::map<std::string, std::string> mainTable_;
};

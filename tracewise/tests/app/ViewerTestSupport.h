#pragma once
// Test helpers of the core procedures that call the viewer control. Beside a
// ScopedViewer, a ScopedCore gives the test its own open project and settings
// object and a graphic panel that records its status texts and answers the
// height measurement; the previous ones come back afterwards.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScopedViewer.h"
#include "app/GraphicPanelHooks.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsProject.h"

class ScopedCore {
public:
    ScopedCore()
        : project(std::make_shared<clsProject>()),
          settings(std::make_shared<clsPlexora>()),
          savedProject_(std::exchange(gProject, project)),
          savedSettings_(std::exchange(g_clsPlexora, settings)),
          savedTerminating_(mdlMain::g_blnTerminating),
          savedPanel_(GraphicPanelHooks::setGraphicPanel(
              {[this](int16_t panel, const std::string& text) { statusTexts.emplace_back(panel, text); },
               [this] { return scaleMode; }, [this](int16_t mode) { scaleMode = mode; },
               [this] { return scaleMode == 1 ? heightTwips : heightPixels; }})) {
        mdlMain::g_blnTerminating = false;
    }
    ~ScopedCore() {
        gProject = std::move(savedProject_);
        g_clsPlexora = std::move(savedSettings_);
        mdlMain::g_blnTerminating = savedTerminating_;
        GraphicPanelHooks::setGraphicPanel(std::move(savedPanel_));
    }
    ScopedCore(const ScopedCore&) = delete;
    ScopedCore& operator=(const ScopedCore&) = delete;

    std::shared_ptr<clsProject> project;
    std::shared_ptr<clsPlexora> settings;
    std::vector<std::pair<int16_t, std::string>> statusTexts;
    // The graphic panel: scale mode (1 twips, 3 pixels) and its inner height in each.
    int16_t scaleMode = 3;
    double heightTwips = 7200;
    double heightPixels = 480;

private:
    std::shared_ptr<clsProject> savedProject_;
    std::shared_ptr<clsPlexora> savedSettings_;
    bool savedTerminating_;
    GraphicPanelHooks::GraphicPanel savedPanel_;
};

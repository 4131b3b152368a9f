#pragma once
// One named display state of the CAD viewer together with the enable state of
// the main toolbar's tools, keyed by its view key (form, level and side, in
// upper case) in the project's colViews. Its seven lists say what the viewer
// shows, which file and selection filter it uses, and which tools are enabled.

#include <memory>
#include <string>
#include <utility>

#include "model/colViewAttribs.h"

class clsViews {
public:
    std::string strName;
    bool blnAttribVisible = false;    // carried and copied; nothing depends on it
    bool blnLeaveInPreState = false;  // applying the view changes only the toolbar

    using List = std::shared_ptr<colViewAttribs>;

    const List& colLayerTypes() const { return colLayerTypes_; }
    void colLayerTypes(List c) { colLayerTypes_ = std::move(c); }
    const List& colInsertTypes() const { return colInsertTypes_; }
    void colInsertTypes(List c) { colInsertTypes_ = std::move(c); }
    const List& colGraphicClasses() const { return colGraphicClasses_; }
    void colGraphicClasses(List c) { colGraphicClasses_ = std::move(c); }
    const List& colFilters() const { return colFilters_; }
    void colFilters(List c) { colFilters_ = std::move(c); }
    // "Current Panel", "Current Board", "Empty File", "Package File".
    const List& colFiles() const { return colFiles_; }
    void colFiles(List c) { colFiles_ = std::move(c); }
    // Tool identifiers; "FileList" stands for every recent-project tool.
    const List& colToolbarItems() const { return colToolbarItems_; }
    void colToolbarItems(List c) { colToolbarItems_ = std::move(c); }
    // The program's own overlay layers, strValue the layer number.
    const List& colLayerNumber() const { return colLayerNumber_; }
    void colLayerNumber(List c) { colLayerNumber_ = std::move(c); }

private:
    List colLayerTypes_;
    List colInsertTypes_;
    List colGraphicClasses_;
    List colFilters_;
    List colFiles_;
    List colToolbarItems_;
    List colLayerNumber_;
};

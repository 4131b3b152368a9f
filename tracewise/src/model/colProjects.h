#pragma once
// A keyed collection of projects whose Add builds a complete, empty project
// from one value per setting. The program keeps its open project in gProject
// and does not use it; it has no CopySelf.

#include <memory>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsProject.h"
#include "model/mdlMainNewProject.h"

class colProjects : public ModelCollection<clsProject> {
public:
    colProjects();

    std::shared_ptr<clsProject> Add(const mdlMain::ProjectValues& values, std::string_view sKey);
};

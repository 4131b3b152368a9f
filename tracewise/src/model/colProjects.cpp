/*
 * Passes a record of setting values to newProjectFromValues and stores the resulting project under
 * the caller's key, which is not checked against the values.
 */
#include "model/colProjects.h"

namespace {
const compat::CollectionTags tags{.className = "colProjects", .add = 407, .item = 408, .count = 409,
                                  .remove = 410, .newEnum = 411, .initialize = 412, .terminate = 413};
}  // namespace

colProjects::colProjects() : ModelCollection(tags) {}

std::shared_ptr<clsProject> colProjects::Add(const mdlMain::ProjectValues& values, std::string_view sKey) {
    return addElement(mdlMain::newProjectFromValues(values), sKey);
}

/*
 * Defines the global settings object and the accessors of its four shared collections. Each
 * accessor goes through getTrapped or setTrapped, which pass the member's name and number to
 * compat::trap. The pointers may be null, and the accessors hand them on unchecked.
 */
#include "app/clsPlexora.h"

#include <utility>

#include "compat/Error.h"

std::shared_ptr<clsPlexora> g_clsPlexora;

namespace {

template <class T>
const T& getTrapped(const char* member, int tag, const T& field) {
    // The result type is spelled out because a deduced one would be a copy, and the getters return
    // a reference to the field itself.
    return compat::trap(member, tag, [&]() -> const T& { return field; });
}

template <class T>
void setTrapped(const char* member, int tag, T& field, T value) {
    compat::trap(member, tag, [&] { field = std::move(value); });
}

}  // namespace

// The reference follows the field: after a call of the setter it shows the new object. Copy the
// pointer to keep hold of the old one, as repairAppLevelFOVDefaults does.
const std::shared_ptr<::colProcesses>& clsPlexora::colProcesses() const {
    return getTrapped("clsPlexora:Get:colProcesses ", 558, colProcesses_);
}
void clsPlexora::colProcesses(std::shared_ptr<::colProcesses> c) {
    setTrapped("clsPlexora:Set:colProcesses ", 557, colProcesses_, std::move(c));
}

const std::shared_ptr<compat::Collection>& clsPlexora::colSolderThicknessTables() const {
    return getTrapped("clsPlexora:Get:colSolderThicknessTables ", 560, colSolderThicknessTables_);
}
void clsPlexora::colSolderThicknessTables(std::shared_ptr<compat::Collection> c) {
    setTrapped("clsPlexora:Set:colSolderThicknessTables ", 559, colSolderThicknessTables_, std::move(c));
}

const std::shared_ptr<compat::Collection>& clsPlexora::colToolBarProjectList() const {
    return getTrapped("clsPlexora:Get:colToolBarProjectList ", 562, colToolBarProjectList_);
}
void clsPlexora::colToolBarProjectList(std::shared_ptr<compat::Collection> c) {
    setTrapped("clsPlexora:Set:colToolbarProjectList ", 561, colToolBarProjectList_, std::move(c));
}

const std::shared_ptr<compat::Collection>& clsPlexora::colDefaults() const {
    return getTrapped("clsPlexora:Get:colDefaults ", 564, colDefaults_);
}
void clsPlexora::colDefaults(std::shared_ptr<compat::Collection> c) {
    setTrapped("clsPlexora:Set:colDefaults ", 563, colDefaults_, std::move(c));
}

#pragma once
// The cancel snapshots of the step forms: a backup taken when a form starts
// and a restore run on its Cancel. The inspection families of the current
// board, the project's packages and every component's attributes are kept in
// memory as deep copies; the components' package assignment and subtype pins
// go into the component backup file. A restore hands the model a fresh copy,
// so one snapshot can be restored any number of times.
//
// The component backup file "ComponentBackup.xml" lies in this program's own
// state folder (a sub-folder per running program), read-only while it exists.

#include <memory>
#include <set>
#include <string>

class colInspectionFamilies;
class colPackages;
class colCancelComponentAttributes;

namespace mdlSaveLoad {

void backupInspectionFamilies(std::shared_ptr<colInspectionFamilies>& snapshot);
void restoreInspectionFamilies(std::shared_ptr<colInspectionFamilies>& snapshot);

// The path of this program's component backup file.
std::string componentBackupPath();
// Writes the current board's components (family, lock, package, subtype pins);
// errors reach the caller.
void writeComponentBackup();
// Reads the file back into the current board and deletes it; True on success.
// A missing file, or one that cannot be read completely, changes nothing, is
// told in a box and gives False (the file stays). When every component the
// last writeComponentBackup wrote still holds what it wrote (and the file is
// the one it wrote), the file is deleted without being read.
bool restoreComponentBackup();

void backupPackages(std::shared_ptr<colPackages>& snapshot);
void restorePackages(std::shared_ptr<colPackages>& snapshot);
// The same, keeping the project's own package of each name `kept` holds.
void restorePackages(std::shared_ptr<colPackages>& snapshot, const std::set<std::string>& kept);

void backupComponentAttributes(std::shared_ptr<colCancelComponentAttributes>& snapshot);
// Every component of the current board gets a copy of its snapshot entry; a
// component without one raises.
void restoreComponentAttributes(const colCancelComponentAttributes& snapshot);

}  // namespace mdlSaveLoad

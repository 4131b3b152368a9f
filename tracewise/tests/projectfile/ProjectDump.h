#pragma once
// Every field, key and child of a project, one line each, driven by one table
// of fields per record kind. Two projects are equal in value when their dumps
// are equal; twtest::sameText then names the first field that differs.

#include <string>

class clsProject;

std::string dumpProject(const clsProject& p);

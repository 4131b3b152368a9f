#pragma once
// The framework object the engine reports through: the engine's own once it
// is registered, else the process's current one.

class CxObj;

CxObj* engineCxObj();

#pragma once
// The object environment of the hosting process: the current framework object
// (one per process, named by Init) and the catch-all handler of thread bodies.

#include <string>

class CxObj;

class CxObjAPI {
public:
    // The current object; a default one ("VOZ", "VOZ") exists before Init.
    static CxObj* GetCurrentCxObj();
    // Re-reads the environment: the class-query file named by SYSFRAME_CONFIG, when set.
    static int InitCxObjEnvironment();
    // Makes a new current object with `name` as class and instance name.
    static int Init(const std::string& name);
    static int Deinit();
    // Called from a thread's catch-all with the exception being handled: the
    // exception is reported (critical) and the caller passes it on.
    static void CxBaseExceptionHandler();
};

// A test may use what it tests against.
#include "part/Part.h"
#include "sometool/Tool.h"

#include "reach/Reach.h"
#include "part/Part.h"

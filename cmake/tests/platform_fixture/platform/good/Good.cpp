#include "compat/Error.h"
#include "good/Good.h"

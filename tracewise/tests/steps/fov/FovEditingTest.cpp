#include "FovWorld.h"

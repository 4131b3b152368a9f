#pragma once
#include "sometool/Tool.h"

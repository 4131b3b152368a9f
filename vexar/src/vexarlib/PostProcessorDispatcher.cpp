/*
 * Creates the one dispatcher on first use and returns it thereafter.
 */
#include "vexarlib/PostProcessorDispatcher.h"

PostProcessorDispatcher& PostProcessorDispatcher::getInstance() {
    static PostProcessorDispatcher instance;
    return instance;
}

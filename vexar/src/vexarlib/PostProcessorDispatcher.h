#pragma once
// The engine's one list of post-processing commands (a process-wide
// singleton). Not built yet: it holds no commands.

class PostProcessorDispatcher {
public:
    static PostProcessorDispatcher& getInstance();
    void clearCommands() {}
    void runReadyAlgorithms() {}

private:
    PostProcessorDispatcher() = default;
};

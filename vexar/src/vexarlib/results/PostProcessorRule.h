#pragma once
// A rule that may reorder the dispatcher's registered commands before they
// are executed together (PostProcessorDispatcher::executeRegisteredCommands).

class PostProcessorDispatcher;

class PostProcessorRule {
public:
    virtual void apply(PostProcessorDispatcher& dispatcher) = 0;

protected:
    ~PostProcessorRule() = default;  // owned through a shared pointer of the concrete class
};

#pragma once
// The engine's one list of post-processing commands (getInstance). Family
// plug-ins register commands while they test a component's joints; after the
// algorithm passes of each subview the joint loop runs every command whose
// component has all its pins' SPC results complete (runReadyAlgorithms), and
// a command runs once. A registration waits only for other registrations,
// never for commands being run: it goes into a list of its own that the next
// run appends, in the order registered, to the list. The run lock comes
// before the SPC-complete map's lock and the joint results collection's lock,
// never after them. The rules
// (BGAVoidsBeforeOpensRule) reorder the list for executeRegisteredCommands.

#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "compat/KeyedHash.h"
#include "sysframe/CxCriticalSection.h"

class PostProcessorCommand;
class PostProcessorRule;

class PostProcessorDispatcher {
public:
    using CommandList = std::vector<boost::shared_ptr<PostProcessorCommand>>;

    static PostProcessorDispatcher* getInstance();

    // Drops a command whose name and test subject equal a registered one's.
    void registerCommand(boost::shared_ptr<PostProcessorCommand> command);
    // Leaves the registered commands as they are.
    void unregisterCommand(boost::shared_ptr<PostProcessorCommand> command);
    // Takes no lock: the view processors are idle when it is called.
    void clearCommands();
    // The rules, then every command in list order; they stay registered. Takes no lock.
    void executeRegisteredCommands();
    void runReadyAlgorithms();

    // The registered commands, in order (the rules reorder them). Takes no run lock.
    CommandList& registeredCommands();

private:
    PostProcessorDispatcher();
    ~PostProcessorDispatcher();

    void applyRules();
    void initializeRules();
    // Appends the commands registered since the last call.
    void takeRegistered();
    static std::string keyOf(const PostProcessorCommand& command);

    static PostProcessorDispatcher* _pInstance;

    CommandList commands_;
    std::vector<boost::shared_ptr<PostProcessorRule>> rules_;
    CxCriticalSection lock_;  // held while ready commands run
    std::mutex registerLock_;  // guards registered_ and keys_
    CommandList registered_;   // registered, not yet in commands_
    // Name and subject of every command in either list; a subject is a name from the board's files.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> keys_;
};

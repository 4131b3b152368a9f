/*
 * Queues post-processing commands and executes each once its component's pins are complete.
 * Registration puts a command into registered_ and its key into keys_, both under registerLock_;
 * takeRegistered later moves that list to the end of commands_, which the run methods work on. A
 * key stays until runReadyAlgorithms has run its command or clearCommands empties the lists, so a
 * duplicate is refused while the first one waits. Where both locks are held, lock_ is taken first.
 */
#include "vexarlib/results/PostProcessorDispatcher.h"

#include <algorithm>
#include <iterator>

#include "utilkit/StringUtil.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/BGAVoidsBeforeOpensRule.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/results/SpcCompletePinMap.h"

PostProcessorDispatcher* PostProcessorDispatcher::_pInstance = nullptr;

PostProcessorDispatcher* PostProcessorDispatcher::getInstance() {
    // The initialiser of a local static runs once even when several threads arrive together.
    // Nothing deletes the object, so it stays usable while the program shuts down.
    static PostProcessorDispatcher* instance = _pInstance = new PostProcessorDispatcher;
    return instance;
}

PostProcessorDispatcher::PostProcessorDispatcher() { initializeRules(); }

PostProcessorDispatcher::~PostProcessorDispatcher() = default;

// The shared pointer is built from the concrete pointer, so its deleter destroys the concrete
// class; PostProcessorRule's own destructor is protected and not virtual.
void PostProcessorDispatcher::initializeRules() { rules_.push_back(boost::shared_ptr<PostProcessorRule>(new BGAVoidsBeforeOpensRule)); }

void PostProcessorDispatcher::applyRules() {
    for (auto& rule : rules_) rule->apply(*this);
}

std::string PostProcessorDispatcher::keyOf(const PostProcessorCommand& command) {
    // A name holds no NUL, so name and subject cannot run into each other.
    std::string key = command.getName();
    // Appended as one character: the string literal "\0" would count as empty and add nothing.
    key += '\0';
    key += command.getTestSubject();
    return key;
}

void PostProcessorDispatcher::registerCommand(boost::shared_ptr<PostProcessorCommand> command) {
    if (!command) return;
    std::string key = keyOf(*command);
    std::lock_guard guard(registerLock_);
    // The insertion is also the duplicate test, and both happen under one lock, so of two threads
    // registering the same key one wins.
    if (!keys_.insert(std::move(key)).second) return;
    registered_.push_back(std::move(command));
}

void PostProcessorDispatcher::takeRegistered() {
    std::lock_guard guard(registerLock_);
    // With commands_ empty the two lists just trade storage; otherwise the pointers are moved
    // over, and the clear below drops the null pointers left behind.
    if (commands_.empty())
        commands_.swap(registered_);
    else
        commands_.insert(commands_.end(), std::make_move_iterator(registered_.begin()),
                         std::make_move_iterator(registered_.end()));
    registered_.clear();
}

PostProcessorDispatcher::CommandList& PostProcessorDispatcher::registeredCommands() {
    takeRegistered();
    return commands_;
}

void PostProcessorDispatcher::unregisterCommand(boost::shared_ptr<PostProcessorCommand>) {}

void PostProcessorDispatcher::clearCommands() {
    commands_.clear();
    // Only registered_ and keys_ belong to this lock. With the keys gone, the same name and
    // subject can be registered again.
    std::lock_guard guard(registerLock_);
    registered_.clear();
    keys_.clear();
}

void PostProcessorDispatcher::executeRegisteredCommands() {
    takeRegistered();
    applyRules();
    const CommandList commands = commands_;  // a command may register others
    for (const auto& c : commands) c->execute();
}

// Works in three steps: mark and execute the ready commands, remove them from the list, then free
// their keys.
void PostProcessorDispatcher::runReadyAlgorithms() {
    EngineServices* engine = engineServices();
    CIASRsltsCons* cons = engine ? engine->getRsltsCons() : nullptr;
    // This thread's pins count, for the commands of every thread.
    if (cons) cons->getComponentToPinsWithSpcCompleteMap().publishPending();
    CxLockGuard guard(lock_);
    if (!engine) {
        engineFatalAssert("pVOZInstance != NULL", "src\\vexarlib\\PostProcessorDispatcher", __LINE__);
        return;
    }
    JointResultsCollection* results = JointResultsCollection::getInstance();
    takeRegistered();
    std::vector<bool> ran(commands_.size(), false);
    // Executed commands may register new ones (appended, checked on a later call).
    const std::size_t count = commands_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: commands_ may grow and move its storage while the command runs.
        const boost::shared_ptr<PostProcessorCommand> command = commands_[i];
        const int component = StringUtil::stringToInt(command->getTestSubject());
        const int total = results->getTotalNumberOfPinsForComponent(component);
        const int completed = cons ? cons->getComponentToPinsWithSpcCompleteMap().completedPins(component) : 0;
        // A pin counted twice must not keep the command from running.
        if (completed >= total) {
            command->execute();
            ran[i] = true;
        }
    }
    std::vector<std::string> done;
    std::size_t i = 0;
    // The lambda holds i by reference, so it counts along with the elements. Entries past
    // ran.size() were appended during the loop and are kept.
    std::erase_if(commands_, [&](const boost::shared_ptr<PostProcessorCommand>& command) {
        const bool remove = i < ran.size() && ran[i];
        ++i;
        if (remove) done.push_back(keyOf(*command));
        return remove;
    });
    if (done.empty()) return;
    // Keys go last, so a command that registers its own name and subject again while it runs is
    // dropped as a duplicate.
    std::lock_guard keys(registerLock_);
    for (const std::string& key : done) keys_.erase(key);
}

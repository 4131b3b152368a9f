#include "vexarlib/results/PostProcessorDispatcher.h"

#include <algorithm>

#include "utilkit/StringUtil.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/BGAVoidsBeforeOpensRule.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/results/SpcCompletePinMap.h"

PostProcessorDispatcher* PostProcessorDispatcher::_pInstance = nullptr;

PostProcessorDispatcher* PostProcessorDispatcher::getInstance() {
    static PostProcessorDispatcher* instance = _pInstance = new PostProcessorDispatcher;
    return instance;
}

PostProcessorDispatcher::PostProcessorDispatcher() { initializeRules(); }

PostProcessorDispatcher::~PostProcessorDispatcher() = default;

void PostProcessorDispatcher::initializeRules() { rules_.push_back(boost::shared_ptr<PostProcessorRule>(new BGAVoidsBeforeOpensRule)); }

void PostProcessorDispatcher::applyRules() {
    for (auto& rule : rules_) rule->apply(*this);
}

void PostProcessorDispatcher::registerCommand(boost::shared_ptr<PostProcessorCommand> command) {
    if (!command) return;
    CxLockGuard guard(lock_);
    const std::string name = command->getName(), subject = command->getTestSubject();
    for (const auto& c : commands_)
        if (c->getName() == name && c->getTestSubject() == subject) return;
    commands_.push_back(std::move(command));
}

void PostProcessorDispatcher::unregisterCommand(boost::shared_ptr<PostProcessorCommand>) {}

void PostProcessorDispatcher::clearCommands() { commands_.clear(); }

void PostProcessorDispatcher::executeRegisteredCommands() {
    applyRules();
    const CommandList commands = commands_;  // a command may register others
    for (const auto& c : commands) c->execute();
}

void PostProcessorDispatcher::runReadyAlgorithms() {
    CxLockGuard guard(lock_);
    CVexar* engine = getVOZInstance();
    if (!engine) {
        engineFatalAssert("pVOZInstance != NULL", "src\\vexarlib\\PostProcessorDispatcher", __LINE__);
        return;
    }
    CIASRsltsCons* cons = engine->getRsltsCons();
    JointResultsCollection* results = JointResultsCollection::getInstance();
    std::vector<bool> ran(commands_.size(), false);
    // Executed commands may register new ones (appended, checked on a later call).
    const std::size_t count = commands_.size();
    for (std::size_t i = 0; i < count; ++i) {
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
    std::size_t i = 0;
    std::erase_if(commands_, [&](const boost::shared_ptr<PostProcessorCommand>&) {
        const bool remove = i < ran.size() && ran[i];
        ++i;
        return remove;
    });
}

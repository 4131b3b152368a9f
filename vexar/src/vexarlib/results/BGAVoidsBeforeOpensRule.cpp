/*
 * Reorders the registered commands in place, swapping a "BGA_OPEN" with each later "BGA_VOID" of
 * the same test subject.
 */
#include "vexarlib/results/BGAVoidsBeforeOpensRule.h"

#include <utility>

#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/results/PostProcessorDispatcher.h"

void BGAVoidsBeforeOpensRule::apply(PostProcessorDispatcher& dispatcher) {
    auto& commands = dispatcher.registeredCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i]->getName() != "BGA_OPEN") continue;
        // Copied, because a swap puts another command into slot i while the inner loop goes on.
        const std::string subject = commands[i]->getTestSubject();
        for (std::size_t j = i + 1; j < commands.size(); ++j)
            if (commands[j]->getTestSubject() == subject && commands[j]->getName() == "BGA_VOID")
                std::swap(commands[i], commands[j]);
    }
}

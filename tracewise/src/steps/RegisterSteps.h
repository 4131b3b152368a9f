#pragma once

namespace steps {

// Registers every step, option process and settings dialog by its form name,
// as the program has them; call once.
void registerAll();

}  // namespace steps

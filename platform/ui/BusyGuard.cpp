/*
 * Counts the guards held on a form, so they may nest.
 */
#include "ui/BusyGuard.h"

#include "ui/Form.h"

namespace ui {

BusyGuard::BusyGuard(Form& form) : form_(form) { ++form_.busy_; }
BusyGuard::~BusyGuard() { --form_.busy_; }

}  // namespace ui

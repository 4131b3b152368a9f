/*
 * Copies the name, test subject and subtype of a command; assignment to itself changes nothing,
 * and the result refers to the target.
 */
#include "vexarlib/results/PostProcessorCommand.h"

PostProcessorCommand::PostProcessorCommand(const std::string& name, const std::string& testSubject, int testSubtype)
    : name_(name), testSubject_(testSubject), testSubtype_(testSubtype) {}

PostProcessorCommand& PostProcessorCommand::operator=(const PostProcessorCommand& other) {
    if (this != &other) {
        name_ = other.name_;
        testSubject_ = other.testSubject_;
        testSubtype_ = other.testSubtype_;
    }
    return *this;
}

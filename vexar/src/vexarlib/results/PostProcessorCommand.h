#pragma once
// A test that can only be decided once every pin of a component has its SPC
// results: a family plug-in makes one of a concrete subclass (named, for
// instance, "BGA_OPEN"; the test subject is the component number in decimal)
// and registers it with the PostProcessorDispatcher, which executes it as
// soon as the component is complete. Always owned through a boost::shared_ptr
// made for the concrete class, whose deleter runs the concrete destructor.

#include <string>

class PostProcessorCommand {
public:
    PostProcessorCommand(const PostProcessorCommand& other) = default;
    PostProcessorCommand& operator=(const PostProcessorCommand& other);

    std::string getName() const { return name_; }
    std::string getTestSubject() const { return testSubject_; }
    int getTestSubtype() const { return testSubtype_; }

    virtual void execute() = 0;

protected:
    PostProcessorCommand(const std::string& name, const std::string& testSubject, int testSubtype);
    ~PostProcessorCommand() = default;  // not virtual: see above

private:
    std::string name_;
    std::string testSubject_;
    int testSubtype_;
};

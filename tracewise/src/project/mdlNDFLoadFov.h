#pragma once
// The fields of view of an imported panel program: the project's FOV rules
// from fov_data.ndf over the defaults of its machine, and every package pin's
// FOV and resolution.

#include <functional>
#include <string>

class NdfFeedback;

namespace mdlNDFLoad {

// `folder` ends with a separator. No fov_data.ndf: the defaults hold, silently.
// Groups that cannot be taken: the warning, the defaults' groups. A bad field:
// logged and shown, the defaults again; package records read before it stay.
// `setDefaultFovRules` puts the machine's defaults in place (the lifecycle's
// mdlSaveLoad::setDefaultFOVRules, handed in as the lifecycle links this library).
void readFOVNDF(const std::string& folder, NdfFeedback& feedback, const std::function<void()>& setDefaultFovRules);

}  // namespace mdlNDFLoad

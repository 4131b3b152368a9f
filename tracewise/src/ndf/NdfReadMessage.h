#pragma once
// A message an NDF reader leaves for its caller to show: the readers stay free
// of the user interface, and the open or the import shows what they return, in
// order, each in an OK box with the title given (an empty title: the
// application's).

#include <string>
#include <vector>

struct NdfReadMessage {
    std::string text;
    std::string title;
};

using NdfReadMessages = std::vector<NdfReadMessage>;

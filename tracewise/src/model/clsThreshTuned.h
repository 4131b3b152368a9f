#pragma once
// The tuned thresholds of one algorithm family, in the project's
// colThresholdsTuned, with the family's two dictionaries: the subtype map (an
// upper-case project subtype to the tuned subtype whose thresholds it takes,
// empty for the family's initial ones) and the subtype list (a tuned subtype to
// the number of algorithms holding it). Both compare keys exactly and keep
// their insertion order.

#include <cstdint>
#include <memory>
#include <string>

#include "compat/OrderedDictionary.h"

class colThreshAlgs;

class clsThreshTuned {
public:
    using SubtypeMap = compat::OrderedDictionary<std::string>;
    using SubtypeList = compat::OrderedDictionary<int32_t>;

    std::string strFamilyName;

    const std::shared_ptr<::colThreshAlgs>& colThreshAlgs() const;
    void colThreshAlgs(std::shared_ptr<::colThreshAlgs> c);
    const std::shared_ptr<SubtypeMap>& dictSubtypeMap() const;
    void dictSubtypeMap(std::shared_ptr<SubtypeMap> d);
    const std::shared_ptr<SubtypeList>& dictSubtypeList() const;
    void dictSubtypeList(std::shared_ptr<SubtypeList> d);

private:
    std::shared_ptr<::colThreshAlgs> colThreshAlgs_;
    std::shared_ptr<SubtypeMap> dictSubtypeMap_;
    std::shared_ptr<SubtypeList> dictSubtypeList_;
};

#pragma once
// The entries of one list of a view, keyed by name; CopySelf keys each copy by
// its strName and gives it a copy of the entry's colour table. The class text
// of the error tags is "colViewAttibs".

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsViewAttribs.h"

class colViewAttribs : public ModelCollection<clsViewAttribs> {
public:
    colViewAttribs();

    // A new entry with an empty colour table; the key is the last argument here.
    std::shared_ptr<clsViewAttribs> Add(std::string strName, std::string strValue, bool blnVisible,
                                        std::string_view sKey);
    std::shared_ptr<colViewAttribs> CopySelf() const;
    // Room for n entries, for a list built in one go.
    using ModelCollection::reserve;
};

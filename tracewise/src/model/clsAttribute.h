#pragma once
// One keyword-value pair of a component or a pad, keyed by its keyword in its
// colAttributes. The value is stored as given (numbers with "." as decimal
// symbol); the reader shows a numeric value in the user's regional form, while
// copies and file writers take the stored text through strValueAsStored().

#include <string>
#include <utility>

class clsAttribute {
public:
    std::string strKeyword;

    // Regional form of a numeric value ("2.50" gives 2,5 under a comma locale);
    // any other text, and a text that is numeric only in the regional form
    // ("1.234,5" under a comma locale), unchanged.
    std::string strValue() const;
    void strValue(std::string value) { strValue_ = std::move(value); }
    const std::string& strValueAsStored() const { return strValue_; }

private:
    std::string strValue_;
};

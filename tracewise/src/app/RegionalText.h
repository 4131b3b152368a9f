#pragma once
// A number text in the user's regional form, as typed into or shown by the user
// interface. mdlRegional::getEnglishNumberString takes it, or a number, but
// never a plain text, so a text already in the English form cannot reach it.

#include <string>
#include <utility>

struct RegionalText {
    explicit RegionalText(std::string text_) : text(std::move(text_)) {}

    std::string text;
};

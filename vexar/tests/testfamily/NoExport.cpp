// A family library that lacks the GetFamilyHeaderAddr export.

extern "C" int NotTheFamilyHeader() { return 0; }

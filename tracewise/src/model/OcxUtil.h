#pragma once
// The pad rename of the NDF import: the new name of a pad goes to its insert in
// the CAD data held by the viewer control.

class clsLandPattern;
class clsPad;

namespace OcxUtil {

// Renames the pad's insert (member 181 with the land pattern's geometry number,
// the pad's data position and name); asserts that the viewer accepted it.
void setPadName(const clsLandPattern& landPattern, const clsPad& pad);

}  // namespace OcxUtil

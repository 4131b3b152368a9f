#pragma once
// The board-thickness point set of a board: field of view, technique and the
// groups of measured pins. The group collection is created on first read.

#include <cstdint>
#include <memory>
#include <string>

class colBoardThicknessGroups;

class clsBoardThicknessPoints {
public:
    int32_t intFOV = 0;
    std::string strTechnique;

    // Creates an empty group collection when none is held.
    const std::shared_ptr<::colBoardThicknessGroups>& colBoardThicknessGroups();
    void colBoardThicknessGroups(std::shared_ptr<::colBoardThicknessGroups> c);

    // Sets `objBoardThicknessPoints` to a new deep copy (whatever it held before
    // is only dropped); a set without a group collection copies as one without.
    void CopySelf(std::shared_ptr<clsBoardThicknessPoints>& objBoardThicknessPoints) const;
    bool hasBoardThicknessPoints();
    // A new, empty group collection; intFOV and strTechnique stay.
    void deleteBoardThicknessPoints();

private:
    std::shared_ptr<::colBoardThicknessGroups> groups_;
};

#pragma once
// The Edit Components form's own layer display, which the side tools leave to it.

class EditCompsDisplay {
public:
    virtual ~EditCompsDisplay() = default;
    virtual void ocxFormatDisplay() = 0;
};

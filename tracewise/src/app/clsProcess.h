#pragma once
// One colour table: the named colours of one process, a form name such as
// "frmPlexoraControlPanel" or a table name of its own such as "LayerColorSettings".

#include <memory>
#include <string>

#include "app/colColors.h"

class clsProcess {
public:
    // Process name; also its key in colProcesses.
    std::string strProcess;
    // Help page of the process; every creator gives it empty.
    std::string strHelpHTMLFile;

    const std::shared_ptr<::colColors>& colColors() const;
    void colColors(std::shared_ptr<::colColors> colors);

private:
    std::shared_ptr<::colColors> colColors_;
};

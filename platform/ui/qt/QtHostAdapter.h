#pragma once
// Shows a ui::Host: the widget comes from the factory registered under the
// host's widget kind (the program registers the CAD viewer's widget); an empty
// widget stands in when none is registered.

#include <QWidget>
#include <functional>
#include <string>

#include "ui/Host.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

using HostWidgetFactory = std::function<QWidget*(Host& host)>;
void registerHostWidgetFactory(const std::string& widgetKind, HostWidgetFactory factory);

class QtHostAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtHostAdapter(Host& host, QtFormHost& formHost);

protected:
    void sync() override {}
};

}  // namespace ui::qt

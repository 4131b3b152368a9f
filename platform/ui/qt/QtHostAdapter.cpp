/*
 * Keeps one map from widget kind to factory and asks it for the widget while the adapter is being
 * constructed, so a factory registered later doesn't change an adapter already built.
 */
#include "ui/qt/QtHostAdapter.h"

#include <map>

namespace ui::qt {

namespace {
std::map<std::string, HostWidgetFactory>& factories() {
    static std::map<std::string, HostWidgetFactory> map;
    return map;
}

QWidget* makeHostWidget(Host& host) {
    auto it = factories().find(host.widgetKind());
    // An empty factory, or one that returns null, also ends in the plain widget.
    QWidget* w = it != factories().end() && it->second ? it->second(host) : nullptr;
    return w ? w : new QWidget;
}
}  // namespace

void registerHostWidgetFactory(const std::string& widgetKind, HostWidgetFactory factory) {
    factories()[widgetKind] = std::move(factory);
}

QtHostAdapter::QtHostAdapter(Host& host, QtFormHost& formHost)
    : QtControlAdapter(host, makeHostWidget(host), formHost) {}

}  // namespace ui::qt

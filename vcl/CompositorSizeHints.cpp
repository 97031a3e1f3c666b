#include "vcl/CompositorSizeHints.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#ifdef TIDEWAR_WAYLAND_CLIENT
#include <wayland-client-core.h>

#include <cstdint>

namespace {

// The requests of xdg_toplevel in the stable xdg-shell protocol, by their numbers there.
constexpr std::uint32_t SetMaxSize = 7;
constexpr std::uint32_t SetMinSize = 8;

} // namespace

void AskCompositorForFixedSize(QWindow& window, QSize size) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    auto* toplevel = static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", &window));
    if (!toplevel)
        return;
    // A compositor counts the frame that Qt draws, where it draws one, as part of the window. Both
    // sizes take effect with the surface's next commit.
    const QSize framed = size.grownBy(window.frameMargins());
    wl_proxy_marshal(toplevel, SetMinSize, framed.width(), framed.height());
    wl_proxy_marshal(toplevel, SetMaxSize, framed.width(), framed.height());
}
#else
void AskCompositorForFixedSize(QWindow&, QSize) {}
#endif

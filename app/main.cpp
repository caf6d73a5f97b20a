#include "GeneratorApp.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (!quarnel::CGeneratorApp::DisplayReachable()) {
        std::fputs(
            "quarnel: no graphical display can be reached (neither DISPLAY nor WAYLAND_DISPLAY "
            "is set); to write calendars without one, use quarnel-gen.\n",
            stderr);
        return 2;
    }
    quarnel::CGeneratorApp app(argc, argv);
    return app.Run();
}

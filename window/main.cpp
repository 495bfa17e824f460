// The window's entry point: the application object does everything.
#include "window/kitvane_app.h"

int main(int argc, char** argv) {
    kitvane::CKitvaneApp app(argc, argv);
    return app.Run();
}

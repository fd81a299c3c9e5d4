// The floor of the benchmark: what any launcher on this stack pays. The
// same toolkit and SDL, a frame with the launcher's kinds and number of
// controls in the same sizers, a 100 ms timer, SDL video and joystick
// started, and nothing else: no preferences, no modes query, no joystick
// opened, no image decoded.
#include "bench/benchhooks.h"
#include "bench/floorframe.h"
#include "tests/support/padfront.h"
#include "tests/support/virtualpads.h"

#include <wx/app.h>

#include <SDL.h>

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
        FloorFrame* frame = new FloorFrame;
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }

    int OnExit() override
    {
        SDL_Quit();
        return 0;
    }
};

wxIMPLEMENT_APP_NO_MAIN(FloorApp);

int main(int argc, char** argv)
{
    const std::unique_ptr<VirtualPads> pads = AttachPadsFromEnvironment();
    ExitAtFirstMap();
    return wxEntry(argc, argv);
}

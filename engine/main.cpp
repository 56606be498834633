#include "engine/Engine.h"
#include "engine/SceneAssembly.h"
#include "engine/shared/DataFiles.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // Before any question or window: without its data the demo has nothing to show.
    if (!datafiles::useDataFolder("pendulum-demo"))
        return 1;
    std::srand(0);
    Engine* engine = Engine::instance(&argc, argv);
    buildScene();
    engine->run();
    return 0;
}

#include "engine/Engine.h"
#include "engine/SceneAssembly.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    std::srand(0);
    Engine* engine = Engine::instance(&argc, argv);
    buildScene();
    engine->run();
    return 0;
}

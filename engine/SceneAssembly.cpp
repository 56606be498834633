#include "engine/SceneAssembly.h"

#include "engine/shared/EngineState.h"

void buildScene()
{
    framePeriodMs = 30;
}

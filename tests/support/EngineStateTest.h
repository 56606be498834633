#pragma once
#include "engine/shared/EngineState.h"
#include "overlay/HelpOverlay.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

// The fixture of every test that reads or writes the engine-wide variables: each test starts
// from the values a fresh process has and leaves them that way for the next. The reset runs on
// construction, so members of a derived fixture may already rely on it.
class EngineStateTest : public ::testing::Test {
protected:
    EngineStateTest() { resetEngineState(); }
    ~EngineStateTest() override { resetEngineState(); }

    // Points sceneManager and helpOverlay at the process's own instances, as the engine's start-up
    // does, for objects that register panels or help lines when they are built.
    static void useEngineSingletons()
    {
        sceneManager = SceneManager::instance();
        helpOverlay = HelpOverlay::create();
    }
};

#pragma once

// Keeps the engine's start-up report (GL strings, textures loaded, scene counts) off the lab's
// console: the lab's standard output is for what a user needs, such as where an export went.
// Standard output goes to the null device from begin() until end(), standard error stays, so a
// failure at start-up is still told. Without a null device nothing is held back.
class QuietStartup {
public:
    QuietStartup() = default;
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;
    ~QuietStartup() { end(); }

    void begin();
    // Standard output as it was; what was written meanwhile is gone. Safe to call again.
    void end();

private:
    int saved = -1;
};

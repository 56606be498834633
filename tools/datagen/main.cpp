// Writes every data file the demo reads: the six room textures and the pendulum stand's mesh
// with its material library. The output is the same byte for byte on every run.
#include "tools/datagen/StandMesh.h"
#include "tools/datagen/Textures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";

    struct Output {
        const char* file;
        Image (*make)();
    } textures[] = {
        {"wood.bmp", woodTexture},   {"a.bmp", plasterTexture},   {"brick.bmp", brickTexture},
        {"door.bmp", doorTexture},   {"ground.bmp", groundTexture}, {"dome.bmp", domeTexture},
    };
    bool ok = true;
    for (const Output& t : textures)
        ok = writeFile(dir + t.file, t.make().bmp()) && ok;

    const StandFiles stand = standMesh("tow.mtl");
    ok = writeFile(dir + "tow.obj", stand.obj) && ok;
    ok = writeFile(dir + "tow.mtl", stand.mtl) && ok;
    if (!ok) {
        std::fprintf(stderr, "datagen: cannot write every file into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}

// web-features: draws one of the small scenes of Scenes.cpp, so that the browser's picture of it
// can be compared with the desktop's. --list prints the scenes and how they compare; --png writes
// the picture and exits (the desktop's way of handing it over; in the browser the page reads the
// canvas).
#include "output/PngWriter.h"
#include "web/features/Scenes.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

const FeatureScene* scene = nullptr;
std::string pngPath;
bool drawn = false;

void display()
{
    scene->draw();
    glFinish();
    if (!pngPath.empty()) {
        std::vector<unsigned char> rgb(256 * 256 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 256, 256, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        std::FILE* out = std::fopen(pngPath.c_str(), "wb");
        std::string error = out ? "" : "cannot open";
        const bool ok = out && writePng(out, 256, 256, rgb.data(), error);
        if (out && std::fclose(out) != 0 && ok)
            error = "cannot close";
        if (!ok || !error.empty()) {
            std::cerr << "web-features: " << pngPath << ": " << error << std::endl;
            std::exit(1);
        }
        std::exit(0);
    }
    glutSwapBuffers();
    if (!drawn) {
        drawn = true;
        std::cout << "scene " << scene->name << " drawn" << std::endl;
    }
}

int usage()
{
    std::cerr << "usage: web-features --list | --scene NAME [--png OUT.png]" << std::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string name;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            for (const FeatureScene& s : featureScenes())
                std::cout << s.name << " " << s.compare << "\n";
            return 0;
        }
        if (arg == "--scene" && i + 1 < argc)
            name = argv[++i];
        else if (arg == "--png" && i + 1 < argc)
            pngPath = argv[++i];
        else
            return usage();
    }
    scene = findFeatureScene(name);
    if (!scene) {
        std::cerr << "web-features: no scene \"" << name << "\" (--list names them)" << std::endl;
        return 2;
    }
    int glutArgc = 1;
    char* glutArgv[] = {argv[0], nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL | GLUT_ACCUM);
    glutInitWindowSize(256, 256);
    glutCreateWindow("web-features");
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}

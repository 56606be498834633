#pragma once
#include <string>
#include <vector>

// Small scenes, one per piece of legacy GL the programs use, drawn the same way on the desktop and
// in the browser so that the two pictures can be compared. Each draws into a 256 x 256 window.
struct FeatureScene {
    const char* name;
    // How closely the browser's picture should match the desktop's: "exact" (every pixel within
    // 2 per channel), "mean" (the mean colour of each 64 x 64 tile within 4) or "tolerance:N"
    // (every pixel within N).
    const char* compare;
    void (*draw)();
};

const std::vector<FeatureScene>& featureScenes();
const FeatureScene* findFeatureScene(const std::string& name);

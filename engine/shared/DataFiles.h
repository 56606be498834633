#pragma once
#include <string>
#include <vector>

// Where the programs find their data folder `dat/`, in this order:
//   1. `dat/` in the working directory; paths then stay relative, exactly as written ("dat/a.bmp");
//   2. the installed copy beside the executable, `<exe dir>/../share/pendulum/dat`;
//   3. the source tree's `dat/`, for a binary that still sits in its build tree.
// Needs no GL and no window, so a program can look before it opens anything.
namespace datafiles {

struct Search {
    std::string root;                // folder that holds `dat/`; empty for the working directory
    bool found = false;
    std::vector<std::string> tried;  // every `dat` folder looked at, in order
};

// Where a program would look, given the working directory, the executable's path and the tree it
// was built from (source and build folders; empty when unknown). Pure apart from checking that
// the folders exist.
Search findDataRoot(const std::string& workingDir, const std::string& executable,
                    const std::string& sourceDir, const std::string& buildDir);

// One line naming every place tried, for a program that found none.
std::string notFoundMessage(const std::string& program, const Search& search);

// Looks for the data folder of this process and remembers it for dataFile(). When there is none,
// prints notFoundMessage to standard error and returns false; the caller should end with status 1.
bool useDataFolder(const std::string& program);

// The path to open for a data file named as if `dat/` were in the working directory
// ("dat/brick.bmp"): unchanged when it is, else under the folder useDataFolder() found.
std::string dataFile(const std::string& relative);

// Forgets the folder found, so that dataFile() leaves names unchanged again (tests).
void resetDataFolder();

}  // namespace datafiles

#include "study/StudyCommand.h"

#include "output/OutputFile.h"
#include "study/Plot.h"

bool resultsLost(std::FILE* out, bool flush)
{
    if (flush)
        std::fflush(out);
    return std::ferror(out) != 0;
}

int writePlot(const std::string& path, const std::vector<Chart>& charts, const char* command,
              const CommandOutput& io)
{
    if (path.empty())
        return 0;
    const std::string problem = writeOutputText(path, renderCharts(charts));
    if (problem.empty())
        return 0;
    std::fprintf(io.err, "pendulum-study %s: %s\n", command, problem.c_str());
    return 1;
}

/*
 * Holds what sub-commands share for output: a check that a results stream has failed, and
 * PlotFile, which opens its file before the work and at the end writes the rendered charts and
 * commits them, reporting each failure as one line on io.err.
 */
#include "study/StudyCommand.h"

#include "output/OutputFile.h"
#include "study/Plot.h"

bool resultsLost(std::FILE* out, bool flush)
{
    if (flush)
        std::fflush(out);
    return std::ferror(out) != 0;
}

PlotFile::PlotFile(std::string path, const char* command) : path(std::move(path)), command(command) {}

bool PlotFile::open(const CommandOutput& io)
{
    // An empty path means no plot; an already open file is not opened again, so write() after an
    // earlier open() keeps that file.
    if (path.empty() || file)
        return true;
    file = std::make_unique<OutputFile>(path);
    if (file->open())
        return true;
    std::fprintf(io.err, "pendulum-study %s: %s\n", command, file->error().c_str());
    return false;
}

int PlotFile::write(const std::vector<Chart>& charts, const CommandOutput& io)
{
    if (path.empty())
        return 0;
    // open() reports its own failure, so nothing more is printed here.
    if (!open(io) || !file->stream())
        return 1;  // said when it failed
    const std::string text = renderCharts(charts);
    std::fwrite(text.data(), 1, text.size(), file->stream());
    // Whether the written text reached the file is left to commit(), which reports a failure
    // through error().
    if (file->commit())
        return 0;
    std::fprintf(io.err, "pendulum-study %s: %s\n", command, file->error().c_str());
    return 1;
}

int writePlot(const std::string& path, const std::vector<Chart>& charts, const char* command,
              const CommandOutput& io)
{
    PlotFile plot(path, command);
    return plot.write(charts, io);
}

// Reading ~1M-triangle OBJ files of two shapes (a grid of triangles, an exporter-style file of
// quads in material blocks): our reader against the reference loader in the same run, and the
// normals over the grid. By default five repetitions in random interleaved order; the ratios use
// their medians. Run with --peak-rss=glm:grid (or tinyobj, or :exporter; one loader per process)
// to measure the peak memory of one read instead.

#include "ObjFile.h"
#include "TinyObjReference.h"
#include "glm/glm.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// 708 x 708 vertices give 999,698 triangles in either shape.
const glmbench::GridSize kGrid{708};

struct Shape {
    const char* name;
    std::string path;    // the OBJ file
    int64_t bytes = 0;   // its size
};

std::string tempDir;
Shape shapes[] = {{"grid", "", 0}, {"exporter", "", 0}};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "glm_bench: %s\n", message.c_str());
    if (!tempDir.empty())
        std::filesystem::remove_all(tempDir);
    std::exit(2);
}

void writeObjFiles()
{
    char name[] = "/tmp/glm-bench-XXXXXX";
    if (!mkdtemp(name))
        fail("cannot create a temporary directory");
    tempDir = name;
    shapes[0].path = tempDir + "/grid.obj";
    shapes[1].path = tempDir + "/exporter.obj";
    if (!glmbench::writeGrid(shapes[0].path, kGrid))
        fail("cannot write " + shapes[0].path);
    if (!glmbench::writeExporterStyle(shapes[1].path, "exporter.mtl", kGrid))
        fail("cannot write " + shapes[1].path);
    for (Shape& shape : shapes)
        shape.bytes = int64_t(std::filesystem::file_size(shape.path));
}

// Both loaders must see the same mesh, or the speeds compare different work.
void crossCheck(const Shape& shape)
{
    ObjModel* ours = glmReadOBJ(shape.path.c_str());
    glmbench::ReferenceMesh reference;
    std::string error;
    if (!glmbench::loadReference(shape.path, reference, error))
        fail("the reference loader cannot read " + shape.path + ": " + error);

    auto expectCount = [&](const char* what, size_t got, size_t expected) {
        if (got != expected)
            fail(std::string(shape.name) + ": the loaders disagree on the number of " + what + ": " +
                 std::to_string(got) + " (glm) against " + std::to_string(expected) + " (tinyobjloader)");
    };
    expectCount("vertices", ours->vertexcount, reference.positions.size() / 3);
    expectCount("normals", ours->normalcount, reference.normals);
    expectCount("texture coordinates", ours->uvcount, reference.uvs);
    expectCount("triangles", ours->tricount, reference.triangles);
    expectCount("triangles of the mesh", ours->tricount, kGrid.triangles());

    // The reference parser converts numbers its own way and need not round to the nearest float:
    // allow a few ulps at |x| <= 2.
    constexpr float kTol = 1e-6f;
    for (uint32_t i = 0; i < ours->vertexcount; i += 997) {
        for (int a = 0; a < 3; ++a) {
            const float got = ours->vertices[3 * (size_t(i) + 1) + a];
            const float expected = reference.positions[3 * size_t(i) + a];
            if (!(std::fabs(got - expected) <= kTol))
                fail(std::string(shape.name) + ": the loaders disagree on vertex " + std::to_string(i + 1) + ": " +
                     std::to_string(got) + " (glm) against " + std::to_string(expected) + " (tinyobjloader)");
        }
    }
    glmDelete(ours);
}

void readWithGlm(benchmark::State& state, const Shape* shape)
{
    for (auto _ : state) {
        ObjModel* model = glmReadOBJ(shape->path.c_str());
        benchmark::DoNotOptimize(model);
        glmDelete(model);
    }
    state.SetBytesProcessed(state.iterations() * shape->bytes);
    state.SetItemsProcessed(state.iterations() * int64_t(kGrid.triangles()));
}

void readWithTinyobj(benchmark::State& state, const Shape* shape)
{
    for (auto _ : state) {
        glmbench::ReferenceMesh mesh;
        std::string error;
        if (!glmbench::loadReference(shape->path, mesh, error))
            fail(error);
        benchmark::DoNotOptimize(mesh);
    }
    state.SetBytesProcessed(state.iterations() * shape->bytes);
    state.SetItemsProcessed(state.iterations() * int64_t(kGrid.triangles()));
}

// Bytes are the OBJ file's, so the figure reads next to the reading speeds.
void normals(benchmark::State& state, const Shape* shape)
{
    ObjModel* model = glmReadOBJ(shape->path.c_str());
    for (auto _ : state) {
        glmComputeFacetNormals(model);
        glmVertexNormals(model, 50.0f);
        benchmark::DoNotOptimize(model->normals);
    }
    state.SetBytesProcessed(state.iterations() * shape->bytes);
    state.SetItemsProcessed(state.iterations() * int64_t(model->tricount));
    glmDelete(model);
}

// Prints the usual table, then per shape how many times faster our reader is, from the medians of
// the repetitions (or the single run).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            else if (run.run_type == Run::RT_Iteration)
                single[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Shape& shape : shapes) {
            const std::string ours = std::string("glmReadOBJ/") + shape.name;
            const std::string theirs = std::string("tinyobjloader/") + shape.name;
            const auto& times = median.count(ours) && median.count(theirs) ? median : single;
            if (!times.count(ours) || !times.count(theirs))
                continue;
            const Times& a = times.at(ours);
            const Times& b = times.at(theirs);
            std::printf("%-8s %5.1f MB: glmReadOBJ is %.2f times as fast as tinyobjloader by wall time, %.2f by CPU "
                        "time (%s; goal: 5)\n",
                        shape.name, shape.bytes / 1e6, b.wall / a.wall, b.cpu / a.cpu,
                        &times == &median ? "medians" : "one run each");
        }
    }

private:
    struct Times {
        double wall, cpu;
    };
    std::map<std::string, Times> median, single;
};

long residentBytes()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

long peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// One read in a fresh process: the growth of the peak resident size over the size before reading.
// A mapped file counts in the resident size while it is read, so the budget includes the file.
int measurePeak(const std::string& what)
{
    const size_t colon = what.find(':');
    const std::string loader = what.substr(0, colon);
    const std::string shapeName = colon == std::string::npos ? "grid" : what.substr(colon + 1);
    const Shape* shape = nullptr;
    writeObjFiles();
    for (const Shape& s : shapes)
        if (shapeName == s.name)
            shape = &s;
    if (!shape)
        fail("--peak-rss takes glm or tinyobj, then :grid or :exporter");
    const long before = residentBytes();
    const long peakBefore = peakResidentBytes();
    double arrays = 0;
    if (loader == "glm") {
        ObjModel* m = glmReadOBJ(shape->path.c_str());
        arrays = 12.0 * (m->vertexcount + 1) + 12.0 * (m->normalcount + 1) + 8.0 * (m->uvcount + 1) +
                 double(sizeof(ObjTriangle)) * m->tricount + 4.0 * m->tricount;
        glmDelete(m);
    } else if (loader == "tinyobj") {
        glmbench::ReferenceMesh mesh;
        std::string error;
        if (!glmbench::loadReference(shape->path, mesh, error))
            fail(error);
    } else {
        fail("--peak-rss takes glm or tinyobj, then :grid or :exporter");
    }
    const long peak = peakResidentBytes();
    std::printf("loader %s, %s: file %.1f MB, resident before %.1f MB (peak so far %.1f MB), peak %.1f MB, "
                "growth %.1f MB\n",
                loader.c_str(), shape->name, shape->bytes / 1e6, before / 1e6, peakBefore / 1e6, peak / 1e6,
                (peak - before) / 1e6);
    if (arrays > 0)
        std::printf("model arrays %.1f MB; budget file + 1.5 x arrays = %.1f MB; growth is %.2f of the budget\n",
                    arrays / 1e6, (shape->bytes + 1.5 * arrays) / 1e6,
                    (peak - before) / (shape->bytes + 1.5 * arrays));
    std::filesystem::remove_all(tempDir);
    return 0;
}

bool hasFlag(int argc, char** argv, const char* prefix)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string peakFlag = "--peak-rss=";
    if (argc == 2 && std::strncmp(argv[1], peakFlag.c_str(), peakFlag.size()) == 0)
        return measurePeak(argv[1] + peakFlag.size());

    // Medians of interleaved rounds unless the command line asks otherwise: on a shared machine the
    // load changes during a run, and interleaving spreads it over both loaders.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true";
    if (!hasFlag(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repetitions.data());
        if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
            args.push_back(interleave.data());
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    writeObjFiles();
    for (const Shape& shape : shapes)
        crossCheck(shape);
    for (const Shape& shape : shapes) {
        benchmark::RegisterBenchmark((std::string("glmReadOBJ/") + shape.name).c_str(), readWithGlm, &shape)
            ->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark((std::string("tinyobjloader/") + shape.name).c_str(), readWithTinyobj, &shape)
            ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    }
    benchmark::RegisterBenchmark("glmNormals/grid", normals, &shapes[0])->Unit(benchmark::kMillisecond)->MinTime(1.0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(tempDir);
    return 0;
}

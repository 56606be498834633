// Reading a ~1M-triangle OBJ file: our reader against the reference loader in the same run, and
// the normals over the model read. Run with --peak-rss=glm or --peak-rss=tinyobj (one loader per
// process) to measure the peak memory of one read instead.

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

namespace {

// 708 x 708 vertices give 999,698 triangles.
const glmbench::GridSize kGrid{708};

std::string objPath;
int64_t objBytes = 0;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "glm_bench: %s\n", message.c_str());
    if (!objPath.empty())
        std::remove(objPath.c_str());
    std::exit(2);
}

void writeObjFile()
{
    char name[] = "/tmp/glm-bench-XXXXXX.obj";
    int fd = mkstemps(name, 4);
    if (fd < 0)
        fail("cannot create a temporary file");
    close(fd);
    objPath = name;
    if (!glmbench::writeGrid(objPath, kGrid))
        fail("cannot write " + objPath);
    objBytes = int64_t(std::filesystem::file_size(objPath));
}

// Both loaders must see the same mesh, or the speeds compare different work.
void crossCheck()
{
    ObjModel* ours = glmReadOBJ(objPath.c_str());
    glmbench::ReferenceMesh reference;
    std::string error;
    if (!glmbench::loadReference(objPath, reference, error))
        fail("the reference loader cannot read " + objPath + ": " + error);

    auto expectCount = [](const char* what, size_t got, size_t expected) {
        if (got != expected)
            fail(std::string("the loaders disagree on the number of ") + what + ": " + std::to_string(got) +
                 " (glm) against " + std::to_string(expected) + " (tinyobjloader)");
    };
    expectCount("vertices", ours->vertexcount, reference.positions.size() / 3);
    expectCount("normals", ours->normalcount, reference.normals);
    expectCount("texture coordinates", ours->uvcount, reference.uvs);
    expectCount("triangles", ours->tricount, reference.triangles);
    expectCount("triangles of the grid", ours->tricount, kGrid.triangles());

    // The reference parser converts numbers its own way and need not round to the nearest float:
    // allow a few ulps at |x| <= 2.
    constexpr float kTol = 1e-6f;
    for (uint32_t i = 0; i < ours->vertexcount; i += 997) {
        for (int a = 0; a < 3; ++a) {
            const float got = ours->vertices[3 * (size_t(i) + 1) + a];
            const float expected = reference.positions[3 * size_t(i) + a];
            if (!(std::fabs(got - expected) <= kTol))
                fail("the loaders disagree on vertex " + std::to_string(i + 1) + ": " + std::to_string(got) +
                     " (glm) against " + std::to_string(expected) + " (tinyobjloader)");
        }
    }
    glmDelete(ours);
}

void BM_glmReadOBJ(benchmark::State& state)
{
    for (auto _ : state) {
        ObjModel* model = glmReadOBJ(objPath.c_str());
        benchmark::DoNotOptimize(model);
        glmDelete(model);
    }
    state.SetBytesProcessed(state.iterations() * objBytes);
    state.SetItemsProcessed(state.iterations() * int64_t(kGrid.triangles()));
}

void BM_tinyobjLoadObj(benchmark::State& state)
{
    for (auto _ : state) {
        glmbench::ReferenceMesh mesh;
        std::string error;
        if (!glmbench::loadReference(objPath, mesh, error))
            fail(error);
        benchmark::DoNotOptimize(mesh);
    }
    state.SetBytesProcessed(state.iterations() * objBytes);
    state.SetItemsProcessed(state.iterations() * int64_t(kGrid.triangles()));
}

// Bytes are the OBJ file's, so the figure reads next to the reading speeds.
void BM_glmNormals(benchmark::State& state)
{
    ObjModel* model = glmReadOBJ(objPath.c_str());
    for (auto _ : state) {
        glmComputeFacetNormals(model);
        glmVertexNormals(model, 50.0f);
        benchmark::DoNotOptimize(model->normals);
    }
    state.SetBytesProcessed(state.iterations() * objBytes);
    state.SetItemsProcessed(state.iterations() * int64_t(model->tricount));
    glmDelete(model);
}

BENCHMARK(BM_glmReadOBJ)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_tinyobjLoadObj)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_glmNormals)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Prints the usual table, then how many times faster our reader is.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                wall[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string ours = "BM_glmReadOBJ", theirs = "BM_tinyobjLoadObj";
        if (wall.count(ours) && wall.count(theirs))
            std::printf("glmReadOBJ is %.2f times as fast as tinyobjloader on %.1f MB by wall time, %.2f by CPU "
                        "time (goal: 4)\n",
                        wall[theirs] / wall[ours], objBytes / 1e6, cpu[theirs] / cpu[ours]);
    }

private:
    std::map<std::string, double> wall, cpu;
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
int measurePeak(const std::string& loader)
{
    writeObjFile();
    const long before = residentBytes();
    const long peakBefore = peakResidentBytes();
    double arrays = 0;
    if (loader == "glm") {
        ObjModel* m = glmReadOBJ(objPath.c_str());
        arrays = 12.0 * (m->vertexcount + 1) + 12.0 * (m->normalcount + 1) + 8.0 * (m->uvcount + 1) +
                 double(sizeof(ObjTriangle)) * m->tricount + 4.0 * m->tricount;
        glmDelete(m);
    } else if (loader == "tinyobj") {
        glmbench::ReferenceMesh mesh;
        std::string error;
        if (!glmbench::loadReference(objPath, mesh, error))
            fail(error);
    } else {
        fail("--peak-rss takes glm or tinyobj");
    }
    const long peak = peakResidentBytes();
    std::printf("loader %s: file %.1f MB, resident before %.1f MB (peak so far %.1f MB), peak %.1f MB, "
                "growth %.1f MB\n",
                loader.c_str(), objBytes / 1e6, before / 1e6, peakBefore / 1e6, peak / 1e6,
                (peak - before) / 1e6);
    if (arrays > 0)
        std::printf("model arrays %.1f MB; budget file + 1.5 x arrays = %.1f MB; growth is %.2f of the budget\n",
                    arrays / 1e6, (objBytes + 1.5 * arrays) / 1e6, (peak - before) / (objBytes + 1.5 * arrays));
    std::remove(objPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string peakFlag = "--peak-rss=";
    if (argc == 2 && std::strncmp(argv[1], peakFlag.c_str(), peakFlag.size()) == 0)
        return measurePeak(argv[1] + peakFlag.size());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    writeObjFile();
    crossCheck();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::remove(objPath.c_str());
    return 0;
}

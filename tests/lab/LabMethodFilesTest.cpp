// Methods of the user's own in the lab: they join the runs while the lab runs, shown, each with a
// key nothing else takes, and go wherever the built-ins go (the record, the export, the page).
// A binary of its own: the methods it adds stay in its process's registry.
#include "lab/model/Commands.h"
#include "lab/model/LabModel.h"
#include "lab/present/CsvExport.h"
#include "lab/present/PageState.h"
#include "pendulum/MethodFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

MethodDefinition methodNamed(const std::string& name, const std::string& b)
{
    const std::string text = "name = \"" + name + "\"\ntitle = \"Mine " + name +
                             "\"\nkind = \"runge-kutta\"\nA = [[0, 0], [1, 0]]\nb = " + b + "\n";
    const MethodFileResult read = parseMethodFile(text, name + ".toml");
    EXPECT_TRUE(read.ok()) << read.error;
    return read.definition;
}

std::string csvOf(const LabModel& lab)
{
    std::FILE* file = std::tmpfile();
    csvexport::write(file, lab);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

TEST(LabMethodFiles, AMethodJoinsShownWithAKeyOfItsOwnAndRunsWithTheOthers)
{
    LabModel lab;
    lab.setPaused(true);
    lab.stepOnce();
    const long before = lab.generation();
    ASSERT_EQ(lab.addMethod(methodNamed("heun-mine", "[\"1/2\", \"1/2\"]")), "");
    const MethodInfo* added = findMethod("heun-mine");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(lab.shown(added->method));
    EXPECT_EQ(lab.generation(), before + 1) << "every run starts again with it";
    EXPECT_EQ(lab.ensemble().time(), 0.0);
    EXPECT_EQ(lab.ensemble().methods(), static_cast<int>(allMethods().size()));

    // a key nothing else takes, and the page lists it with that key
    const std::string key = methodKeyName(added->method);
    EXPECT_FALSE(key.empty());
    EXPECT_TRUE(keyCollisions(commands()).empty());
    EXPECT_NE(pagestate::json(lab).find("\"name\":\"heun-mine\",\"title\":\"Mine heun-mine\",\"key\":\"" + key + "\""),
              std::string::npos);

    // it runs as the core runs it, and the export has its rows
    for (int i = 0; i < 50; ++i)
        lab.stepOnce();
    MethodRun alone(added->method, lab.params(), {3.0 * 3.14159265358979323846 / 4.0, 0.0}, 0.02);
    for (int i = 0; i < 50; ++i)
        alone.step();
    EXPECT_EQ(lab.ensemble().state(added->method).angle, alone.state().angle);
    EXPECT_NE(csvOf(lab).find("\n1,heun-mine,"), std::string::npos);

    // the same name again replaces it in place, and the runs start anew with the new coefficients
    const int rows = static_cast<int>(allMethods().size());
    ASSERT_EQ(lab.addMethod(methodNamed("heun-mine", "[0, 1]")), "");
    EXPECT_EQ(static_cast<int>(allMethods().size()), rows);
    EXPECT_EQ(lab.ensemble().time(), 0.0);
}

TEST(LabMethodFiles, TheLabTakesEightAndRefusesABuiltInsName)
{
    LabModel lab;
    MethodDefinition taken = methodNamed("not-yet-rk4", "[\"1/2\", \"1/2\"]");
    taken.name = "rk4";  // past the file's reader, which refuses it too
    EXPECT_NE(lab.addMethod(taken), "") << "a built-in's name";
    int added = methodCount() - builtinMethodCount;
    for (int i = 0; added < LabModel::maxMethodsFromFiles; ++i, ++added)
        ASSERT_EQ(lab.addMethod(methodNamed("more-" + std::to_string(i), "[\"1/2\", \"1/2\"]")), "");
    EXPECT_NE(lab.addMethod(methodNamed("one-too-many", "[\"1/2\", \"1/2\"]")), "");
    // every one of them has a key, and none is taken twice
    EXPECT_TRUE(keyCollisions(commands()).empty());
    for (const MethodInfo& m : allMethods())
        EXPECT_FALSE(methodKeyName(m.method).empty()) << m.name;
}

}  // namespace

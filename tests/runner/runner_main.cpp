// The runner of one layer's test classes:
//   runner NAME [Qt Test options and test functions]
// runs the class registered as NAME; without a name it lists them.

#include "runner/TestRegistry.h"

#include <QTest>
#ifdef VELMOR_TEST_GUI
#include <QApplication>
#endif
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entry
{
    const char *sourceFile;
    bool gui;
    testrunner::Factory factory;
};

std::map<std::string, Entry> &registry()
{
    static std::map<std::string, Entry> tests;
    return tests;
}

std::string testName(const char *sourceFile)
{
    std::string name(sourceFile);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool testrunner::registerTest(const char *sourceFile, bool gui, Factory factory)
{
    return registry().emplace(testName(sourceFile), Entry{sourceFile, gui, factory}).second;
}

int main(int argc, char **argv)
{
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
        for (const auto &[name, entry] : registry())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // Qt Test sees the program name followed by its own options only.
    std::vector<char *> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    int count = argc - 1;
    char **rest = args.data();

    const Entry &entry = found->second;
    std::unique_ptr<QCoreApplication> app;
#ifdef VELMOR_TEST_GUI
    if (entry.gui) {
        // As QTEST_MAIN sets it up.
        app = std::make_unique<QApplication>(count, rest);
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    }
#else
    if (entry.gui) {
        std::fprintf(stderr, "%s is a dialog test; this runner has no dialogs\n", argv[1]);
        return 2;
    }
#endif
    if (!app)
        app = std::make_unique<QCoreApplication>(count, rest);
    QTest::setMainSourcePath(entry.sourceFile);
    const std::unique_ptr<QObject> test = entry.factory();
    return QTest::qExec(test.get(), count, rest);
}

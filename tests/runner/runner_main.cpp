// The runner of one layer's test classes:
//   runner NAME [Qt Test options and test functions]
// runs the class registered as NAME; without a name it lists them.

#include "runner/TestRegistry.h"

#include <QTest>
#ifdef VELMOR_TEST_GUI
#include <QApplication>
#endif
#include <QCoreApplication>
#ifdef Q_OS_WIN
#include <QDir>
#include <QFile>
#include <QUuid>
#endif

#include <algorithm>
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
#ifdef Q_OS_WIN
    // Under Wine, Qt Test's report to the console never reaches ctest: when no
    // output was asked for, it goes to a file that is copied to stdout.
    QByteArray reportOption;
    QString report;
    if (std::find_if(args.begin(), args.end(), [](const char *a) { return std::strcmp(a, "-o") == 0; }) == args.end()) {
        report = QDir::tempPath() + QStringLiteral("/velmor-test-%1.txt").arg(QUuid::createUuid().toString(QUuid::Id128));
        reportOption = (report + QStringLiteral(",txt")).toLocal8Bit();
        args.push_back(const_cast<char *>("-o"));
        args.push_back(reportOption.data());
    }
#endif
    args.push_back(nullptr);
    int count = int(args.size()) - 1;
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
    const int result = QTest::qExec(test.get(), count, rest);
#ifdef Q_OS_WIN
    if (!report.isEmpty()) {
        QFile file(report);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
            std::fflush(stdout);
        }
        file.close();
        QFile::remove(report);
    }
#endif
    return result;
}

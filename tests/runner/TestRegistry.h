#pragma once

// One runner program per layer holds all of that layer's test classes; each
// class registers itself under its file's name (tst_paths.cpp gives
// "tst_paths"), and the runner runs the one named on its command line.
// VELMOR_TEST_MAIN and VELMOR_TEST_GUILESS_MAIN stand where Qt Test's
// QTEST_MAIN and QTEST_GUILESS_MAIN would.

#include <QObject>

#include <memory>

namespace testrunner {

using Factory = std::unique_ptr<QObject> (*)();

// Registers a test class; gui: it needs a QApplication (a QCoreApplication otherwise).
bool registerTest(const char *sourceFile, bool gui, Factory factory);

} // namespace testrunner

#define VELMOR_TEST_REGISTER_(TestObject, gui)                                                   \
    namespace {                                                                               \
    [[maybe_unused]] const bool velmorTestRegistered_##TestObject = testrunner::registerTest(                  \
        __FILE__, gui, []() -> std::unique_ptr<QObject> { return std::make_unique<TestObject>(); }); \
    }

#define VELMOR_TEST_MAIN(TestObject) VELMOR_TEST_REGISTER_(TestObject, true)
#define VELMOR_TEST_GUILESS_MAIN(TestObject) VELMOR_TEST_REGISTER_(TestObject, false)

/*
 * Runs the command-line tool over stdout and stderr (a byte device for export's profile and two
 * UTF-8 text streams), then flushes the streams and returns its exit status.
 */
#include "cli/ConsoleOutput.h"
#include "cli/VarsTool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-vars"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
    // Anything already buffered in stdout goes out before the devices opened over it write.
    std::fflush(stdout);
    const std::unique_ptr<QIODevice> bytes = OpenOutput(stdout, ConsoleBytes::Profile);
    const std::unique_ptr<QIODevice> outDevice = OpenOutput(stdout, ConsoleBytes::Utf8);
    const std::unique_ptr<QIODevice> errDevice = OpenOutput(stderr, ConsoleBytes::Utf8);
    // Any device that fails to open ends the run with status 4 before any command runs.
    if (!bytes || !outDevice || !errDevice)
        return kExitFile;
    QTextStream out(outDevice.get());
    QTextStream err(errDevice.get());
    const int code = RunVarsTool(QCoreApplication::arguments(), out, err, bytes.get());
    out.flush();
    err.flush();
    return code;
}

#include "cli/VarsTool.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-vars"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
#ifdef Q_OS_WIN
    // A profile goes out byte for byte: no line end translated.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    QFile bytes;
    if (!bytes.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kExitFile;
    const int code = RunVarsTool(QCoreApplication::arguments(), out, err, &bytes);
    out.flush();
    err.flush();
    return code;
}

#include "cli/VarsTool.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-vars"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunVarsTool(QCoreApplication::arguments(), out, err);
    out.flush();
    err.flush();
    return code;
}

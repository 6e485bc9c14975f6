// Appends to the change log over and over, as many saves of other seats at
// once do, for the test of writers at once.
//
//   log_worker DIR WORKER BATCHES PER
//
// Waits for a line on standard input (so that several workers can be started
// first and let go together), prints "appending", then appends BATCHES times
// PER records at once to the log of the variables directory DIR. Record j of
// batch i has the key "kJ", the seat "wWORKER" and the new value "I" followed
// by a long run of the worker's letter, so that lines cut into one another
// would show. Ends with status 1 and the message on a failed append.

#include "TestSupport.h"
#include "store/ChangeLog.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 5) {
        err << "usage: log_worker DIR WORKER BATCHES PER\n";
        return 2;
    }
    const int worker = args[2].toInt();
    const int batches = args[3].toInt();
    const int per = args[4].toInt();
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    std::fputs("appending\n", stdout);
    std::fflush(stdout);

    MainModule m = testsupport::moduleOn(args[1], QStringLiteral("w%1").arg(worker));
    const QString filler(300, QLatin1Char(char('a' + worker % 26)));
    for (int i = 0; i < batches; ++i) {
        QList<ChangeRecord> records;
        for (int j = 0; j < per; ++j)
            records << ChangeNow(m, QStringLiteral("Var_Metal"), QStringLiteral("k%1").arg(j), QString(),
                                 QString::number(i) + filler);
        const Outcome appended = AppendChanges(m, records);
        if (!appended) {
            err << appended.message << "\n";
            return 1;
        }
    }
    return 0;
}

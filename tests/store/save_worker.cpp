// Saves one domain over and over, as OK in its dialog does, for the tests that
// run several saves at once or kill a save halfway.
//
//   save_worker DIR DOMAIN BASE COUNT PERIOD [USER] [--die-after-first-rename]
//
// Waits for a line on standard input (so that several workers can be started
// first and let go together), prints "saving", then COUNT times (0: without
// end) loads the domain from DIR, puts BASE + (i % PERIOD) into its first free
// field and saves it. Ends with status 1 and the message on a failed save.
// USER: the user whose folder of DIR is saved (default: the shared user).
// --die-after-first-rename: the process ends (status 3) right after its first
// save renamed its first file, as a kill at that very moment would end it.

#include "DomainList.h"
#include "TestSupport.h"
#include "platform/SeatFolder.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <stdlib.h>
#else
#include <unistd.h>
#endif

using namespace testsupport;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.removeAll(QStringLiteral("--die-after-first-rename")) > 0)
        SetAfterFirstRenameHook([] { _exit(3); });
    if (args.size() != 6 && args.size() != 7) {
        err << "usage: save_worker DIR DOMAIN BASE COUNT PERIOD [USER] [--die-after-first-rename]\n";
        return 2;
    }
    const DomainDef *def = DomainNamed(args[2]);
    const qsizetype field = def ? FirstFreeField(*def) : -1;
    if (field < 0) {
        err << "no such domain: " << args[2] << "\n";
        return 2;
    }
    const qint64 base = args[3].toLongLong();
    const qint64 count = args[4].toLongLong();
    const qint64 period = qMax<qint64>(1, args[5].toLongLong());

    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    std::fputs("saving\n", stdout);
    std::fflush(stdout);

    const MainModule m = moduleOn(args[1], args.value(6));
    for (qint64 i = 0; count == 0 || i < count; ++i) {
        DomainState state = StateFromValues(LoadDomain(m, *def));
        state[field].text = QString::number(base + i % period);
        const Outcome saved = SaveDomain(m, *def, state);
        if (!saved) {
            err << saved.message << "\n";
            return 1;
        }
    }
    return 0;
}

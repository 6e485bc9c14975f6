// The measurements of ./bench that run inside one process.
//   velmor-bench keywords     the command-line keywords whose dialog the
//                             program has, one per line
//   velmor-bench store DIR    load and save of every domain on a 20 KB and a
//                             1 MB var.ini in DIR, and a 20 000-label
//                             language set: one table row per line,
//                             "what|size|median ms|max ms"

#include "DomainList.h"
#include "TestSupport.h"

#include "app/DialogRegistry.h"
#include "dialogs/Navigator.h"
#include "dialogs/Seams.h"
#include "dialogs/Session.h"
#include "lang/Language.h"
#include "app/Main.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace testsupport;

namespace {

struct Timing
{
    double median = 0;
    double max = 0;
};

Timing timeRuns(int runs, const std::function<void()> &run)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms << timer.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.last()};
}

void row(const QString &what, const QString &size, const Timing &t)
{
    std::printf("%s|%s|%.2f|%.2f\n", qUtf8Printable(what), qUtf8Printable(size), t.median, t.max);
    std::fflush(stdout);
}

// A var.ini of about bytes: an office's sections with long comment lists,
// every domain's own section among them (saved once with its defaults).
void makeVarIni(const MainModule &m, qint64 bytes)
{
    QDir(UserDirectory(m)).removeRecursively();
    QDir().mkpath(UserDirectory(m));
    for (const DomainDef *def : AllDomains()) {
        DomainState state = StateFromValues(LoadDomain(m, *def));
        SaveDomain(m, *def, state);
    }
    QStringList lines;
    const QString comments = QStringList(12, QStringLiteral("Attentes;B. dalle;HA 12 e=15")).join(u';');
    qint64 size = QFileInfo(VarIniPath(m)).size();
    for (int s = 0; size < bytes; ++s) {
        lines << QStringLiteral("[Bureau%1]").arg(s);
        size += 16;
        for (int k = 0; k < 8 && size < bytes; ++k) {
            lines << QStringLiteral("lst_comm_%1=%2").arg(k).arg(comments);
            size += lines.last().size() + 2;
        }
    }
    QByteArray ini = readBytes(VarIniPath(m));
    ini = ansiLines(lines.mid(0, lines.size() / 2)) + ini + ansiLines(lines.mid(lines.size() / 2));
    writeBytes(VarIniPath(m), ini);
}

// Main file and nine block files, 2000 labels each.
void makeLanguage(const QString &langDir)
{
    QDir().mkpath(langDir);
    for (int block = 1; block <= 10; ++block) {
        QStringList lines;
        for (int n = (block - 1) * 2000 + 1; n <= block * 2000; ++n) {
            const QString number = n > 9999 ? QString::number(n) : QString::number(n).rightJustified(4, u'0');
            lines << number + QStringLiteral(".Libellé numéro %1 du texte").arg(n);
        }
        const QString name = block == 1 ? QStringLiteral("VelmorMsg_FRA.txt")
                                        : QStringLiteral("VelmorMsg%1_FRA.txt").arg(block);
        writeBytes(langDir + u'/' + name, ansiLines(lines));
    }
}

int store(const QString &dir)
{
    MainModule m = moduleOn(dir, QStringLiteral("bench"));
    for (const auto &[size, label] : {std::pair{20 * 1024, QStringLiteral("20 KB")},
                                      std::pair{1024 * 1024, QStringLiteral("1 MB")}}) {
        makeVarIni(m, size);
        for (const DomainDef *def : AllDomains()) {
            row(QStringLiteral("load %1").arg(def->name), label, timeRuns(21, [&] { LoadDomain(m, *def); }));
            DomainState state = StateFromValues(LoadDomain(m, *def));
            row(QStringLiteral("save %1").arg(def->name), label, timeRuns(21, [&] { SaveDomain(m, *def, state); }));
        }
    }

    m.m_sInstallPath = dir + QStringLiteral("/install");
    makeLanguage(LanguageDirectory(m));
    row(QStringLiteral("language, 20 000 labels"), QStringLiteral("10 files"), timeRuns(11, [&] {
            MainModule fresh;
            fresh.m_sInstallPath = m.m_sInstallPath;
            LoadLanguage(fresh, LanguageDirectory(fresh));
            for (int n = 1; n <= 20000; n += 2000) // every block once
                GetLegend(fresh, n);
        }));
    return 0;
}

// Every keyword opens its own dialog, so every keyword is measured.
int keywords()
{
    for (const QString &keyword : DialogKeywords())
        std::printf("%s\n", qUtf8Printable(keyword));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == u"keywords")
        return keywords();
    if (command == u"store" && argc > 2)
        return store(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: velmor-bench keywords | velmor-bench store DIR\n");
    return 2;
}

// Plays the same seeded random sequences of profile writes and reads through
// the system's own Get/WritePrivateProfileStringW and through our profile
// layer, on two copies of one file, and compares every read after each step.
// Only what is read is compared: the system rewrites layouts (Wine rewrites
// the whole file), our layer keeps lines in place.
//   profile_diff [SEQUENCES] [FIRST_SEED]
// Exit status 0 when every read agreed, 1 otherwise.

#include "platform/ProfileReader.h"
#include "platform/ProfileTestWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

QTextStream out(stdout);

// Names are drawn from small pools so that writes and reads meet the same
// sections and keys, duplicates happen, and case differs between uses.
const QStringList kSections{QStringLiteral("Var_metal"), QStringLiteral("Chemins"), QStringLiteral("S"),
                            QStringLiteral("Users x")};
const QStringList kKeys{QStringLiteral("xm_lay"), QStringLiteral("Path"), QStringLiteral("k2"),
                        QStringLiteral("a b")};

class Sequence
{
public:
    explicit Sequence(quint32 seed) : m_rng(seed) {}

    int pick(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    QString anyCase(const QString &name)
    {
        QString s = name;
        const int how = pick(4);
        if (how == 1)
            s = s.toUpper();
        else if (how == 2)
            s = s.toLower();
        else if (how == 3)
            for (QChar &c : s)
                if (chance(50))
                    c = c.isUpper() ? c.toLower() : c.toUpper();
        return s;
    }

    QString blanks() { return QString(pick(3) == 0 ? pick(3) : 0, QLatin1Char(pick(2) ? ' ' : '\t')); }

    QString section() { return anyCase(kSections.at(pick(kSections.size()))); }
    QString key() { return anyCase(kKeys.at(pick(kKeys.size()))); }

    // A value as a user or a program might leave it: blanks, quotes inside
    // or on one side, separators, accented letters, sometimes long. Never a
    // line break or a value enclosed in one matching pair of quotes: both are
    // departures of ours, checked apart.
    QString value()
    {
        static const QString alphabet = QStringLiteral("abcXYZ019 .,;=[]\"'\\/_-\u00e9\u00e8\u00b0");
        if (chance(10))
            return {};
        const int length = chance(5) ? 300 + pick(1200) : 1 + pick(12);
        QString v;
        for (int i = 0; i < length; ++i)
            v += alphabet.at(pick(alphabet.size()));
        // Enclosed once blanks are dropped, as the reader sees it.
        const QString seen = v.trimmed();
        if (seen.size() >= 2 && (seen.front() == u'"' || seen.front() == u'\'') && seen.back() == seen.front())
            v.append(QLatin1Char('x'));
        return v;
    }

    // A whole file as found on a seat: sections (some twice), keys (some
    // twice, some before any section), comments, lines without "=", blank
    // lines, blanks around names and values, quoted values.
    QByteArray initialFile()
    {
        QString text;
        const int lines = pick(25);
        for (int i = 0; i < lines; ++i) {
            const int kind = pick(10);
            if (kind < 2)
                text += blanks() + QLatin1Char('[') + section() + QLatin1Char(']') + blanks();
            else if (kind < 7) {
                QString v = value();
                if (chance(15))
                    v = QLatin1Char('"') + v + QLatin1Char('"');
                text += blanks() + key() + blanks() + QLatin1Char('=') + blanks() + v;
            } else if (kind == 7)
                text += QStringLiteral(";") + value();
            else if (kind == 8)
                text += QStringLiteral("no equals sign");
            text += QStringLiteral("\r\n");
        }
        return text.toLatin1();
    }

private:
    QRandomGenerator m_rng;
};

QString systemRead(const QString &section, const QString &key, const QString &file)
{
    std::vector<wchar_t> buffer(1 << 16);
    const DWORD n = GetPrivateProfileStringW(reinterpret_cast<LPCWSTR>(section.utf16()),
                                             reinterpret_cast<LPCWSTR>(key.utf16()), L"", buffer.data(),
                                             DWORD(buffer.size()),
                                             reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(file).utf16()));
    return QString::fromWCharArray(buffer.data(), int(n));
}

bool systemWrite(const QString &section, const QString &key, const QString &value, const QString &file)
{
    return WritePrivateProfileStringW(reinterpret_cast<LPCWSTR>(section.utf16()),
                                      reinterpret_cast<LPCWSTR>(key.utf16()),
                                      reinterpret_cast<LPCWSTR>(value.utf16()),
                                      reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(file).utf16()));
}

struct Totals
{
    int sequences = 0;
    int steps = 0;
    int reads = 0;
    int differences = 0;
};

QString shown(const QString &s)
{
    return s.size() > 60 ? QLatin1Char('"') + s.left(60) + QStringLiteral("\"…(%1)").arg(s.size())
                         : QLatin1Char('"') + s + QLatin1Char('"');
}

// Every section and key of the pools, each in one spelling of the step's
// choosing, read through both layers.
void compareReads(Sequence &seq, const QString &theirs, const QString &ours, quint32 seed, int step,
                  Totals &totals)
{
    for (const QString &s : kSections)
        for (const QString &k : kKeys) {
            const QString section = seq.anyCase(s);
            const QString key = seq.anyCase(k);
            const QString a = systemRead(section, key, theirs);
            const QString b = ReadProfileString(section, key, ours);
            ++totals.reads;
            if (a != b) {
                ++totals.differences;
                if (totals.differences <= 20)
                    out << "seed " << seed << " step " << step << " [" << section << "] " << key
                        << ": system " << shown(a) << ", ours " << shown(b) << Qt::endl;
            }
        }
}

void runSequence(quint32 seed, const QString &dir, Totals &totals)
{
    Sequence seq(seed);
    const QString theirs = dir + QStringLiteral("/theirs.ini");
    const QString ours = dir + QStringLiteral("/ours.ini");
    QFile::remove(theirs);
    QFile::remove(ours);
    if (!seq.chance(10)) {
        const QByteArray bytes = seq.initialFile();
        for (const QString &path : {theirs, ours}) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
                out << "cannot write " << path << Qt::endl;
                ++totals.differences;
                return;
            }
        }
    }
    ++totals.sequences;
    compareReads(seq, theirs, ours, seed, 0, totals);
    const int steps = 1 + seq.pick(12);
    for (int step = 1; step <= steps; ++step) {
        const QString section = seq.section();
        const QString key = seq.key();
        const QString value = seq.value();
        const bool a = systemWrite(section, key, value, theirs);
        const Outcome b = WriteProfileStrings({{section, key, value}}, ours);
        if (a != b.ok) {
            ++totals.differences;
            out << "seed " << seed << " step " << step << " write [" << section << "] " << key << "="
                << shown(value) << ": system " << a << ", ours " << b.ok << " " << b.message << Qt::endl;
        }
        ++totals.steps;
        compareReads(seq, theirs, ours, seed, step, totals);
    }
}

// The departures we keep on purpose, shown on both sides so that a change
// in either is noticed.
int checkDepartures(const QString &dir)
{
    int failures = 0;
    const QString theirs = dir + QStringLiteral("/dep_theirs.ini");
    const QString ours = dir + QStringLiteral("/dep_ours.ini");
    const QString quoted = QStringLiteral("\"C:\\Program Files\"");
    systemWrite(QStringLiteral("S"), QStringLiteral("q"), quoted, theirs);
    WriteProfileStrings({{QStringLiteral("S"), QStringLiteral("q"), quoted}}, ours);
    const QString a = systemRead(QStringLiteral("S"), QStringLiteral("q"), theirs);
    const QString b = ReadProfileString(QStringLiteral("S"), QStringLiteral("q"), ours);
    out << "departure, quoted pair kept: system reads " << shown(a) << ", ours " << shown(b) << Qt::endl;
    if (a != QStringLiteral("C:\\Program Files") || b != quoted)
        ++failures;
    const Outcome broken = WriteProfileStrings({{QStringLiteral("S"), QStringLiteral("n"), QStringLiteral("a\r\nb=c")}}, ours);
    out << "departure, line breaks refused: ours " << (broken.ok ? "wrote it" : "refused it") << Qt::endl;
    if (broken.ok)
        ++failures;
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int sequences = args.size() > 1 ? args.at(1).toInt() : 400;
    const quint32 first = args.size() > 2 ? args.at(2).toUInt() : 1;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out << "no temporary directory" << Qt::endl;
        return 1;
    }
    Totals totals;
    for (int i = 0; i < sequences; ++i)
        runSequence(first + quint32(i), dir.path(), totals);
    const int departures = checkDepartures(dir.path());
    out << "compared " << totals.sequences << " sequences, " << totals.steps << " write steps, "
        << totals.reads << " reads: " << totals.differences << " differences" << Qt::endl;
    return totals.differences + departures ? 1 : 0;
}

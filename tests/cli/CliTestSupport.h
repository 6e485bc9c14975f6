#pragma once

// A seat for velmor-vars: velmor.ini in its own Windows directory (found
// through VELMOR_WINDIR), an installation whose Lang folder holds the
// repository's label files, a variables directory; and the tool run in process.

#include "TestSupport.h"

#include "cli/VarsTool.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace clitest {

// A JSON report as an object; a report that does not parse fails the test.
inline QJsonObject parsed(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    [&] { QCOMPARE(error.error, QJsonParseError::NoError); }();
    return doc.object();
}

// One line per object of a JSON array: the members named, in their order,
// joined by blanks.
inline QStringList membersOf(const QJsonArray &objects, const QStringList &members)
{
    QStringList lines;
    for (const QJsonValue object : objects) {
        QStringList values;
        for (const QString &member : members)
            values << object[member].toString();
        lines << values.join(QLatin1Char(' '));
    }
    return lines;
}

// Every file under dir, by its path relative to dir, with its bytes.
inline QMap<QString, QByteArray> filesUnder(const QString &dir)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(dir).relativeFilePath(path), testsupport::readBytes(path));
    }
    return all;
}

// A seat folder's files without the step back velmor-vars keeps beside them
// (NAME.previous and previous.txt).
inline QMap<QString, QByteArray> seatFiles(const QString &dir)
{
    QMap<QString, QByteArray> files = filesUnder(dir);
    files.removeIf([](const auto &file) {
        return file.key().endsWith(QLatin1String(".previous")) || file.key().endsWith(QLatin1String("previous.txt"));
    });
    return files;
}

struct Run
{
    int code = -1;
    QString out;
    QString err;
    QByteArray bytes; // what goes out byte for byte (export's profile)
};

inline Run runTool(const QStringList &args)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    QBuffer bytes(&run.bytes);
    bytes.open(QIODevice::WriteOnly);
    run.code = RunVarsTool(QStringList{QStringLiteral("velmor-vars")} + args, out, err, &bytes);
    out.flush();
    err.flush();
    return run;
}

class Seat
{
public:
    Seat()
    {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("windows"));
        root.mkpath(QStringLiteral("vars"));
        root.mkpath(QStringLiteral("install"));
        testsupport::provideLanguageFiles(root.filePath(QStringLiteral("install/Lang")));
        qputenv("VELMOR_WINDIR", windowsDir().toLocal8Bit());
        writeSettings(varPath(), QStringLiteral("Default"));
    }

    QString windowsDir() const { return m_dir.filePath(QStringLiteral("windows")); }
    QString settingsFile() const { return QDir(windowsDir()).filePath(QStringLiteral("velmor.ini")); }
    QString varPath() const { return m_dir.filePath(QStringLiteral("vars")); }
    QString file(const QString &name) const { return QDir(varPath()).filePath(name); }
    QString varIni() const { return file(QStringLiteral("var.ini")); }

    void writeSettings(const QString &varPath, const QString &user) const
    {
        QVERIFY(testsupport::writeBytes(settingsFile(),
                                        testsupport::ansiLines({"[Chemins]", "Velmor=" + m_dir.filePath("install"),
                                                                "Variables=" + varPath, "[Users]", "actuel=" + user})));
    }
    void writeVarIni(const QStringList &lines) const
    {
        QVERIFY(testsupport::writeBytes(varIni(), testsupport::ansiLines(lines)));
    }
    // Every file of the variables directory with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        for (const QString &name : QDir(varPath()).entryList(QDir::Files))
            all.insert(name, testsupport::readBytes(file(name)));
        return all;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace clitest

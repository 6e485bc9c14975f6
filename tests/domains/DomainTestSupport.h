#pragma once

// What the tests of the domains' variables have in common: a domain's load and
// save, the save of the defaults against the typed file, a save after a given
// var.ini, what a control is bound to.
//
// The checks inside these helpers leave the helper, not the test: call them
// through DOMAIN_CHECK, which leaves the test too and names the calling line.

#include "TestSupport.h"
#include "domains/catalogue/Catalogue.h"

#include "platform/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#define DOMAIN_CHECK(...)                                                                                              \
    do {                                                                                                               \
        __VA_ARGS__;                                                                                                   \
        if (QTest::currentTestFailed()) {                                                                              \
            qWarning("checked from %s:%d", __FILE__, __LINE__);                                                        \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

namespace testsupport {

// A domain as its dialog uses it: LoadVarXxx, SaveVarXxx and the LISP file
// they write. The typed copy of that file lies in dataDir (the test's data
// folder under the sources) under the same name. The folder is given, not
// taken from the macro here: the tests of several domains share a runner.
struct DomainIo
{
    std::function<DomainValues(MainModule &)> load;
    std::function<Outcome(const MainModule &, DomainState &)> save;
    QString lispName;
    QString dataDir;

    QString lispPath(const MainModule &m) const { return LispFilePath(m, lispName); }
    QString fixturePath() const { return dataDir + QLatin1Char('/') + lispName; }

    // Opens the domain (load, reading rules) and confirms it unchanged.
    Outcome reopenAndSave(MainModule &m) const
    {
        DomainState state = StateFromValues(load(m));
        return save(m, state);
    }
};

// With no var.ini yet: confirming the defaults writes the typed LISP file byte
// for byte and var.ini as ini. The state saved goes to saved when given.
inline void saveDefaults(const DomainIo &d, MainModule &m, const QByteArray &ini, DomainState *saved = nullptr)
{
    const QByteArray fixture = readBytes(d.fixturePath());
    QVERIFY2(!fixture.isEmpty(), qPrintable(d.fixturePath()));
    QVERIFY(!QFile::exists(VarIniPath(m)));

    DomainState state = StateFromValues(d.load(m));
    QVERIFY(d.save(m, state));
    QCOMPARE(readBytes(d.lispPath(m)), fixture);
    QCOMPARE(readBytes(VarIniPath(m)), ini);
    if (saved)
        *saved = state;
}

// Whether saving again may write other LISP lines than the first save did.
enum class LispAgain { Same, MayChange };

// Loading what was saved and saving it again leaves var.ini byte for byte as
// it was, and the LISP file too unless told otherwise. The state reloaded
// goes to again when given.
inline void saveAgainUnchanged(const DomainIo &d, MainModule &m, LispAgain lispAgain = LispAgain::Same,
                               DomainState *again = nullptr)
{
    const QByteArray lisp = readBytes(d.lispPath(m));
    const QByteArray ini = readBytes(VarIniPath(m));

    DomainState state = StateFromValues(d.load(m));
    QVERIFY(d.save(m, state));
    if (lispAgain == LispAgain::Same)
        QCOMPARE(readBytes(d.lispPath(m)), lisp);
    QCOMPARE(readBytes(VarIniPath(m)), ini);
    if (again)
        *again = state;
}

// var.ini holds ini: the domain opened and confirmed unchanged, the lines of
// the LISP file it wrote.
inline void saveAfterIni(const DomainIo &d, MainModule &m, const QByteArray &ini, QStringList &lispLines)
{
    QVERIFY(writeBytes(VarIniPath(m), ini));
    QVERIFY(d.reopenAndSave(m));
    lispLines = ansiFileLines(d.lispPath(m));
}

// The columns of a bindings table: the control, the key of its row, an
// option's stored value or a field's D, the field rule's variant (-1 without
// one).
inline void addBindingColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("variant");
}

// Rows of a bindings table for pictures standing for the values 1 to count of
// key, from Image<first> on; extra fills the table's further columns.
template <typename... Extra>
void addPictureRows(int first, const char *key, int count, const Extra &...extra)
{
    for (int value = 1; value <= count; ++value) {
        const QString image = QStringLiteral("Image%1").arg(first + value - 1);
        QTestData &row = QTest::newRow(qPrintable(image))
                         << image << QString::fromLatin1(key) << QString::number(value) << -1;
        ((row << extra), ...);
    }
}

// Checks the current row of a bindings table against def; what the control is
// bound to goes to bound, when given, for the domain's own checks.
inline void checkBinding(const DomainDef &def, Binding *bound = nullptr)
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, variant);

    const Binding found = bindingOf(def, control);
    QVERIFY2(found.var, qPrintable(control));
    QCOMPARE(found.var->readKey, key);
    QCOMPARE(found.value, value);
    QCOMPARE(found.var->rule ? int(found.var->rule->variant) : -1, variant);
    if (bound)
        *bound = found;
}

} // namespace testsupport

#pragma once

// What the tests of the domains' tables share: the domain a table row names,
// a domain opened and confirmed unchanged, what a control is bound to.
//
// The checks inside these helpers leave the helper, not the test: call them
// through DOMAIN_CHECK, which leaves the test too and names the calling line.

#include "DomainList.h"
#include "TestSupport.h"
#include "domains/GoldenFiles.h"
#include "domains/catalogue/Catalogue.h"

#include "platform/Paths.h"
#include "platform/ProfileReader.h"

#include <QTemporaryDir>
#include <QTest>

#define DOMAIN_CHECK(...)                                                                                              \
    do {                                                                                                               \
        __VA_ARGS__;                                                                                                   \
        if (QTest::currentTestFailed()) {                                                                              \
            qWarning("checked from %s:%d", __FILE__, __LINE__);                                                        \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

namespace testsupport {

// The column naming a row's domain (DomainDef::name).
inline void addDomainColumn()
{
    QTest::addColumn<QString>("domain");
}

// The domain of the current row, null when no domain has that name.
inline const DomainDef *rowDomain()
{
    QFETCH(QString, domain);
    return DomainNamed(domain);
}

inline QString lispPath(const MainModule &m, const DomainDef &def)
{
    return LispFilePath(m, def.lispFile);
}

// Opens the domain (load, reading rules) and confirms it unchanged.
inline Outcome reopenAndSave(const MainModule &m, const DomainDef &def)
{
    DomainState state = StateFromValues(LoadDomain(m, def));
    return SaveDomain(m, def, state);
}

// The lines of the LISP file that the default save writes.
inline int goldenLispLineCount(const DomainDef &def)
{
    return int(ansiFileLines(goldenLispPath(def)).size());
}

// The line a mesh type writes (types 0 to 9).
inline QString meshTypeLine(int type)
{
    static const char *const comments[] = {
        "Utilise le type Artec standard", "Utilise le type Artec plus", "Utilise le type Forwa",
        "Utilise le type Bimatte",        "Utilise le type Static",     "Utilise le type Artec 500",
        "Utilise le type Topar-M",        "Utilise le type ATM",        "Utilise le type Artec 500",
        "Utilise les anciennes versions",
    };
    return QStringLiteral("(setq ch_artec %1) ;%2").arg(type).arg(QString::fromUtf8(comments[type]));
}

} // namespace testsupport

#pragma once

// The golden files of every domain, in tests/data/golden: the LISP file and
// the var.ini section that confirming the defaults writes, under the names
// the domain's table gives (its LISP file name, its section name + ".ini").

#include "SourceDir.h"
#include "TestSupport.h"
#include "store/Domain.h"

namespace testsupport {

inline QString goldenPath(const QString &name)
{
    return sourcePath("tests/data/golden/") + name;
}

inline QString goldenLispPath(const DomainDef &def)
{
    return goldenPath(def.lispFile);
}

inline QString goldenIniPath(const DomainDef &def)
{
    return goldenPath(def.writeSection + QStringLiteral(".ini"));
}

inline QByteArray goldenLisp(const DomainDef &def)
{
    return readBytes(goldenLispPath(def));
}

inline QByteArray goldenIni(const DomainDef &def)
{
    return readBytes(goldenIniPath(def));
}

} // namespace testsupport

// The profile reader on arbitrary file bytes: reading keys one by one and all
// at once agree, and every domain's loader copes with the file.

#include "DomainList.h"
#include "FuzzSupport.h"
#include "TestSupport.h"

#include "platform/Paths.h"
#include "platform/ProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const MainModule m = testsupport::moduleOn(fuzz::scratchDir());
    fuzz::scratchFile(QStringLiteral("var.ini"), bytes);
    const QString file = VarIniPath(m);

    // Names taken from the input too, so that the file's own sections and
    // keys are asked for.
    // (Each single read parses the whole file again: few names keep the
    // target fast.)
    QStringList keys{QStringLiteral("x_lang"), QStringLiteral(" K ")};
    QString piece;
    for (const char c : bytes.left(256)) {
        if (c == '[' || c == ']' || c == '=' || c == '\r' || c == '\n') {
            keys << piece;
            piece.clear();
        } else {
            piece += QChar(uchar(c));
        }
    }
    keys << piece;
    keys = keys.mid(0, 6);
    for (const QString &section : {QStringLiteral("var_metal"), keys.value(3)}) {
        const QStringList all = ReadProfileStrings(section, keys, file);
        FUZZ_CHECK(all.size() == keys.size(), section);
        for (qsizetype i = 0; i < keys.size(); ++i)
            FUZZ_CHECK(all[i] == ReadProfileString(section, keys[i], file), section + QChar(u'/') + keys[i]);
    }

    for (const DomainDef *def : testsupport::AllDomains()) {
        const DomainValues values = LoadDomain(m, *def);
        FUZZ_CHECK(values.values().size() == def->vars.size(), def->name);
        for (qsizetype i = 0; i < def->vars.size(); ++i)
            FUZZ_CHECK(!values.values()[i].isEmpty() || def->vars[i].defaultValue.isEmpty(), def->vars[i].readKey);
        const DomainState state = StateFromValues(values);
        FUZZ_CHECK(state.size() == def->vars.size(), def->name);
    }
    return 0;
}

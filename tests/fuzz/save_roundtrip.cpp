// The save round trip: input picks a domain (first byte) and gives, one per
// line (UTF-8), the texts of its free entry fields and lists (items split at
// "|"). After a successful save every line of the LISP file reads as one
// (setq NAME VALUE) form or a comment, each value reads back as the text the
// field held, and var.ini gives the field's text back on the next load.

#include "DomainList.h"
#include "FuzzSupport.h"
#include "TestSupport.h"
#include "store/LispReader.h"

#include "platform/Paths.h"

namespace {

bool isFree(const VarDef &var)
{
    return var.saved && var.editable && (var.kind == VarKind::List || (var.kind == VarKind::Text && var.textChoices.isEmpty()));
}

// A quoted text reads back as typed unless a backslash in it stands before
// another character: such pairs are the add-on's own escapes.
bool readsBackAsTyped(const QString &text, LispForm form)
{
    if (form == LispForm::Path)
        return true;
    const qsizetype backslash = text.indexOf(u'\\');
    return backslash < 0 || backslash == text.size() - 1;
}

// The one (setq SYMBOL VALUE) form of a line, or nothing for a comment line.
std::optional<lispreader::Form> setqValue(const QString &line, const QString &symbol)
{
    const auto forms = lispreader::Reader(line).readAll();
    FUZZ_CHECK(forms.has_value(), QStringLiteral("does not read: ") + line);
    if (forms->isEmpty()) {
        FUZZ_CHECK(line.startsWith(u';'), QStringLiteral("neither form nor comment: ") + line);
        return std::nullopt;
    }
    FUZZ_CHECK(forms->size() == 1, QStringLiteral("more than one form: ") + line);
    const lispreader::Form &form = forms->first();
    FUZZ_CHECK(form.kind == lispreader::Form::List && form.items.size() == 3 && form.items[0].kind == lispreader::Form::Atom
                   && form.items[0].text == u"setq" && form.items[1].kind == lispreader::Form::Atom,
               QStringLiteral("not (setq NAME VALUE): ") + line);
    FUZZ_CHECK(symbol.isEmpty() || form.items[1].text == symbol, symbol + QStringLiteral(": ") + line);
    return form.items[2];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const DomainDef &def = *testsupport::AllDomains().at(data[0] % testsupport::AllDomains().size());
    const QStringList texts = QString::fromUtf8(fuzz::bytesOf(data + 1, size - 1)).split(u'\n');

    const MainModule m = testsupport::moduleOn(fuzz::scratchDir());
    fuzz::scratchFile(QStringLiteral("var.ini"), QByteArray());
    DomainState state = StateFromValues(LoadDomain(m, def));
    qsizetype next = 0;
    for (qsizetype i = 0; i < def.vars.size() && next < texts.size(); ++i) {
        if (!isFree(def.vars[i]))
            continue;
        if (def.vars[i].kind == VarKind::List)
            state[i].items = texts[next++].split(u'|');
        else
            state[i].text = texts[next++];
    }
    if (!SaveDomain(m, def, state))
        return 0;

    const QStringList fileLines = testsupport::ansiFileLines(LispFilePath(m, def.lispFile));
    for (const QString &line : fileLines)
        setqValue(line, {});

    const DomainValues loaded = LoadDomain(m, def);
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        if (!isFree(var))
            continue;
        const QStringList lines = LispLinesFor(var, state[i]);
        const QString symbol = var.linePrefix.section(u' ', 1, 1);
        const auto value = setqValue(lines.last(), symbol);
        FUZZ_CHECK(value.has_value(), lines.last());
        if (var.kind == VarKind::List) {
            FUZZ_CHECK(value->kind == lispreader::Form::List && !value->items.isEmpty() && value->items[0].text == u"list"
                           && value->items.size() == state[i].items.size() + 1,
                       lines.last());
            for (qsizetype k = 0; k < state[i].items.size(); ++k) {
                FUZZ_CHECK(value->items[k + 1].kind == lispreader::Form::String, lines.last());
                if (readsBackAsTyped(state[i].items[k], LispForm::Quoted))
                    FUZZ_CHECK(value->items[k + 1].text == state[i].items[k], lines.last());
            }
        } else if (var.form == LispForm::Plain) {
            FUZZ_CHECK(value->kind == lispreader::Form::Atom && value->text == state[i].text, lines.last());
        } else {
            FUZZ_CHECK(value->kind == lispreader::Form::String, lines.last());
            if (readsBackAsTyped(state[i].text, var.form))
                FUZZ_CHECK(value->text == state[i].text, state[i].text + QStringLiteral(" -> ") + lines.last());
        }

        // var.ini: blanks around the value are not part of it, and an empty
        // value loads the default.
        const QString stored = *IniValueFor(var, state[i]);
        const bool sharedKey = std::count_if(def.vars.begin(), def.vars.end(), [&var](const VarDef &v) {
                                   return v.saved && v.iniKey().compare(var.iniKey(), Qt::CaseInsensitive) == 0;
                               }) > 1;
        if (!sharedKey && !fuzz::trimmedBlanks(stored).isEmpty()
            && var.readKey.compare(var.iniKey(), Qt::CaseInsensitive) == 0)
            FUZZ_CHECK(loaded.values()[i] == fuzz::trimmedBlanks(stored), var.iniKey() + QStringLiteral(": <") + stored + QStringLiteral("> loaded as <")
                                                                         + loaded.values()[i] + QChar(u'>'));
    }
    return 0;
}

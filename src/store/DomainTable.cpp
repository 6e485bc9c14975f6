/*
 * Builds a domain's table rows (VarDef) and the field rules of its entry fields from short
 * argument lists. Each row factory sets the kind, read key and default, binds the control where
 * the kind has one, and fills the fields that its kind's loading and saving read. For Text and
 * List rows the line prefix is built here as "(setq " + symbol + " ".
 */
#include "store/DomainTable.h"

namespace table {

// Only variant and D are set here; K, R, role and partner keep FieldRule's defaults (0, empty,
// None). A rule that needs K therefore comes from Bounded or Pair.
static FieldRule rule(RuleVariant variant, const QString &d)
{
    FieldRule r;
    r.variant = variant;
    r.D = d;
    return r;
}

FieldRule Text(const QString &d) { return rule(RuleVariant::TextField, d); }
FieldRule Number(const QString &d) { return rule(RuleVariant::Number, d); }
FieldRule Decimal(const QString &d) { return rule(RuleVariant::DecimalNumber, d); }
FieldRule Signed(const QString &d) { return rule(RuleVariant::SignedDecimal, d); }
FieldRule PointFallback(const QString &d) { return rule(RuleVariant::PointFallbackNumber, d); }

FieldRule Bounded(const QString &d, double k, const QString &r)
{
    FieldRule result = rule(RuleVariant::BoundedNumber, d);
    result.K = k;
    result.R = r;
    return result;
}

FieldRule Pair(const QString &d, double k, const QString &r, PairRole role, const QString &partner)
{
    FieldRule result = rule(RuleVariant::OrderedPair, d);
    result.K = k;
    result.R = r;
    result.role = role;
    result.partner = partner;
    return result;
}

static void bind(VarDef &v, const Bound &control)
{
    v.control = control.name;
    v.caption = control.caption;
    v.columnCaption = control.column;
}

static QString setq(const QString &symbol)
{
    return QStringLiteral("(setq ") + symbol + QLatin1Char(' ');
}

VarDef TextVar(const QString &key, const QString &defaultValue, LispForm form, const QString &suffix,
               const Bound &control, std::optional<FieldRule> rule, const QString &symbol)
{
    VarDef v;
    v.kind = VarKind::Text;
    v.readKey = key;
    v.defaultValue = defaultValue;
    v.form = form;
    // With no symbol the key names the LISP variable: key "xm_co_metal" gives the prefix "(setq
    // xm_co_metal ".
    v.linePrefix = setq(symbol.isEmpty() ? key : symbol);
    v.lineSuffix = suffix;
    bind(v, control);
    v.rule = std::move(rule);
    return v;
}

VarDef FlagVar(const QString &key, const QString &defaultValue, const Bound &control,
               const QString &uncheckedLine, const QString &checkedLine)
{
    VarDef v;
    v.kind = VarKind::Flag;
    v.readKey = key;
    v.defaultValue = defaultValue;
    bind(v, control);
    v.match = ChoiceMatch::Number;
    v.options = {{QStringLiteral("0"), uncheckedLine, {}}, {QStringLiteral("1"), checkedLine, {}}};
    // A number that matches neither "0" nor "1", such as "2", selects option 1 and reads as
    // checked.
    v.unmatched = 1;
    v.notNumber = kDefaultOption;
    return v;
}

VarDef ChoiceVar(const QString &key, const QString &defaultValue, ChoiceMatch match,
                 const QList<ChoiceOption> &options, int unmatched, int notNumber)
{
    // No control is bound: control stays empty and caption 0, and each option names its own
    // control.
    VarDef v;
    v.kind = VarKind::Choice;
    v.readKey = key;
    v.defaultValue = defaultValue;
    v.match = match;
    v.options = options;
    v.unmatched = unmatched;
    v.notNumber = notNumber;
    return v;
}

VarDef ListVar(const QString &key, const QString &defaultValue, const Bound &control,
               const QString &commentLine)
{
    VarDef v;
    v.kind = VarKind::List;
    v.readKey = key;
    v.defaultValue = defaultValue;
    bind(v, control);
    v.commentLine = commentLine;
    // The LISP symbol is always the key here, and the item list is closed by "))".
    v.linePrefix = setq(key) + QStringLiteral("(list ");
    v.lineSuffix = QStringLiteral("))");
    return v;
}

} // namespace table

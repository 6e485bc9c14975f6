// The number grammar and every field rule of every domain's fields: input is
// the field's text, then after a line break the partner's text of an ordered
// pair (UTF-8). A result the rule accepts stays as it is when the rule runs
// again, a text the rule writes is a number and never "inf" or "nan", and
// the standard number text reads back to itself.

#include "DomainList.h"
#include "FuzzSupport.h"

#include "store/FieldRule.h"

#include <cmath>

namespace {

// Each distinct rule of the domains' tables once.
const QList<FieldRule> &allRules()
{
    static const QList<FieldRule> rules = [] {
        QList<FieldRule> out;
        for (const DomainDef *def : testsupport::AllDomains()) {
            for (const VarDef &var : def->vars) {
                if (!var.rule)
                    continue;
                const FieldRule &r = *var.rule;
                const bool known = std::any_of(out.begin(), out.end(), [&r](const FieldRule &o) {
                    return o.variant == r.variant && o.D == r.D && o.K == r.K && o.R == r.R && o.role == r.role;
                });
                if (!known)
                    out << r;
            }
        }
        return out;
    }();
    return rules;
}

QString describe(const FieldRule &rule, const QString &text, const QString &partner)
{
    return QStringLiteral("variant %1 D=%2 K=%3 R=%4 role %5, text <%6>, partner <%7>")
        .arg(int(rule.variant))
        .arg(rule.D)
        .arg(rule.K)
        .arg(rule.R)
        .arg(int(rule.role))
        .arg(text, partner);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [first, second] = fuzz::splitOnce(fuzz::bytesOf(data, size), '\n');
    const QString text = QString::fromUtf8(first), partner = QString::fromUtf8(second);

    double value = 0;
    if (ParseNumber(text, &value)) {
        FUZZ_CHECK(!std::isnan(value), text);
        const QString standard = StandardNumberText(value);
        double again = 0;
        FUZZ_CHECK(ParseNumber(standard, &again), text + QStringLiteral(" -> ") + standard);
        FUZZ_CHECK(StandardNumberText(again) == standard, text + QStringLiteral(" -> ") + standard);
    }

    for (const FieldRule &rule : allRules()) {
        const RuleResult result = ApplyFieldRule(rule, text, partner);
        if (result.rejected) {
            FUZZ_CHECK(result.text == text, describe(rule, text, partner));
            continue;
        }
        const RuleResult again = ApplyFieldRule(rule, result.text, partner);
        FUZZ_CHECK(!again.rejected && again.text == result.text,
                   describe(rule, text, partner) + QStringLiteral(" -> ") + result.text + QStringLiteral(" -> ") + again.text);
        if (result.text != text && rule.variant != RuleVariant::TextField) {
            FUZZ_CHECK(ParseNumber(result.text), describe(rule, text, partner) + QStringLiteral(" -> ") + result.text);
            FUZZ_CHECK(!result.text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)
                           && !result.text.contains(QStringLiteral("nan"), Qt::CaseInsensitive),
                       describe(rule, text, partner) + QStringLiteral(" -> ") + result.text);
        }
    }
    return 0;
}

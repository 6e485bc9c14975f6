#include "store/FieldRule.h"

#include <QByteArray>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

struct Steps
{
    bool P = false, F = false, N = false, A = false, U = false, X = false;
};

Steps StepsOf(RuleVariant variant)
{
    switch (variant) {
    case RuleVariant::TextField: return {};
    case RuleVariant::Number: return {.N = true, .A = true};
    case RuleVariant::DecimalNumber: return {.P = true, .N = true, .A = true};
    case RuleVariant::SignedDecimal: return {.P = true, .N = true};
    case RuleVariant::BoundedNumber: return {.N = true, .A = true, .U = true};
    case RuleVariant::PointFallbackNumber: return {.F = true, .N = true, .A = true};
    case RuleVariant::OrderedPair: return {.N = true, .A = true, .U = true, .X = true};
    }
    return {};
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// Sign of the decimal order of magnitude of an unsigned number text already
// checked against the grammar, for telling overflow from underflow. Counts
// saturate: only the sign matters and it is far from zero when asked.
bool OrderIsPositive(const QString &text, qsizetype mantissaStart, qsizetype mantissaEnd)
{
    qsizetype point = text.indexOf(u'.', mantissaStart);
    if (point < 0 || point > mantissaEnd)
        point = mantissaEnd;
    qsizetype first = mantissaStart;
    while (first < mantissaEnd && (text[first] == u'0' || text[first] == u'.'))
        ++first;
    long long order = first < point ? point - first - 1 : -(first - point);

    constexpr long long Cap = 1'000'000'000'000LL;
    long long exponent = 0;
    qsizetype i = mantissaEnd + 1;
    const bool negativeExponent = i < text.size() && text[i] == u'-';
    if (i < text.size() && IsSign(text[i]))
        ++i;
    for (; i < text.size(); ++i)
        exponent = std::min(Cap, exponent * 10 + (text[i].unicode() - u'0'));
    order += negativeExponent ? -exponent : exponent;
    return order >= 0;
}

QString WithSign(bool negative, const QString &text)
{
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

bool ParseNumber(const QString &text, double *value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == u'-';
    if (n > 0 && IsSign(text[0]))
        ++i;

    const qsizetype mantissaStart = i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (IsAsciiDigit(text[i]))
            ++digits;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    const qsizetype mantissaEnd = i;

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && IsSign(text[i]))
            ++i;
        const qsizetype exponentStart = i;
        while (i < n && IsAsciiDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    if (i != n)
        return false;

    // The grammar admits only ASCII, and from_chars reads the point whatever
    // the locale; the sign stays with us because from_chars refuses "+".
    const QByteArray ascii = text.mid(mantissaStart).toLatin1();
    const char *end = ascii.constData() + ascii.size();
    double magnitude = 0;
    const auto [ptr, ec] = std::from_chars(ascii.constData(), end, magnitude);
    if (ec == std::errc::result_out_of_range)
        magnitude = OrderIsPositive(text, mantissaStart, mantissaEnd) ? DBL_MAX : 0.0;
    else if (ec != std::errc() || ptr != end)
        return false; // cannot happen for a text the grammar accepted
    if (value)
        *value = negative ? -magnitude : magnitude;
    return true;
}

QString StandardNumberText(double value)
{
    if (std::isnan(value) || value == 0)
        return QStringLiteral("0");
    // Rounding DBL_MAX to 15 digits would give a text that overflows.
    constexpr double Largest = 1.79769313486231e308;
    const bool negative = value < 0;
    const double magnitude = std::min(std::fabs(value), Largest);

    // "d.dddddddddddddde+x": the 15 rounded significant digits and the
    // exponent that goes with them after rounding (9.99...95 gives 1e+15).
    const QString scientific = QString::number(magnitude, 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(1, 1);
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    if (exponent >= 15 || exponent < -5) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += QLatin1Char('.') + digits.mid(1);
        const QString exponentText = QString::number(std::abs(exponent)).rightJustified(2, u'0');
        return WithSign(negative, mantissa + QLatin1Char('E') + QLatin1Char(exponent < 0 ? '-' : '+') + exponentText);
    }
    if (exponent < 0)
        return WithSign(negative, QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits);
    const qsizetype whole = exponent + 1;
    if (digits.size() <= whole)
        return WithSign(negative, digits + QString(whole - digits.size(), u'0'));
    return WithSign(negative, digits.left(whole) + QLatin1Char('.') + digits.mid(whole));
}

RuleResult ApplyFieldRule(const FieldRule &rule, const QString &text, const QString &partnerText)
{
    RuleResult result{text, false, std::nullopt};
    if (result.text.isEmpty())
        result.text = rule.D;

    const Steps steps = StepsOf(rule.variant);
    const bool leadingPoint = result.text.startsWith(u'.');
    double value = 0;
    if (steps.P && leadingPoint && ParseNumber(result.text, &value))
        result.text = StandardNumberText(value);
    if (steps.F && leadingPoint)
        result.text = QStringLiteral("6");
    if (!steps.N)
        return result;

    if (!ParseNumber(result.text, &value)) {
        result.rejected = true;
        return result;
    }
    // Each later step judges the text the field now holds, so a rewrite is
    // read back rather than carried on as the unrounded value.
    if (steps.A && value < 0) {
        result.text = StandardNumberText(-value);
        ParseNumber(result.text, &value);
    }
    if (steps.U && value > rule.K)
        result.text = rule.R;

    double partner = 0;
    if (!steps.X || rule.role == PairRole::None || !ParseNumber(result.text, &value)
        || !ParseNumber(partnerText, &partner))
        return result;
    const bool low = rule.role == PairRole::Low;
    const auto inOrder = [low](double self, double other) { return low ? self < other : self > other; };
    if (inOrder(value, partner))
        return result;
    value = low ? partner - 1 : partner + 1;
    result.text = StandardNumberText(value);
    // Against a partner at or beyond the range's end, one step from it would
    // leave the range: the field stops at the end and the partner makes room.
    if (value < 0 || value > rule.K) {
        value = std::clamp(value, 0.0, rule.K);
        result.text = StandardNumberText(value);
        if (!inOrder(value, partner))
            result.partnerText = StandardNumberText(low ? value + 1 : value - 1);
    }
    return result;
}

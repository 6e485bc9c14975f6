/*
 * Tests number reading, number writing and the field rules applied when a field is left.
 * ParseNumber accepts only a strict, locale-free decimal syntax and clamps out-of-range values;
 * StandardNumberText writes a value that ParseNumber reads back. ApplyFieldRule takes a FieldRule,
 * the field's text and its partner's text, and returns the new text, whether it was rejected and,
 * for ordered pairs, an optional new partner text. The tests check that results read back as
 * numbers and that a settled pair no longer changes when either field is left again.
 */
#include "runner/TestRegistry.h"
#include "store/FieldRule.h"

#include <QLocale>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

// Registers FieldRule with the meta-type system so it can be a column in addColumn and read with
// QFETCH.
Q_DECLARE_METATYPE(FieldRule)

namespace {

// Builds a rule from its variant, default text d, number k, text r and pair role, leaving the last
// member empty. The rows show k acting as a bound and r as the text put in when a value lies
// strictly above it.
FieldRule Rule(RuleVariant variant, const QString &d, double k = 0, const QString &r = {},
               PairRole role = PairRole::None)
{
    return FieldRule{variant, d, k, r, role, {}};
}

} // namespace

class TestFieldRule : public QObject
{
    Q_OBJECT

private slots:
    void parseNumber_data();
    void parseNumber();
    void parseNumberOutOfRange_data();
    void parseNumberOutOfRange();
    void standardNumberText_data();
    void standardNumberText();
    void numberTextsIgnoreLocale();
    void applyFieldRule_data();
    void applyFieldRule();
    void orderedPairSettles_data();
    void orderedPairSettles();
};

void TestFieldRule::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    // Accepted: an optional sign, digits around an optional point with at least one digit on
    // either side, and an optional E or e exponent with an optional sign and at least one digit.
    QTest::newRow("digits") << "255" << true << 255.0;
    QTest::newRow("plus sign") << "+5" << true << 5.0;
    QTest::newRow("minus sign") << "-5" << true << -5.0;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("sign and leading point") << "-.5" << true << -0.5;
    QTest::newRow("trailing zeros") << "0.250" << true << 0.25;
    QTest::newRow("leading zeros") << "007" << true << 7.0;
    QTest::newRow("exponent") << "1E3" << true << 1000.0;
    QTest::newRow("small e, negative exponent") << "1e-3" << true << 0.001;
    QTest::newRow("signed exponent after point") << "2.5E+2" << true << 250.0;
    QTest::newRow("exponent after bare point") << "5.e1" << true << 50.0;
    QTest::newRow("above single precision") << "3.5E+38" << true << 3.5e38;
    QTest::newRow("minus zero") << "-0" << true << 0.0;

    // Rejected: any blank, a comma, digit grouping, a second sign or point, inf, nan, hexadecimal,
    // and digits outside ASCII.
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << " " << false << 0.0;
    QTest::newRow("leading blank") << " 5" << false << 0.0;
    QTest::newRow("trailing blank") << "5 " << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("sign and point") << "+." << false << 0.0;
    QTest::newRow("exponent without mantissa") << "E5" << false << 0.0;
    QTest::newRow("point then exponent") << ".E5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1E+" << false << 0.0;
    QTest::newRow("point in exponent") << "1E3.5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("digit grouping") << "1 000" << false << 0.0;
    QTest::newRow("two signs") << "--5" << false << 0.0;
    QTest::newRow("trailing sign") << "5-" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("point and letters") << ".abc" << false << 0.0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0665") << false << 0.0;
    QTest::newRow("fullwidth digit") << QString::fromUtf8("1\uFF10") << false << 0.0;
}

void TestFieldRule::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);

    // The seed is checked after a rejection to prove that a failed parse writes nothing to the
    // output.
    double parsed = -12345;
    QCOMPARE(ParseNumber(text, &parsed), isNumber);
    // The overload without an output must give the same verdict.
    QCOMPARE(ParseNumber(text), isNumber);
    if (isNumber)
        QCOMPARE(parsed, value);
    else
        QCOMPARE(parsed, -12345.0); // untouched on rejection
}

void TestFieldRule::parseNumberOutOfRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // 400 zeros make the mantissa alone out of range. "1" followed by them is 1E400, and E-50
    // brings it only to 1E350, still above DBL_MAX. "0." followed by them and then "1" is 1E-401,
    // and E+5 brings it only to 1E-396, still below the smallest subnormal.
    const QString zeros(400, u'0');
    // Overflow clamps to plus or minus DBL_MAX rather than infinity; underflow gives a zero of the
    // same sign; a subnormal such as 1E-310 is kept.
    QTest::newRow("overflow") << "1E999" << DBL_MAX;
    QTest::newRow("negative overflow") << "-1E999" << -DBL_MAX;
    QTest::newRow("huge exponent") << "1E99999999999999999999999" << DBL_MAX;
    QTest::newRow("long mantissa, negative exponent") << "1" + zeros + "E-50" << DBL_MAX;
    QTest::newRow("underflow") << "1E-999" << 0.0;
    QTest::newRow("negative underflow") << "-1E-999" << -0.0;
    QTest::newRow("tiny mantissa, positive exponent") << "0." + zeros + "1E+5" << 0.0;
    QTest::newRow("zero, huge exponent") << "0E99999999999999999999" << 0.0;
    QTest::newRow("subnormal kept") << "1E-310" << 1e-310;
}

void TestFieldRule::parseNumberOutOfRange()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    double parsed = 0;
    QVERIFY(ParseNumber(text, &parsed));
    QVERIFY(std::isfinite(parsed));
    QCOMPARE(parsed, value);
    // QCOMPARE treats 0.0 and -0.0 as equal, so the sign bit is checked on its own.
    QCOMPARE(std::signbit(parsed), std::signbit(value));
}

void TestFieldRule::standardNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Output keeps 15 significant digits and drops trailing zeros. Magnitudes from 0.00001 up to
    // below 1E+15 are written plainly; others use E with a sign and at least two exponent digits.
    // 9.999999999999999e14 rounds to 15 digits as 1.00000000000000e15 and so becomes "1E+15".
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("two decimals") << 12.25 << "12.25";
    QTest::newRow("whole") << 255.0 << "255";
    QTest::newRow("negative whole") << -1.0 << "-1";
    QTest::newRow("negative below one") << -0.5 << "-0.5";
    QTest::newRow("zero") << 0.0 << "0";
    // Minus zero loses its sign, infinities are written as plus or minus DBL_MAX, and NaN is
    // written as "0".
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("binary noise rounded") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("rounded to fifteen") << 123456789.123456789 << "123456789.123457";
    QTest::newRow("whole with zeros") << 100.0 << "100";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("rounds up to exponent") << 9.999999999999999e14 << "1E+15";
    QTest::newRow("large") << 1e15 << "1E+15";
    QTest::newRow("large with fraction") << -1.5e20 << "-1.5E+20";
    QTest::newRow("smallest plain") << 0.00001 << "0.00001";
    QTest::newRow("small") << 0.0000012 << "1.2E-06";
    QTest::newRow("negative small") << -2.5e-7 << "-2.5E-07";
    QTest::newRow("three-digit exponent") << 1e-300 << "1E-300";
    QTest::newRow("largest double") << DBL_MAX << "1.79769313486231E+308";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "1.79769313486231E+308";
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity()
                                       << "-1.79769313486231E+308";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "0";
}

void TestFieldRule::standardNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(StandardNumberText(value), text);

    // Whatever the rules write must read back as the same number.
    double back = 0;
    QVERIFY(ParseNumber(text, &back));
    // The relative tolerance allows for the 15-digit rounding. The check is skipped for infinities
    // and NaN, whose texts stand for another value, and for magnitudes of 1e308 and above.
    if (std::isfinite(value) && std::fabs(value) < 1e308)
        QVERIFY(std::fabs(back - value) <= std::fabs(value) * 1e-14);
}

void TestFieldRule::numberTextsIgnoreLocale()
{
    const QLocale saved;
    // The French locale writes a decimal comma, so any locale use would show as "1234,5" or as a
    // comma being accepted.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString text = StandardNumberText(1234.5);
    double value = 0;
    const bool pointRead = ParseNumber(QStringLiteral("2.5"), &value);
    const bool commaRead = ParseNumber(QStringLiteral("2,5"));
    // The default locale is restored before any comparison, because a failing QCOMPARE returns
    // early and would leave French in place for later tests.
    QLocale::setDefault(saved);

    QCOMPARE(text, QStringLiteral("1234.5"));
    QVERIFY(pointRead);
    QCOMPARE(value, 2.5);
    QVERIFY(!commaRead);
}

void TestFieldRule::applyFieldRule_data()
{
    QTest::addColumn<FieldRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partnerText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("rejected");

    // Bounded has k 256 and r "255": a value strictly above 256 becomes "255". boundedToDefault
    // puts back its default "7" instead. Low and high share the bound 99 and replace an
    // out-of-range value with "98" and "99".
    const FieldRule text = Rule(RuleVariant::TextField, "Prefa_");
    const FieldRule number = Rule(RuleVariant::Number, "6");
    const FieldRule decimal = Rule(RuleVariant::DecimalNumber, "3.5");
    const FieldRule signedDecimal = Rule(RuleVariant::SignedDecimal, "0");
    const FieldRule bounded = Rule(RuleVariant::BoundedNumber, "7", 256, "255");
    const FieldRule boundedToDefault = Rule(RuleVariant::BoundedNumber, "7", 255, "7");
    const FieldRule fallback = Rule(RuleVariant::PointFallbackNumber, "6");
    const FieldRule low = Rule(RuleVariant::OrderedPair, "0", 99, "98", PairRole::Low);
    const FieldRule high = Rule(RuleVariant::OrderedPair, "0", 99, "99", PairRole::High);
    const FieldRule unpaired = Rule(RuleVariant::OrderedPair, "0", 99, "99", PairRole::None);

    // E: only a text of zero characters takes the default.
    QTest::newRow("text field emptied") << text << "" << "" << "Prefa_" << false;
    QTest::newRow("text field keeps blank") << text << " " << "" << " " << false;
    QTest::newRow("text field keeps any text") << text << "-.abc" << "" << "-.abc" << false;
    QTest::newRow("decimal emptied") << decimal << "" << "" << "3.5" << false;
    QTest::newRow("bounded emptied") << bounded << "" << "" << "7" << false;

    // N: a text that is not a number stays as typed and is rejected.
    QTest::newRow("number blank") << number << " " << "" << " " << true;
    QTest::newRow("number letters") << number << "abc" << "" << "abc" << true;
    QTest::newRow("decimal point alone") << decimal << "." << "" << "." << true;
    QTest::newRow("decimal point and letters") << decimal << ".abc" << "" << ".abc" << true;
    QTest::newRow("signed letters") << signedDecimal << "-x" << "" << "-x" << true;
    QTest::newRow("rejected skips A") << number << "-5x" << "" << "-5x" << true;
    QTest::newRow("rejected skips U") << bounded << "300x" << "" << "300x" << true;
    QTest::newRow("rejected skips X") << low << "5 " << "5" << "5 " << true;
    // An empty default is not a number, so even the emptied field is rejected.
    QTest::newRow("empty default rejected") << Rule(RuleVariant::Number, "") << "" << "" << "" << true;

    // P and F act only on a leading point.
    QTest::newRow("decimal leading point") << decimal << ".5" << "" << "0.5" << false;
    QTest::newRow("decimal leading point, zeros") << decimal << ".250" << "" << "0.25" << false;
    QTest::newRow("decimal leading point, exponent") << decimal << ".5E3" << "" << "500" << false;
    QTest::newRow("signed leading point") << signedDecimal << ".5" << "" << "0.5" << false;
    QTest::newRow("number keeps leading point") << number << ".5" << "" << ".5" << false;
    QTest::newRow("bounded keeps leading point") << bounded << ".5" << "" << ".5" << false;
    QTest::newRow("fallback leading point") << fallback << ".5" << "" << "6" << false;
    QTest::newRow("fallback point and letters") << fallback << ".abc" << "" << "6" << false;
    QTest::newRow("fallback without point") << fallback << "2.5" << "" << "2.5" << false;
    QTest::newRow("decimal sign before point") << decimal << "-.5" << "" << "0.5" << false;
    QTest::newRow("signed sign before point") << signedDecimal << "-.5" << "" << "-.5" << false;

    // A: only a negative value is rewritten; others keep their spelling.
    QTest::newRow("number negative") << number << "-5" << "" << "5" << false;
    QTest::newRow("number negative, zeros") << number << "-0.50" << "" << "0.5" << false;
    QTest::newRow("number negative exponent") << number << "-1E3" << "" << "1000" << false;
    // -1E999 clamps to -DBL_MAX, and dropping the sign writes DBL_MAX's standard text.
    QTest::newRow("number negative overflow") << number << "-1E999" << "" << "1.79769313486231E+308" << false;
    QTest::newRow("number keeps exponent") << number << "1E3" << "" << "1E3" << false;
    QTest::newRow("number keeps zeros") << number << "5.0" << "" << "5.0" << false;
    // Minus zero is not below zero, so it keeps its spelling.
    QTest::newRow("number keeps minus zero") << number << "-0" << "" << "-0" << false;
    QTest::newRow("signed keeps negative") << signedDecimal << "-5" << "" << "-5" << false;

    // U: strictly above K.
    QTest::newRow("bound itself passes") << bounded << "256" << "" << "256" << false;
    QTest::newRow("just above bound") << bounded << "256.5" << "" << "255" << false;
    QTest::newRow("above bound") << bounded << "300" << "" << "255" << false;
    QTest::newRow("negative above bound") << bounded << "-300" << "" << "255" << false;
    QTest::newRow("overflow above bound") << bounded << "1E999" << "" << "255" << false;
    // Dropping the sign and rewriting to 15 digits gives "256", which is not above 256 and so
    // passes.
    QTest::newRow("A rounds, then bound") << bounded << "-256.0000000000001" << "" << "256" << false;
    QTest::newRow("above bound to default") << boundedToDefault << "300" << "" << "7" << false;

    // X: the partner is read as it stands and only this field changes.
    QTest::newRow("low equal to high") << low << "5" << "5" << "4" << false;
    QTest::newRow("low above high") << low << "7" << "2.5" << "1.5" << false;
    QTest::newRow("low below high") << low << "3" << "5" << "3" << false;
    QTest::newRow("low negative, then order") << low << "-5" << "3" << "2" << false;
    QTest::newRow("low above bound, then order") << low << "150" << "99" << "98" << false;
    QTest::newRow("high below low") << high << "3" << "5" << "6" << false;
    QTest::newRow("high equal to low") << high << "5" << "5" << "6" << false;
    QTest::newRow("high above low") << high << "8" << "5" << "8" << false;
    // The emptied high first takes its default "0", which is not above 5, so it ends at 6.
    QTest::newRow("high emptied") << high << "" << "5" << "6" << false;
    QTest::newRow("partner not a number") << low << "5" << "abc" << "5" << false;
    QTest::newRow("partner empty") << high << "0" << "" << "0" << false;
    QTest::newRow("pair without role") << unpaired << "5" << "7" << "5" << false;
    QTest::newRow("partner ignored elsewhere") << bounded << "5" << "7" << "5" << false;
}

void TestFieldRule::applyFieldRule()
{
    QFETCH(FieldRule, rule);
    QFETCH(QString, text);
    QFETCH(QString, partnerText);
    QFETCH(QString, expected);
    QFETCH(bool, rejected);

    const RuleResult result = ApplyFieldRule(rule, text, partnerText);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.rejected, rejected);
    // Every accepted result of a numeric variant must itself read as a number.
    if (rule.variant != RuleVariant::TextField && !rejected)
        QVERIFY2(ParseNumber(result.text), qPrintable(result.text));
}

// The pair ends within 0 and its bound, low below high, and leaving either
// field again changes nothing; the partner moves only when the field cannot
// make room by itself.
void TestFieldRule::orderedPairSettles_data()
{
    // leavingLow selects which field of the pair is left; partnerAfter is the partner's text once
    // the rule has run, unchanged unless a new partner text is returned.
    QTest::addColumn<bool>("leavingLow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partnerText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("partnerAfter");

    QTest::newRow("low 5 against high 5") << true << "5" << "5" << "4" << "5";
    QTest::newRow("high 3 against low 5") << false << "3" << "5" << "6" << "5";
    QTest::newRow("high emptied against low 10") << false << "" << "10" << "11" << "10";
    QTest::newRow("low 150 against high 98") << true << "150" << "98" << "97" << "98";
    // Low cannot go below 0, so it stays at 0 and high moves to 1 to make room. In "low 9 against
    // high .9", 9 falls to -0.1, is clamped to 0, and is already below .9, so the partner stays.
    QTest::newRow("low 5 against high 0") << true << "5" << "0" << "0" << "1";
    QTest::newRow("low 0 against high 0") << true << "0" << "0" << "0" << "1";
    QTest::newRow("low against a negative high") << true << "3" << "-4" << "0" << "1";
    QTest::newRow("high emptied against low 99") << false << "" << "99" << "99" << "98";
    QTest::newRow("high 150 against low 99") << false << "150" << "99" << "99" << "98";
    QTest::newRow("high 5 against low 98.5") << false << "5" << "98.5" << "99" << "98.5";
    QTest::newRow("low 9 against high .9") << true << "9" << ".9" << "0" << ".9";
    // An overflowing partner reads as DBL_MAX. High cannot pass 99, so it settles at 99 and low
    // moves to 98. Low given 1E999 is above the bound and becomes "98", which is already below the
    // partner, so the partner keeps its text.
    QTest::newRow("high against an overflowing low") << false << "5" << "1E999" << "99" << "98";
    QTest::newRow("low against an overflowing high") << true << "1E999" << "1E999" << "98" << "1E999";
}

void TestFieldRule::orderedPairSettles()
{
    QFETCH(bool, leavingLow);
    QFETCH(QString, text);
    QFETCH(QString, partnerText);
    QFETCH(QString, expected);
    QFETCH(QString, partnerAfter);
    const FieldRule low = Rule(RuleVariant::OrderedPair, "0", 99, "98", PairRole::Low);
    const FieldRule high = Rule(RuleVariant::OrderedPair, "0", 99, "99", PairRole::High);
    const FieldRule &rule = leavingLow ? low : high;
    const FieldRule &partnerRule = leavingLow ? high : low;

    const RuleResult result = ApplyFieldRule(rule, text, partnerText);
    // Without a new partner text, the partner keeps the text it had.
    const QString partner = result.partnerText.value_or(partnerText);
    QCOMPARE(result.text, expected);
    QCOMPARE(partner, partnerAfter);
    QVERIFY(!result.rejected);

    double self = 0, other = 0;
    QVERIFY(ParseNumber(result.text, &self) && ParseNumber(partner, &other));
    QVERIFY2(self >= 0 && self <= 99, qPrintable(result.text));
    QVERIFY2(leavingLow ? self < other : self > other, qPrintable(result.text + " / " + partner));
    // Only a moved partner is checked against the range; an unmoved one may stay outside it, as in
    // the overflowing-high row.
    if (result.partnerText)
        QVERIFY(other >= 0 && other <= 99);

    // Leaving the field again, or then its partner, changes nothing more.
    const RuleResult again = ApplyFieldRule(rule, result.text, partner);
    QCOMPARE(again.text, result.text);
    QVERIFY(!again.partnerText);
    if (result.partnerText) {
        const RuleResult partnerAgain = ApplyFieldRule(partnerRule, partner, result.text);
        QCOMPARE(partnerAgain.text, partner);
        QVERIFY(!partnerAgain.partnerText);
    }
}

VELMOR_TEST_GUILESS_MAIN(TestFieldRule)
#include "tst_fieldrule.moc"

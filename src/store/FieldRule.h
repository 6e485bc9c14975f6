#pragma once

#include <QString>

#include <optional>

// The rule an entry field applies to its text when it loses the focus.
// Each variant runs a fixed subset of the steps, always in the order
// E, P, F, N, A, U, X:
//   E  an empty text (zero characters; a blank is not empty) becomes D
//   P  a text beginning with "." is replaced by its standard number text
//      (left as it is when it does not read as a number; N reports it)
//   F  a text beginning with "." becomes "6"
//   N  the text must read as a number, otherwise the rule stops: rejected
//   A  a negative value is replaced by the standard text of its magnitude
//   U  a value above K is replaced by R
//   X  ordered pair: a low value not below the high one becomes high - 1,
//      a high value not above the low one becomes low + 1; the result is
//      then brought within 0 and K, and when the order still does not hold
//      (low against a high of 0 or less, high against a low of K or more)
//      the partner moves instead, to low + 1 or high - 1. Both fields of a
//      pair share K. A settled pair stays as it is when left again.
enum class RuleVariant {
    TextField,           // E
    Number,              // E N A
    DecimalNumber,       // E P N A
    SignedDecimal,       // E P N
    BoundedNumber,       // E N A U
    PointFallbackNumber, // E F N A
    OrderedPair          // E N A U X
};

enum class PairRole { None, Low, High };

struct FieldRule
{
    RuleVariant variant = RuleVariant::TextField;
    QString D;                      // put in place of an empty text
    double K = 0;                   // upper bound (U)
    QString R;                      // replacement above K (U)
    PairRole role = PairRole::None; // ordered pair only (X); None skips X
    QString partner;                // object name of the pair's other field
};

struct RuleResult
{
    QString text;          // the text the field holds afterwards
    bool rejected = false; // not a number: show the message, focus back
    // Ordered pair: the partner's new text when only moving it keeps the
    // pair in order; nothing when the partner stays as it is.
    std::optional<QString> partnerText;
};

// Applies the rule's steps in order to text. partnerText is the other field's
// text of an ordered pair (ignored otherwise); when it is not a number, step X
// changes nothing. A rejected result carries the text as step N found it.
RuleResult ApplyFieldRule(const FieldRule &rule, const QString &text, const QString &partnerText = {});

// True when text reads as a number; its value goes to *value when given.
// A number is: an optional "+" or "-", then ASCII digits with at most one
// "." and at least one digit ("5", "5.", ".5"), then optionally "e" or "E",
// an optional sign and at least one digit. Nothing else is accepted: no
// blanks, no digit grouping, no comma, no "inf"/"nan", no hexadecimal. The
// point is the separator whatever the locale.
// A number too large for a double reads as the largest double of its sign,
// one too small to be told from zero reads as zero of its sign; neither is
// rejected.
bool ParseNumber(const QString &text, double *value = nullptr);

// Standard text of a number: point separator, at most 15 significant digits,
// no trailing zeros, no point for a whole value, "0" before the point below 1,
// "-" for negatives, never "-0" ("0.5", "12.25", "255", "-1", "0").
// Magnitudes from 1E-05 up to below 1E+15 (after rounding to 15 digits) are
// written plainly ("0.0001", "999999999999999"); others use a mantissa of the
// same form, "E", the exponent's sign and at least two exponent digits
// ("1E+15", "-2.5E-07", "1.23456789012346E+20"). Every result reads back
// through ParseNumber: infinities are written as the largest magnitude that
// 15 digits can give without overflowing ("1.79769313486231E+308"), and a
// NaN as "0".
QString StandardNumberText(double value);

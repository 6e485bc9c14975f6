#pragma once

#include "store/Domain.h"

// Short forms for writing a domain's table, one row per variable.

namespace table {

// A field rule of each variant; D is the text put in place of an empty field.
FieldRule Text(const QString &d);
FieldRule Number(const QString &d);
FieldRule Decimal(const QString &d);
FieldRule Signed(const QString &d);
FieldRule Bounded(const QString &d, double k, const QString &r);
FieldRule PointFallback(const QString &d);
FieldRule Pair(const QString &d, double k, const QString &r, PairRole role, const QString &partner);

// The control a row is bound to and the labels naming it (VarDef::caption):
// "Text1", {"Text1", 862}, or for a field of a grid {"Text1", row, column}.
struct Bound
{
    Bound(const char *name, int caption = 0, int column = 0) : name(QLatin1String(name)), caption(caption), column(column) {}
    Bound(const QString &name, int caption = 0, int column = 0) : name(name), caption(caption), column(column) {}

    QString name;
    int caption;
    int column;
};

// "(setq " + symbol + " " + value in its form + suffix; symbol defaults to key.
VarDef TextVar(const QString &key, const QString &defaultValue, LispForm form, const QString &suffix,
               const Bound &control, std::optional<FieldRule> rule, const QString &symbol = {});

// A check box: the unchecked line writes "0", the checked line "1". A stored
// number other than 0 reads as checked; a text that is no number takes the default.
VarDef FlagVar(const QString &key, const QString &defaultValue, const Bound &control,
               const QString &uncheckedLine, const QString &checkedLine);

VarDef ChoiceVar(const QString &key, const QString &defaultValue, ChoiceMatch match,
                 const QList<ChoiceOption> &options, int unmatched = kDefaultOption,
                 int notNumber = kDefaultOption);

// A comment line, then "(setq " + symbol + " (list " + quoted items + "))".
VarDef ListVar(const QString &key, const QString &defaultValue, const Bound &control,
               const QString &commentLine);

} // namespace table

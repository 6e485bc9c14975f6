#pragma once

#include <QString>
#include <QStringList>

// Result of an operation that touches the user's files. A failure carries the
// text to show (with the system's own error text where there is one) and the
// variable or key it concerns, if any, so a dialog can point at the field.
struct Outcome
{
    bool ok = true;
    QString message;
    QString variable;
    // Part of the change reached the disk before the failure (a LISP file
    // written, var.ini not): there is no going back to the state before.
    bool partial = false;
    // The label whose text, with args, tells the user (0: message alone);
    // message then holds the English text for logs and tests.
    int label = 0;
    QStringList args;

    // Something went wrong beside a success, which stays one (the change log
    // could not be written): told by warningLabel with warningArgs, warning
    // holding the English text. Callers tell it once per run.
    QString warning;
    int warningLabel = 0;
    QStringList warningArgs;

    static Outcome success() { return {}; }
    static Outcome failure(const QString &message, const QString &variable = {})
    {
        return Outcome{false, message, variable, false, 0, {}, {}, 0, {}};
    }
    // The warning as an outcome of its own, for the callers' text of it.
    Outcome warningOutcome() const { return Outcome{true, warning, {}, false, warningLabel, warningArgs, {}, 0, {}}; }
    explicit operator bool() const { return ok; }
};

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

// A text as a terminal shows it safely: control characters and the
// invisible characters that reorder or hide text become visible escapes
// (ESC as \e, the usual C escapes, any other as \xHH or \u{HHHH}), so that a
// stored value can neither drive the terminal nor pass for another. JSON
// output stays exact; this is for text output only.
QString TerminalSafe(const QString &text);

// The columns a terminal has: COLUMNS when the shell exports it, else 80.
qsizetype TerminalWidth();

// At most width characters of text: a longer one is cut and ends with "…".
QString CutText(const QString &text, qsizetype width);

// The one writer of every command's report. Text goes line by line to the
// output (errors to the error stream), every line made terminal-safe. With
// JSON the command fills root() and the report is one document on the
// output when it finishes: messages and errors become its "messages" and
// "errors" members, the exit status its "exitCode".
class Report
{
public:
    static constexpr qsizetype kRest = -1;
    Report(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    void setJson(bool json) { m_json = json; }
    bool json() const { return m_json; }

    // A block of lines of the program's own (help): text only, as it is.
    void block(const QString &text);
    // A line of the report: text only (the JSON report says it in its members).
    void line(const QString &text);
    // A line the JSON report keeps too, in "messages".
    void message(const QString &text);
    // A failure: "velmor-vars: text" on the error stream; in JSON also in "errors".
    void error(const QString &text);
    // Something amiss beside a success (the exit status stays): as error()
    // on the error stream; in JSON in "warnings".
    void warning(const QString &text);
    // Rows of cells as columns two blanks apart; a cell longer than its
    // column's cap (0: none) is cut with a marker. A cap of kRest: what the
    // other columns leave of the terminal's width.
    void table(const QList<QStringList> &rows, const QString &indent, const QList<qsizetype> &caps = {});

    QJsonObject &root() { return m_root; }
    // Writes the JSON document (text: flushes); returns code.
    int finish(int code);

private:
    QTextStream &m_out;
    QTextStream &m_err;
    bool m_json = false;
    bool m_finished = false;
    QJsonObject m_root;
    QJsonArray m_messages;
    QJsonArray m_errors;
    QJsonArray m_warnings;
};

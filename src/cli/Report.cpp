#include "cli/Report.h"

#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>

namespace {

const QString kReportProgram = QStringLiteral("velmor-vars");

// Characters that move the cursor, ring, switch modes or change how the
// text around them reads.
bool needsEscape(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f
        || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

QString escaped(char32_t c)
{
    switch (c) {
    case 0x1b: return QStringLiteral("\\e");
    case '\a': return QStringLiteral("\\a");
    case '\b': return QStringLiteral("\\b");
    case '\t': return QStringLiteral("\\t");
    case '\n': return QStringLiteral("\\n");
    case '\v': return QStringLiteral("\\v");
    case '\f': return QStringLiteral("\\f");
    case '\r': return QStringLiteral("\\r");
    default: break;
    }
    const QString hex = QString::number(uint(c), 16).toUpper();
    if (c <= 0xff)
        return QStringLiteral("\\x") + hex.rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("\\u{") + hex.rightJustified(4, QLatin1Char('0')) + QLatin1Char('}');
}

} // namespace

QString TerminalSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (needsEscape(c))
            safe += escaped(c);
        else
            safe += QString::fromUcs4(&c, 1);
    }
    return safe;
}

qsizetype TerminalWidth()
{
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    return ok && columns >= 40 ? columns : 80;
}

QString CutText(const QString &text, qsizetype width)
{
    if (width <= 0 || text.size() <= width)
        return text;
    return text.left(std::max<qsizetype>(width - 1, 0)) + QChar(0x2026);
}

void Report::block(const QString &text)
{
    m_out << text;
    if (!text.endsWith(QLatin1Char('\n')))
        m_out << '\n';
}

void Report::line(const QString &text)
{
    if (!m_json)
        m_out << TerminalSafe(text) << '\n';
}

void Report::message(const QString &text)
{
    if (m_json)
        m_messages.append(text);
    else
        m_out << TerminalSafe(text) << '\n';
}

void Report::error(const QString &text)
{
    m_out.flush();
    m_err << kReportProgram << ": " << TerminalSafe(text) << Qt::endl;
    if (m_json)
        m_errors.append(text);
}

void Report::warning(const QString &text)
{
    m_out.flush();
    m_err << kReportProgram << ": " << TerminalSafe(text) << Qt::endl;
    if (m_json)
        m_warnings.append(text);
}

void Report::table(const QList<QStringList> &rows, const QString &indent, const QList<qsizetype> &caps)
{
    if (m_json)
        return;
    QList<QStringList> shown;
    qsizetype rest = -1;
    for (const QStringList &cells : rows) {
        QStringList safe;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const qsizetype cap = c < caps.size() ? caps[c] : 0;
            safe << (cap == kRest ? TerminalSafe(cells[c]) : CutText(TerminalSafe(cells[c]), cap));
            if (cap == kRest)
                rest = c;
        }
        shown << safe;
    }
    if (rest >= 0) {
        qsizetype used = indent.size();
        for (qsizetype c = 0; c < caps.size(); ++c) {
            qsizetype width = 0;
            for (const QStringList &cells : std::as_const(shown))
                width = std::max(width, c < cells.size() ? cells[c].size() : 0);
            used += c == rest ? 2 : width + 2;
        }
        const qsizetype cap = std::max<qsizetype>(TerminalWidth() - 1 - used, 12);
        for (QStringList &cells : shown)
            if (rest < cells.size())
                cells[rest] = CutText(cells[rest], cap);
    }
    QList<qsizetype> widths;
    for (const QStringList &cells : std::as_const(shown)) {
        widths.resize(std::max(widths.size(), cells.size()));
        for (qsizetype c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    }
    for (const QStringList &cells : std::as_const(shown)) {
        QString text;
        for (qsizetype c = 0; c < cells.size(); ++c)
            text += c + 1 < cells.size() ? cells[c].leftJustified(widths[c]) + QStringLiteral("  ") : cells[c];
        m_out << indent << text.trimmed() << '\n';
    }
}

int Report::finish(int code)
{
    if (m_json && !m_finished) {
        m_finished = true;
        m_root.insert(QStringLiteral("exitCode"), code);
        if (!m_messages.isEmpty())
            m_root.insert(QStringLiteral("messages"), m_messages);
        if (!m_errors.isEmpty())
            m_root.insert(QStringLiteral("errors"), m_errors);
        if (!m_warnings.isEmpty())
            m_root.insert(QStringLiteral("warnings"), m_warnings);
        m_out << QJsonDocument(m_root).toJson(QJsonDocument::Indented);
    }
    m_out.flush();
    m_err.flush();
    return code;
}

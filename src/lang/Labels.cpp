#include "lang/Language.h"
#include "lang/TextScan.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"


#include <algorithm>
#include <climits>
#include <exception>

using namespace velmor::lang;

namespace {

constexpr int kLabelsPerBlock = 2000;
constexpr int kLastBlock = 10;
constexpr int kLastLabel = kLastBlock * kLabelsPerBlock;
constexpr qsizetype kMaxLabelLength = 255;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number fields of the language files are plain digits. Accepted: ASCII
// digits with at most one point and at least one digit ("12", "12.5", "12.",
// ".5"); no sign, no exponent, no other spelling. Rounding is half to even.
// A value beyond the int range is no number (0), so endless digit runs cannot
// overflow.
int readDecimalField(QStringView field)
{
    qsizetype point = -1;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (isDigit(field[i]))
            continue;
        if (field[i] != u'.' || point >= 0)
            return 0;
        point = i;
    }
    const QStringView whole = point < 0 ? field : field.first(point);
    const QStringView fraction = point < 0 ? QStringView() : field.sliced(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return 0;

    qint64 value = 0;
    for (const QChar c : whole) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > INT_MAX)
            return 0;
    }
    if (!fraction.isEmpty()) {
        const int firstDecimal = fraction[0].unicode() - u'0';
        bool aboveHalf = firstDecimal > 5;
        if (firstDecimal == 5) {
            for (const QChar c : fraction.sliced(1))
                aboveHalf = aboveHalf || c != u'0';
        }
        if (aboveHalf || (firstDecimal == 5 && value % 2 == 1))
            ++value;
    }
    return value > INT_MAX ? 0 : int(value);
}

// The line must already be trimmed of spaces.
int labelNumber(QStringView line)
{
    if (line.size() >= 6 && line[5] == u'.')
        return readDecimalField(line.first(5));
    if (line.size() >= 5 && line[4] == u'.')
        return readDecimalField(line.first(4));
    qsizetype digits = 0;
    while (digits < line.size() && isDigit(line[digits]))
        ++digits;
    return readDecimalField(line.first(digits));
}

// Where the column-th character (from 1) of line begins, or -1 when the line
// is shorter. Columns count whole characters: a character outside the BMP
// takes one column, so no cut falls between the halves of a surrogate pair.
qsizetype columnOffset(QStringView line, qsizetype column)
{
    qsizetype offset = 0;
    for (qsizetype c = 1; c < column; ++c) {
        if (offset >= line.size())
            return -1;
        const bool pair = line[offset].isHighSurrogate() && offset + 1 < line.size()
                          && line[offset + 1].isLowSurrogate();
        offset += pair ? 2 : 1;
    }
    return offset < line.size() ? offset : -1;
}

QString labelText(QStringView line, int n)
{
    // Five-digit numbers push the text one column to the right.
    const qsizetype start = columnOffset(line, n > 9999 ? 7 : 6);
    QStringView text = start < 0 ? QStringView() : line.sliced(start).first(std::min(kMaxLabelLength, line.size() - start));
    // Cutting at 255 must not leave half of a surrogate pair behind.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text.toString();
}

// Calls store(n, text) for every label line of text numbered first to last;
// later lines overwrite earlier ones in the caller's table.
template <typename Store>
void readLabelLines(const QString &text, int first, int last, Store &&store)
{
    forEachLine(text, [&](QStringView rawLine) {
        const QStringView line = TrimSpaces(rawLine);
        if (columnOffset(line, 6) < 0)
            return;
        const int n = labelNumber(line);
        if (n >= first && n <= last)
            store(n, labelText(line, n));
    });
}

// Every language file goes through here, so that a test can count the reads.
// Any failure of the reader is a missing file.
QString readLanguageFile(const MainModule &m, const QString &path)
{
    try {
        return m.m_readTextFile ? m.m_readTextFile(path) : ReadTextFileAuto(path);
    } catch (const std::exception &) {
        return {};
    }
}

QString languageCode(const MainModule &m)
{
    return CleanText(m.m_sLang).toUpper();
}

// The code comes from var.ini and becomes part of a file name: one that could
// lead out of the Lang directory names no language file.
bool isPlainLanguageCode(const QString &code)
{
    return !code.contains(QLatin1Char('/')) && !code.contains(QLatin1Char('\\'))
           && !code.contains(QLatin1Char(':')) && !code.contains(QLatin1String(".."));
}

template <typename Table>
QString labelTableEntry(const Table &table, int n)
{
    return TrimSpaces(table.value(n - 1)).toString();
}

} // namespace

void LoadLanguage(MainModule &m, const QString &directory)
{
    if (!isPlainLanguageCode(languageCode(m)))
        return;
    const QString path = WithTrailingBackslash(directory) + QStringLiteral("VelmorMsg_")
                         + languageCode(m) + QStringLiteral(".txt");
    const QString text = readLanguageFile(m, path);
    if (text.isEmpty())
        return; // the former language's labels stay

    QStringList &labels = m.m_asLabels.emplace(kLabelsPerBlock, QString());
    readLabelLines(text, 1, kLabelsPerBlock,
                   [&labels](int n, QString label) { labels[n - 1] = std::move(label); });
    ResetExtraLabels(m);
}

void ResetExtraLabels(MainModule &m)
{
    m.m_asExtraLabels = LabelSlots(kLastLabel);
    m.m_abExtraLoaded.fill(false);
    m.m_bExtraReady = true;
    m.m_sExtraLang = CleanText(m.m_sLang);
    m.m_sExtraInstallPath = CleanText(m.m_sInstallPath);
}

void CheckExtraLabels(MainModule &m)
{
    // A table of the wrong size was never prepared here, whatever the flag says.
    const bool current = m.m_bExtraReady && m.m_asExtraLabels.size() == kLastLabel
                         && m.m_sExtraInstallPath == CleanText(m.m_sInstallPath)
                         && m.m_sExtraLang == CleanText(m.m_sLang);
    if (!current)
        ResetExtraLabels(m);
}

QString LangBlockFileName(const MainModule &m, int block)
{
    const QString stem = block == 1 ? QStringLiteral("VelmorMsg_")
                                    : QStringLiteral("VelmorMsg%1_").arg(block);
    return LanguageDirectory(m) + stem + languageCode(m) + QStringLiteral(".txt");
}

void LoadExtraLangChunk(MainModule &m, int block)
{
    if (block < 2 || block > kLastBlock)
        return;
    CheckExtraLabels(m);
    if (!isPlainLanguageCode(languageCode(m)))
        return;
    const QString text = readLanguageFile(m, LangBlockFileName(m, block));
    if (text.isEmpty())
        return; // flag stays unset: the next lookup tries the file again

    const int first = (block - 1) * kLabelsPerBlock + 1;
    const int last = block * kLabelsPerBlock;
    readLabelLines(text, first, last, [&m](int n, QString label) {
        m.m_asExtraLabels[n - 1] = std::move(label);
    });
    m.m_abExtraLoaded[block] = true;
}

QString GetLegend(MainModule &m, int n)
{
    if (n <= 0 || n > kLastLabel)
        return {};
    const int block = (n - 1) / kLabelsPerBlock + 1;
    if (block == 1)
        return m.m_asLabels ? labelTableEntry(*m.m_asLabels, n) : QString();

    CheckExtraLabels(m);
    if (!m.m_abExtraLoaded[block])
        LoadExtraLangChunk(m, block);
    return labelTableEntry(m.m_asExtraLabels, n);
}

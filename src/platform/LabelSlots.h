#pragma once

#include <QHash>
#include <QString>

// A fixed number of label slots, indexed from 0, of which a language fills
// only a few hundred: only the filled ones take memory (a list of 20 000
// strings would take half a megabyte in every dialog). An unfilled slot reads
// as the empty string.
class LabelSlots
{
public:
    LabelSlots() = default;
    explicit LabelSlots(qsizetype size) : m_size(size) {}

    qsizetype size() const { return m_size; }

    const QString &at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        static const QString unfilled;
        const auto it = m_texts.constFind(i);
        return it == m_texts.cend() ? unfilled : *it;
    }

    QString value(qsizetype i) const { return i >= 0 && i < m_size ? at(i) : QString(); }

    QString &operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        return m_texts[i];
    }

private:
    qsizetype m_size = 0;
    QHash<qsizetype, QString> m_texts;
};

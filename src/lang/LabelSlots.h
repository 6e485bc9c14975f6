#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// A fixed number of label slots, indexed from 0, of which a language fills
// only a few hundred: the slots are kept in chunks, each made when a slot of
// it is first written (a list of 20 000 strings would take half a megabyte
// in every dialog). An unfilled slot reads as the empty string.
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
        const qsizetype c = i / kChunk;
        return c < m_chunks.size() && !m_chunks.at(c).isEmpty() ? m_chunks.at(c).at(i % kChunk) : unfilled;
    }

    QString value(qsizetype i) const { return i >= 0 && i < m_size ? at(i) : QString(); }

    QString &operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        const qsizetype c = i / kChunk;
        if (m_chunks.size() <= c)
            m_chunks.resize(c + 1);
        QList<QString> &chunk = m_chunks[c];
        if (chunk.isEmpty())
            chunk.resize(std::min(kChunk, m_size - c * kChunk));
        return chunk[i % kChunk];
    }

private:
    static constexpr qsizetype kChunk = 2000;
    qsizetype m_size = 0;
    QList<QList<QString>> m_chunks;
};

#include "vossel/TextEditing/ChecklistEditHistory.h"

#include <openssl/evp.h>

#include <memory>

namespace vossel {

QByteArray ChecklistEditHistory::digest(QStringView text)
{
    // Encoded piecewise so that a long body never needs a second full-size copy.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    constexpr qsizetype chunk = 2048;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = std::min(chunk, text.size() - at);
        // Never split a surrogate pair between two pieces.
        if (at + length < text.size() && text[at + length - 1].isHighSurrogate())
            --length;
        const QByteArray piece = text.mid(at, length).toUtf8();
        EVP_DigestUpdate(context.get(), piece.constData(), size_t(piece.size()));
        at += length;
    }
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char *>(out.data()), &size);
    out.resize(qsizetype(size));
    return out;
}

void ChecklistEditHistory::record(QStringView text, const std::vector<NoteChecklistItem> &items)
{
    QByteArray d = digest(text);
    if (m_cursor >= 0 && m_cursor < qsizetype(m_checkpoints.size())) {
        const Checkpoint &current = m_checkpoints[size_t(m_cursor)];
        if (current.digest == d && current.items == items)
            return;
    }
    m_checkpoints.erase(m_checkpoints.begin() + (m_cursor + 1), m_checkpoints.end());
    m_checkpoints.push_back({std::move(d), items});
    m_cursor = qsizetype(m_checkpoints.size()) - 1;

    qsizetype total = 0;
    for (const Checkpoint &checkpoint : m_checkpoints)
        total += qsizetype(checkpoint.items.size());
    qsizetype drop = 0;
    while (qsizetype(m_checkpoints.size()) - drop > 1
           && (qsizetype(m_checkpoints.size()) - drop > maximumCheckpoints || total > maximumItems)) {
        total -= qsizetype(m_checkpoints[size_t(drop)].items.size());
        ++drop;
    }
    if (drop > 0) {
        m_checkpoints.erase(m_checkpoints.begin(), m_checkpoints.begin() + drop);
        m_cursor -= drop;
    }
}

std::optional<NoteChecklistDocument> ChecklistEditHistory::restore(const QString &text, bool backward)
{
    const QByteArray d = digest(text);
    const qsizetype count = qsizetype(m_checkpoints.size());
    if (backward) {
        for (qsizetype i = m_cursor - 1; i >= 0; --i) {
            if (m_checkpoints[size_t(i)].digest == d) {
                m_cursor = i;
                return NoteChecklistDocument{text, m_checkpoints[size_t(i)].items};
            }
        }
    } else {
        for (qsizetype i = m_cursor + 1; i < count; ++i) {
            if (m_checkpoints[size_t(i)].digest == d) {
                m_cursor = i;
                return NoteChecklistDocument{text, m_checkpoints[size_t(i)].items};
            }
        }
    }
    return std::nullopt;
}

void ChecklistEditHistory::clear()
{
    m_checkpoints.clear();
    m_cursor = -1;
}

} // namespace vossel

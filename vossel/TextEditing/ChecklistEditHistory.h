#pragma once

#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QByteArray>
#include <QStringView>
#include <optional>
#include <vector>

namespace vossel {

// Gives back a body's checklist items when undo or redo restores an earlier text: each
// settled text is recorded with its items under a digest of the text, and a restored text
// finds the nearest checkpoint with its digest in the direction of the operation.
class ChecklistEditHistory
{
public:
    struct Checkpoint
    {
        QByteArray digest; // SHA-256 of the text's UTF-8
        std::vector<NoteChecklistItem> items;
    };

    static constexpr qsizetype maximumCheckpoints = 512;
    static constexpr qsizetype maximumItems = 100000;

    static QByteArray digest(QStringView text);

    void record(QStringView text, const std::vector<NoteChecklistItem> &items);
    std::optional<NoteChecklistDocument> restore(const QString &text, bool backward);
    void clear();

    const std::vector<Checkpoint> &checkpoints() const { return m_checkpoints; }
    qsizetype cursor() const { return m_cursor; }

private:
    std::vector<Checkpoint> m_checkpoints;
    qsizetype m_cursor = -1;
};

} // namespace vossel

#pragma once

#include "VosselCore/Note/NoteBodyContent.h"
#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

enum class ChecklistLineMove { up, down, top, bottom };

// Moving a checklist line within its block: the run of lines around an item that hold a
// box or are blank; blank lines stay in place and only the item lines trade contents.
namespace ChecklistLineMoves {

struct Block
{
    std::vector<NoteTextRange> lines; // the block's lines that hold a box, in text order
    qsizetype index = 0;              // the item's line among them
};

bool isBlankLine(QStringView text, NoteTextRange line);
std::optional<Block> checklistLines(const NoteChecklistDocument &document, const QUuid &itemID);
std::optional<qsizetype> moveTarget(ChecklistLineMove move, qsizetype index, qsizetype count);
// The document after the move (items re-anchored, ids kept), or none when nothing moves.
std::optional<NoteChecklistDocument> moving(const NoteChecklistDocument &document, const QUuid &itemID,
                                            ChecklistLineMove move);
// A position of the old text mapped through the replacement (location, length → n units).
qsizetype mapPosition(qsizetype x, qsizetype location, qsizetype length, qsizetype replacementLength);

} // namespace ChecklistLineMoves
} // namespace vossel

#pragma once

#include "vossel/Canvas/CanvasLinkedMemos.h"

#include <QString>
#include <QUuid>
#include <utility>
#include <vector>

namespace vossel {

// The fixed texts of the questions about linked memos.
namespace CanvasLinkedMemoTexts {

// "직접 연결된 메모 1개, 그 너머로 이어진 메모 2개가 있어요." or "이 메모와 연결된 메모 2개가 있어요."
QString connectedMemoCountText(const CanvasLinkedMemos &linked);

// The deletion sheet of a memo with linked memos: its message, and the choice titles in
// order (this memo, the direct ones when fewer than the group, the whole group).
QString deletionMessage(const CanvasLinkedMemos &linked);
std::vector<QString> deletionChoiceTitles(const CanvasLinkedMemos &linked);

// The send sheet: move to another canvas, or send to the archive.
enum class SendKind { move, archive };
QString sendTitle(SendKind kind);
QString sendMessage(SendKind kind, const QString &canvasName, const CanvasLinkedMemos &linked);
// Choice titles with their scopes (2 the whole group, 1 the direct ones, 0 this memo).
std::vector<std::pair<QString, int>> sendChoices(SendKind kind, const CanvasLinkedMemos &linked);

// The group deletion of cards selected together.
QString groupDeletionTitle(qsizetype count);
QString groupDeletionMessage();
QString groupDeletionChoice(qsizetype count);

} // namespace CanvasLinkedMemoTexts
} // namespace vossel

// The question asked before a card with connected memos goes to the archive or to another
// canvas. The texts are the card interactions' (CanvasLinkedMemoTexts), so the send sheet
// and this description of it never drift apart.

#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasInteractions/CanvasLinkedMemoTexts.h"

namespace vossel {

using Send = NoteCanvasView::PendingGroupSend;

namespace {

CanvasLinkedMemoTexts::SendKind kindOf(const Send &send)
{
    return std::holds_alternative<Send::Move>(send.value) ? CanvasLinkedMemoTexts::SendKind::move
                                                          : CanvasLinkedMemoTexts::SendKind::archive;
}

QString destinationName(const Send &send)
{
    const auto *move = std::get_if<Send::Move>(&send.value);
    return move ? move->destinationName : QString();
}

} // namespace

const CanvasLinkedMemos &Send::links() const
{
    return std::visit([](const auto &v) -> const CanvasLinkedMemos & { return v.links; }, value);
}

QString Send::verb() const
{
    return kindOf(*this) == CanvasLinkedMemoTexts::SendKind::move ? QStringLiteral("옮기기") : QStringLiteral("보내기");
}

QString Send::question() const
{
    return CanvasLinkedMemoTexts::sendTitle(kindOf(*this));
}

QString Send::explanation() const
{
    return CanvasLinkedMemoTexts::sendMessage(kindOf(*this), destinationName(*this), links());
}

QString Send::wholeGroupButtonTitle() const
{
    return choices().front().first;
}

QString Send::directOnlyButtonTitle() const
{
    return QStringLiteral("직접 연결된 %1개만 같이 %2").arg(qint64(links().direct.size())).arg(verb());
}

std::vector<std::pair<QString, int>> Send::choices() const
{
    return CanvasLinkedMemoTexts::sendChoices(kindOf(*this), links());
}

} // namespace vossel

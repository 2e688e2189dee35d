// The question asked before a card with connected memos goes to the archive or to another
// canvas: its texts and its choices.

#include "vossel/Canvas/NoteCanvasView.h"

namespace vossel {

using Send = NoteCanvasView::PendingGroupSend;

namespace {

bool isMove(const Send &send)
{
    return std::holds_alternative<Send::Move>(send.value);
}

int directCount(const Send &send)
{
    return int(send.links().direct.size());
}

int groupCount(const Send &send)
{
    return int(send.links().group.size());
}

} // namespace

QString NoteCanvasView::connectedMemoCountText(int direct, int beyond)
{
    if (beyond > 0)
        return QStringLiteral("직접 연결된 메모 %1개, 그 너머로 이어진 메모 %2개가 있어요.").arg(direct).arg(beyond);
    return QStringLiteral("이 메모와 연결된 메모 %1개가 있어요.").arg(direct);
}

const CanvasLinkedMemos &Send::links() const
{
    return std::visit([](const auto &v) -> const CanvasLinkedMemos & { return v.links; }, value);
}

QString Send::verb() const
{
    return isMove(*this) ? QStringLiteral("옮기기") : QStringLiteral("보내기");
}

QString Send::question() const
{
    return isMove(*this) ? QStringLiteral("연결된 메모도 같이 옮길까요?")
                         : QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?");
}

QString Send::explanation() const
{
    const int direct = directCount(*this);
    const int group = groupCount(*this);
    const QString count = direct < group ? connectedMemoCountText(direct, group - direct)
                                         : connectedMemoCountText(group, 0);
    if (const auto *move = std::get_if<Move>(&value))
        return QStringLiteral("‘%1’에 옮깁니다. %2 같이 옮기면 실행 취소할 수 있어요.").arg(move->destinationName, count);
    return QStringLiteral("%1 같이 보내면 실행 취소할 수 있어요.").arg(count);
}

QString Send::wholeGroupButtonTitle() const
{
    if (directCount(*this) < groupCount(*this))
        return QStringLiteral("묶음 전체 %1개 같이 %2").arg(groupCount(*this)).arg(verb());
    return QStringLiteral("같이 ") + verb();
}

QString Send::directOnlyButtonTitle() const
{
    return QStringLiteral("직접 연결된 %1개만 같이 %2").arg(directCount(*this)).arg(verb());
}

std::vector<std::pair<QString, int>> Send::choices() const
{
    std::vector<std::pair<QString, int>> out{{wholeGroupButtonTitle(), 2}};
    if (directCount(*this) < groupCount(*this))
        out.emplace_back(directOnlyButtonTitle(), 1);
    out.emplace_back(QStringLiteral("이 메모만"), 0);
    return out;
}

} // namespace vossel

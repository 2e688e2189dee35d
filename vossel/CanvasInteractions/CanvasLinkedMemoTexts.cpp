#include "vossel/CanvasInteractions/CanvasLinkedMemoTexts.h"

namespace vossel::CanvasLinkedMemoTexts {

namespace {

qint64 count(const std::vector<QUuid> &ids)
{
    return qint64(ids.size());
}

bool reachesBeyond(const CanvasLinkedMemos &linked)
{
    return linked.direct.size() < linked.group.size();
}

QString verb(SendKind kind)
{
    return kind == SendKind::move ? QStringLiteral("옮기기") : QStringLiteral("보내기");
}

} // namespace

QString connectedMemoCountText(const CanvasLinkedMemos &linked)
{
    if (reachesBeyond(linked))
        return QStringLiteral("직접 연결된 메모 %1개, 그 너머로 이어진 메모 %2개가 있어요.")
            .arg(count(linked.direct))
            .arg(count(linked.group) - count(linked.direct));
    return QStringLiteral("이 메모와 연결된 메모 %1개가 있어요.").arg(count(linked.group));
}

QString deletionMessage(const CanvasLinkedMemos &linked)
{
    return connectedMemoCountText(linked)
        + QStringLiteral(" 같이 삭제하면 모두 휴지통으로 옮겨지고, 30일 뒤 차례로 완전히 지워져요.");
}

std::vector<QString> deletionChoiceTitles(const CanvasLinkedMemos &linked)
{
    std::vector<QString> titles{QStringLiteral("이 메모만 삭제")};
    if (reachesBeyond(linked)) {
        titles.push_back(QStringLiteral("직접 연결된 %1개도 같이 삭제").arg(count(linked.direct)));
        titles.push_back(QStringLiteral("묶음 전체 %1개도 같이 삭제").arg(count(linked.group)));
    } else {
        titles.push_back(QStringLiteral("연결된 메모 %1개도 같이 삭제").arg(count(linked.group)));
    }
    return titles;
}

QString sendTitle(SendKind kind)
{
    return kind == SendKind::move ? QStringLiteral("연결된 메모도 같이 옮길까요?")
                                  : QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?");
}

QString sendMessage(SendKind kind, const QString &canvasName, const CanvasLinkedMemos &linked)
{
    if (kind == SendKind::move)
        return QStringLiteral("‘") + canvasName + QStringLiteral("’에 옮깁니다. ") + connectedMemoCountText(linked)
            + QStringLiteral(" 같이 옮기면 실행 취소할 수 있어요.");
    return connectedMemoCountText(linked) + QStringLiteral(" 같이 보내면 실행 취소할 수 있어요.");
}

std::vector<std::pair<QString, int>> sendChoices(SendKind kind, const CanvasLinkedMemos &linked)
{
    std::vector<std::pair<QString, int>> choices;
    if (reachesBeyond(linked)) {
        choices.emplace_back(QStringLiteral("묶음 전체 %1개 같이 ").arg(count(linked.group)) + verb(kind), 2);
        choices.emplace_back(QStringLiteral("직접 연결된 %1개만 같이 ").arg(count(linked.direct)) + verb(kind), 1);
    } else {
        choices.emplace_back(QStringLiteral("같이 ") + verb(kind), 2);
    }
    choices.emplace_back(QStringLiteral("이 메모만"), 0);
    return choices;
}

QString groupDeletionTitle(qsizetype n)
{
    return QStringLiteral("선택한 메모 %1개를 삭제할까요?").arg(qint64(n));
}

QString groupDeletionMessage()
{
    return QStringLiteral("휴지통으로 옮겨지고 30일 뒤 완전히 지워져요. 연결된 다른 메모는 남아요.");
}

QString groupDeletionChoice(qsizetype n)
{
    return QStringLiteral("%1개 삭제").arg(qint64(n));
}

} // namespace vossel::CanvasLinkedMemoTexts

// Which help text a point on a card asks for: the card's controls, its footer buttons and a
// title cut off by the face.

#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasView/CanvasFooterHelp.h"

#include <QFontMetricsF>
#include <algorithm>

namespace vossel {

namespace {

QString keyFor(const CanvasCardRegion &region, const char *suffix)
{
    return region.id.toString(QUuid::WithoutBraces) + QLatin1String(suffix);
}

// The footer help texts; the PDF button has none.
std::optional<std::pair<const char *, QString>> footerHelp(CanvasCardFooterAction action)
{
    switch (action) {
    case CanvasCardFooterAction::connections:
        return std::pair{"|connections", QStringLiteral("이어진 메모 보기 · 다른 카드로 끌어 놓으면 연결돼요")};
    case CanvasCardFooterAction::tags:
        return std::pair{"|tags", QStringLiteral("태그 보기 · 직접 입력해 추가해요")};
    case CanvasCardFooterAction::ai:
        return std::pair{"|ai", QStringLiteral("AI 생각 받기 · 목표·제목·본문을 읽고 답해요")};
    case CanvasCardFooterAction::loop:
        return std::pair{"|loop", QStringLiteral("반복 재생")};
    case CanvasCardFooterAction::openYouTube:
        return std::pair{"|openYouTube", QStringLiteral("YouTube에서 열기")};
    case CanvasCardFooterAction::gallery:
        return std::pair{"|gallery", QStringLiteral("이미지 모아 보기")};
    case CanvasCardFooterAction::openPDF:
        return std::nullopt;
    case CanvasCardFooterAction::dietMeal:
        return std::pair{"|dietMeal", QStringLiteral("식사 추정치 수정")};
    }
    return std::nullopt;
}

} // namespace

bool CanvasFooterHelp::isTitleCut(const QString &title, double cardWidth)
{
    QFont font = VosselFont::system(13, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    // The face keeps 12 + 4 + 34 points for its insets and controls.
    return QFontMetricsF(font).horizontalAdvance(title) > cardWidth - 50;
}

std::optional<CanvasFooterHelp::Item> CanvasFooterHelp::help(const CanvasCardRegion &region,
                                                             const std::function<QString()> &title, QPointF point)
{
    auto at = [&](const std::optional<QRectF> &frame) { return frame && CanvasRect::contains(*frame, point); };
    if (at(region.deleteFrame))
        return Item{QStringLiteral("삭제"), *region.deleteFrame, keyFor(region, "|delete")};
    if (at(region.calendarDragFrame))
        return Item{QStringLiteral("캘린더에 일정 넣기 · 끌어서 원하는 시간에 놓아도 돼요"), *region.calendarDragFrame,
                    keyFor(region, "|calendar")};
    if (at(region.positionPinFrame))
        return Item{QStringLiteral("메모 카드 위치 고정 해제"), *region.positionPinFrame,
                    keyFor(region, "|position-pin")};
    if (at(region.secureKeyFrame))
        return Item{region.openFrame ? QStringLiteral("보안 카드 열기") : QStringLiteral("보안 카드 잠그기"),
                    *region.secureKeyFrame, keyFor(region, "|secure-key")};
    if (at(region.secureSettingsFrame))
        return Item{QStringLiteral("보안 카드 설정"), *region.secureSettingsFrame, keyFor(region, "|secure-settings")};
    if (at(region.openWindowFrame))
        return Item{QStringLiteral("메모 창으로 열기"), *region.openWindowFrame, keyFor(region, "|window")};

    for (const auto &[action, frame] : region.footerActions) {
        if (!CanvasRect::contains(frame, point))
            continue;
        if (const auto found = footerHelp(action))
            return Item{found->second, frame, keyFor(region, found->first)};
    }

    double stripWidth = region.frame.width() - 34;
    if (region.secureSettingsFrame)
        stripWidth -= 28;
    if (region.positionPinFrame)
        stripWidth -= 22;
    const QRectF strip(region.frame.topLeft(), QSizeF(std::max(0.0, stripWidth), 36));
    if (!CanvasRect::contains(strip, point) || !title)
        return std::nullopt;
    const QString text = title();
    if (text.isEmpty() || !isTitleCut(text, region.frame.width()))
        return std::nullopt;
    return Item{text, strip, keyFor(region, "|title")};
}

} // namespace vossel

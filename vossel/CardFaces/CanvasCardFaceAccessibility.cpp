#include "vossel/CardFaces/CanvasCardFaceAccessibility.h"

#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

namespace vossel::CanvasCardFaceAccessibility {

std::vector<CanvasCardFaceAccessibilityButton> makeButtons(const CanvasCardFace &face,
                                                           std::function<void(const QUuid &)> onSelect,
                                                           std::function<void(const QUuid &, CanvasCardControlKey)> onControl)
{
    using Kind = CanvasCardControlKey::Kind;
    const QUuid id = face.id;
    const QString idText = uuidText(id);
    const QString &t = face.title.title;
    const double w = face.frame.width();
    const double h = face.frame.height();
    const bool hasFooter = face.hasFooter();
    const bool hasDiet = face.dietSummary.has_value();
    const double body = hasDiet ? std::max(h - 37 - 44, 1.0) : std::max(h - 37 - (hasFooter ? 33 : 0), 1.0);
    auto control = [onControl, id](CanvasCardControlKey key) {
        return [onControl, id, key] {
            if (onControl)
                onControl(id, key);
        };
    };
    std::vector<CanvasCardFaceAccessibilityButton> buttons;

    QString title = t + QStringLiteral(" 이동");
    if (face.title.isCompleted)
        title += QStringLiteral(", 완료");
    if (face.title.isThoughtConnected)
        title += QStringLiteral(", 선택한 메모와 연결됨");
    if (face.title.isAIOrigin)
        title += QStringLiteral(", AI가 작성한 메모");
    buttons.push_back({title, QStringLiteral("canvas-title-") + idText, QStringLiteral("제목을 끌어서 메모 위치 변경"),
                       QRectF(0, 0, std::max(w - 34, 0.0), 36), CanvasCardFaceAccessibilityButton::Role::button,
                       [onSelect, id] {
                           if (onSelect)
                               onSelect(id);
                       }});
    if (hasFooter)
        buttons.push_back({t + QStringLiteral(" 메모 창으로 열기"), QStringLiteral("canvas-open-window-") + idText, {},
                           QRectF(w - 34, 4, 28, 28), CanvasCardFaceAccessibilityButton::Role::button,
                           control({Kind::openWindow, std::nullopt})});
    buttons.push_back({t + QStringLiteral(" 본문 바로 편집"), QStringLiteral("canvas-open-") + idText,
                       QStringLiteral("한 번 클릭하여 카드 안에서 편집"), QRectF(0, 37, w, body),
                       CanvasCardFaceAccessibilityButton::Role::button, control({Kind::open, std::nullopt})});
    if (hasFooter && face.footer.showsCalendar) {
        buttons.push_back({QStringLiteral("연결 ") + face.footer.connectionCount + QStringLiteral("개"),
                           QStringLiteral("canvas-connections-") + idText,
                           QStringLiteral("다른 메모 카드로 끌어 놓으면 두 메모를 연결하고, 빈 곳에 놓으면 새 메모를 만들어 연결합니다"),
                           QRectF(8, h - 32, 56, 32), CanvasCardFaceAccessibilityButton::Role::button,
                           control({Kind::footer, CanvasCardFooterAction::connections})});
        const double tags = NoteCanvasMetrics::footerTagsCenter(face.footer.hasAI, face.footer.showsCalendar, w);
        buttons.push_back({face.tagCount < 1 ? QStringLiteral("태그 추가") : QStringLiteral("태그 %1개").arg(face.tagCount),
                           QStringLiteral("note-tag-control"), QStringLiteral("태그를 보고 직접 입력해 추가해요"),
                           QRectF(tags - 14, h - 32, 28, 32), CanvasCardFaceAccessibilityButton::Role::button,
                           control({Kind::footer, CanvasCardFooterAction::tags})});
    }
    if (hasDiet) {
        CanvasCardFaceAccessibilityButton meal{face.dietSummary->accessibilityText(),
                                               QStringLiteral("canvas-diet-meal-") + idText,
                                               {},
                                               QRectF(0, h - 44, w, 44),
                                               CanvasCardFaceAccessibilityButton::Role::staticText,
                                               {}};
        if (face.canEditDietMeal) {
            meal.help = QStringLiteral("식사 추정치 수정");
            meal.role = CanvasCardFaceAccessibilityButton::Role::button;
            meal.press = control({Kind::footer, CanvasCardFooterAction::dietMeal});
        }
        buttons.push_back(std::move(meal));
    }
    if (face.footer.hasAI) {
        const double ai = NoteCanvasMetrics::footerAICenter(face.footer.showsCalendar, w);
        buttons.push_back({QStringLiteral("AI 답변 받기"), QStringLiteral("canvas-ai-reply-") + idText,
                           QStringLiteral("목표·제목·본문을 AI에게 보내고 답을 새 메모로 받아요"),
                           QRectF(ai - 14, h - 32, 28, 32), CanvasCardFaceAccessibilityButton::Role::button,
                           control({Kind::footer, CanvasCardFooterAction::ai})});
    }
    if (face.canWrite)
        buttons.push_back({t + QStringLiteral(" 삭제"), QStringLiteral("canvas-delete-") + idText, {},
                           hasFooter ? QRectF(w - 34, h - 32, 28, 32) : QRectF(w - 34, 4, 28, 28),
                           CanvasCardFaceAccessibilityButton::Role::button, control({Kind::deleteCard, std::nullopt})});
    return buttons;
}

} // namespace vossel::CanvasCardFaceAccessibility

// The facts the mascot asks the canvas about memos.

#include "vossel/App/AppModel.h"
#include "vossel/App/Services/AIProviderCoordinator.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/Climber/ClimberBookFlyerCatalogSession.h"

namespace vossel {

namespace {
// The mascot climbs to at most this many related cards.
constexpr int climberLinkLimit = 12;
} // namespace

std::vector<QUuid> NoteCanvasView::climberLinks(const QUuid &id)
{
    std::vector<QUuid> ids;
    for (const RelatedNote &related : m_model.relatedNotes(id, climberLinkLimit)) {
        if (int(ids.size()) >= climberLinkLimit)
            break;
        ids.push_back(related.id());
    }
    return ids;
}

bool NoteCanvasView::climberReleaseTentSelection(const QUuid &id)
{
    if (inlineEditingID || cardState.dragSession.current)
        return false;
    return releaseClimberTentSelection && releaseClimberTentSelection(id);
}

bool NoteCanvasView::climberIsDirectQuestion(const QUuid &id) const
{
    const auto note = m_model.note(id);
    if (!note)
        return false;
    return isDirectQuestion && isDirectQuestion(note->title, note->body);
}

std::optional<QString> NoteCanvasView::climberEncouragement() const
{
    if (!encouragementAt)
        return std::nullopt;
    return encouragementAt(Date::now());
}

QString NoteCanvasView::climberSpeechLanguage() const
{
    const bool english = m_model.ai && m_model.ai->responseLanguage == AIResponseLanguage::english;
    return english ? QStringLiteral("en") : QStringLiteral("ko");
}

std::optional<BookFlyer> NoteCanvasView::climberBookFlyer()
{
    if (m_model.isTerminating || !m_model.canvasInlineEditingNoteIDs.empty() || !bookFlyers)
        return std::nullopt;
    const Date now = Date::now();
    bookFlyers->prepareIfNeeded(now);
    for (const BookFlyer &flyer : bookFlyers->catalog())
        if (flyer.isValid(now))
            return flyer;
    return std::nullopt;
}

} // namespace vossel

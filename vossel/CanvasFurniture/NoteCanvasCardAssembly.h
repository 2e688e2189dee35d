#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteConnection.h"
#include "vossel/CanvasGeometry/CanvasCardPresentation.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace vossel {

// What each memo card of the canvas receives from the canvas screen, and the layer the
// cards stand in. Plain values decided from the memo, the screen's presentation and the
// model's tables; the card view draws them and calls back.
namespace NoteCanvasCardAssembly {

// What the screen and the model hold that the cards read.
struct Context
{
    const CanvasCardPresentation *presentation = nullptr;
    std::set<QUuid> lockedIDs;
    const std::map<QUuid, std::vector<NoteConnection>> *connections = nullptr;
    // Memos whose images may load now.
    std::set<QUuid> imageIDs;
    bool hasStore = false;
    QUuid selectedCanvasID;
    bool isScheduleCanvas = false;
    // The screen offers meal editing.
    bool offersDietMealEditing = false;
};

// The value inputs of one card (the actions are the screen's, offered as flags).
struct CardInputs
{
    QUuid noteID;
    bool hasVideo = false;
    bool isLocked = false;
    bool imageIsVisible = true;
    bool resumesVideo = true;
    std::optional<CanvasCardFooterRequest> footerActionRequest;
    bool isInlineEdited = false;
    bool isSecureCard = false;
    QSizeF cardSizeOverride;
    bool inlineEditorScrolls = false;
    std::vector<RelatedNote> relatedNotes;
    QUuid selectedCanvasID;
    bool calendarConnected = false;
    std::optional<CanvasDietMealSummary> dietSummary;
    bool isSelected = false;
    bool isDragging = false;
    bool canDelete = false;
    std::optional<QString> saveError;
    // Which optional actions the card gets.
    bool offersAddTag = false;
    bool offersReorderTags = false;
    bool offersLeaveInlineCard = false;
    bool offersEditDietMeal = false;
};

CardInputs cardInputs(const Note &note, bool lifted, bool selected, const QRectF &frame, const Context &context);

// Whether a video keeps playing where it stopped: no visible connection of the memo.
bool resumesVideo(const QUuid &noteID, const std::map<QUuid, std::vector<NoteConnection>> *connections);

// --- the card layer ---

struct Element
{
    enum class Kind { memoCard, followUpBar, pendingReplies, conversionPlaceholder };
    Kind kind = Kind::memoCard;
    // The identity the view keeps state by: the memo id, "ai-follow-up-<reply id>", the
    // conversion id; none for the pending replies.
    QString identity;
    QRectF frame;
};

// The elements in order: memo cards (at their known frame, else the one `frameFor` gives),
// the follow-up bar, the pending AI replies over the whole board, then the conversion
// placeholders of this canvas (always 240 × 116).
std::vector<Element> cardLayer(const std::vector<Note> &memos, const std::map<QUuid, QRectF> &cardFrames,
                               const std::function<QRectF(const Note &)> &frameFor,
                               const std::optional<CanvasAIFollowUpPlacement> &followUp, QSizeF boardSize,
                               const std::vector<PendingConversion> &conversions, const QUuid &canvasID);

// --- what some card actions do to the screen's state ---

struct ScreenState
{
    std::set<QUuid> presentedCardIDs;
    std::optional<CanvasCardFooterRequest> footerActionRequest;
    // The footer list that closed with its card: (memo, action, uptime in seconds).
    struct FooterListClosed
    {
        QUuid noteID;
        CanvasCardFooterAction action = CanvasCardFooterAction::connections;
        double uptime = 0;
        friend bool operator==(const FooterListClosed &, const FooterListClosed &) = default;
    };
    std::optional<FooterListClosed> footerListClosed;
};

// A card stays retained for presentation or stops being; a card that stops takes its
// pending footer request with it, recorded as closed.
void presentationRetentionChanged(ScreenState &state, const QUuid &noteID, bool retained, double uptime);

// The follow-up bar's submit: the model answers the memo that carries the follow-up; with an
// AI answer asked for, that card opens its AI footer.
void followUpSubmitted(ScreenState &state, const std::optional<QUuid> &carrier, bool asksAI);

// AI reply from a card: opens its AI footer (the model is asked by the caller).
void aiReplyRequested(ScreenState &state, const QUuid &noteID);

} // namespace NoteCanvasCardAssembly
} // namespace vossel

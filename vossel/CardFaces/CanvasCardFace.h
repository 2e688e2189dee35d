#pragma once

#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"
#include "vossel/CardFaces/CanvasCardFaceRenderer.h"
#include "vossel/CardFaces/CanvasDietMealSummary.h"

#include <QRectF>
#include <QUuid>
#include <cstdint>
#include <map>
#include <optional>

namespace vossel {

// Everything a card's drawing needs, packed so that the card never reads the memo.
struct CanvasCardFace
{
    QUuid id;
    QRectF frame;
    NoteColor fill = NoteColor::paper;
    CanvasCardFaceRenderer::TitleKey title;
    CanvasCardFaceRenderer::FooterKey footer;
    CanvasTextPreviewLayout preview;
    bool canWrite = false;
    int tagCount = 0;
    std::optional<CanvasDietMealSummary> dietSummary;
    bool canEditDietMeal = false;
    // The last save of the memo failed: a warning line under the preview.
    bool hasSaveError = false;

    // Cards written by AI and diet cards show no footer band.
    bool hasFooter() const { return !title.isAIOrigin && !dietSummary; }
    bool isAnalyzing() const
    {
        return dietSummary && dietSummary->state == CanvasDietMealSummary::State::analyzing;
    }
    friend bool operator==(const CanvasCardFace &, const CanvasCardFace &) = default;
};

// What the canvas knows of one mounted card when it asks for its face.
struct CanvasCardFaceRequest
{
    Note note;
    QRectF frame;
    int connectionCount = 0;
    bool calendarConnected = false;
    bool isThoughtConnected = false;
    bool canWrite = false;
    bool isLocked = false;
    std::optional<CanvasDietMealSummary> dietSummary;
    bool canEditDietMeal = false;
    // The card offers AI replies (a writable canvas that shows them, a memo not from AI).
    bool hasAI = false;
    // The memo's last save failed.
    bool hasSaveError = false;
};

// Per memo, the last face built and what it was built from: an unchanged card reuses its
// face, a card that only moved gets it with the new frame. Main thread.
class CanvasCardFaceCache
{
public:
    struct Entry
    {
        Note note;
        CanvasCardFace face;
        int connectionCount = 0;
        bool calendarConnected = false;
        bool isThoughtConnected = false;
    };

    const CanvasCardFace &face(const CanvasCardFaceRequest &request);
    static CanvasCardFace build(const CanvasCardFaceRequest &request);

    // Faces built rather than reused.
    std::int64_t buildCount = 0;
    const std::map<QUuid, Entry> &entries() const { return m_entries; }

private:
    std::map<QUuid, Entry> m_entries;
};

} // namespace vossel

#pragma once

#include "VosselCore/Note/NoteColor.h"

#include <QImage>
#include <QRectF>
#include <QUuid>
#include <QWidget>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// A pile of memos as the canvas draws it: how many, and the colour of the sheets.
struct CanvasCardStack
{
    int count = 0;
    NoteColor color = NoteColor::paper;
    friend bool operator==(const CanvasCardStack &, const CanvasCardStack &) = default;
};

// The paper sheets behind piled cards (one instance under the card faces), or the count
// badges on their upper right corners (one instance over everything). Each stack is drawn
// once into a cached image and repainted from it; only a changed count, colour, frame,
// skin or scale draws it again. Takes no clicks: they reach the canvas below.
class CanvasCardStacksView : public QWidget
{
public:
    enum class Part { sheets, badges };

    static constexpr double badgeHeight = 19;
    static constexpr double badgeOverhang = 6;
    static constexpr double badgeTop = 8.5;
    static constexpr double dimmedOpacity = 0.28;

    CanvasCardStacksView(Part part, QWidget *parent = nullptr);

    Part part() const { return m_part; }
    using QWidget::update;
    // Brings the drawn stacks in line with these stacks and card frames (view coordinates).
    void update(const std::map<QUuid, CanvasCardStack> &stacks, const std::map<QUuid, QRectF> &frames);

    const std::optional<QUuid> &heldID() const { return m_heldID; }
    void setHeldID(const std::optional<QUuid> &id);
    const std::optional<std::set<QUuid>> &litIDs() const { return m_litIDs; }
    void setLitIDs(const std::optional<std::set<QUuid>> &ids);
    // Set by the canvas, then refreshVisibility().
    std::set<QUuid> coveredIDs;
    const std::set<QUuid> &movingCoveredIDs() const { return m_movingCoveredIDs; }
    // The frame of the card being moved hides the badges it covers (never its own).
    void setMovingCover(const std::optional<QRectF> &rect, const std::optional<QUuid> &excluding);
    void refreshVisibility();

    // The opacity a stack's drawing takes now.
    double opacity(const QUuid &id) const;
    const std::map<QUuid, QRectF> &badgeFrames() const { return m_badgeFrames; }
    int badgeRevision() const { return m_badgeRevision; }
    // Stacks drawn (not reused) since creation.
    int buildCount() const { return m_buildCount; }
    bool isDrawn(const QUuid &id) const { return m_built.count(id) > 0; }
    // The sheets of a stack: their frames, farthest first, with their fills.
    struct Sheet
    {
        QRectF frame;
        QColor fill;
    };
    static std::vector<Sheet> sheets(const CanvasCardStack &stack, const QRectF &frame);
    // The badge's text ("3장"), its width and its bitmap at `scale`.
    static QString badgeText(int count);
    static double badgeWidth(int count);
    static QImage badgeImage(int count, double scale);
    static QString badgeAccessibilityLabel(int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Built
    {
        CanvasCardStack stack;
        QRectF frame;
        QImage image;
        QRectF imageFrame;
    };
    double scale() const;

    Part m_part;
    std::map<QUuid, Built> m_built;
    std::optional<std::pair<QString, double>> m_builtAppearance;
    std::map<QUuid, QRectF> m_badgeFrames;
    int m_badgeRevision = 0;
    int m_buildCount = 0;
    std::optional<QUuid> m_heldID;
    std::set<QUuid> m_movingCoveredIDs;
    std::optional<std::set<QUuid>> m_litIDs;
};

} // namespace vossel

#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <array>
#include <optional>

class QVariantAnimation;

namespace vossel {

// Where a puff goes on screen.
struct ArchivePuffPlacement
{
    QPointF center;
    double backingScale = 1;
    friend bool operator==(const ArchivePuffPlacement &, const ArchivePuffPlacement &) = default;
};

// The look of one smoke particle at one moment: its offset from the panel's centre (y grows
// upward), its scale and its opacity.
struct ArchivePuffParticleState
{
    QPointF offset;
    double scale = 0;
    double opacity = 0;
};

// The colours of one puff, from the memo colour it marks.
struct ArchivePuffColors
{
    QColor puffFill;
    QColor stroke;
    QColor sparkFill;
};

// The floating, click-through panel that paints the seven smoke particles; it never takes
// focus or a click.
class ArchivePuffPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 128;
    static constexpr int panelHeight = 132;
    static constexpr int durationMs = 500;
    // Particles in painting order (back to front).
    static constexpr std::array<int, 7> paintOrder{1, 2, 3, 4, 0, 5, 6};

    ArchivePuffPanel(const QColor &memoColor, const ArchivePuffPlacement &placement);

    QVariantAnimation *animation() const { return m_animation; }
    double progress() const { return m_progress; }
    // Shows the frame at a fraction of the animation (0 to 1).
    void setProgress(double progress);

    // The cloud outline inside a rectangle, in y-up fractions of it.
    static QPainterPath cloudPath(const QRectF &rect);
    static ArchivePuffColors colors(const QColor &memoColor);
    static ArchivePuffParticleState particleState(int particle, double progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ArchivePuffColors m_colors;
    QVariantAnimation *m_animation = nullptr;
    double m_progress = 0;
};

// Shows the puff where a memo left the screen; one process-wide animator owns the single
// panel, so a new puff removes the previous one at once.
class NoteArchiveAnimation
{
public:
    static NoteArchiveAnimation &shared();

    // Where a rectangle in screen coordinates shown by window lies, or none when the window is
    // hidden or transparent or the rectangle is invalid or outside the window.
    static std::optional<ArchivePuffPlacement> screenRect(const QRectF &rect, const QWidget *window);

    // Removes any puff, then shows a new one unless reduceMotion is set or there is no place.
    void play(const QColor &memoColor, const std::optional<ArchivePuffPlacement> &placement, bool reduceMotion);
    void dismissPanel();
    ArchivePuffPanel *panel() const { return m_panel; }

private:
    QPointer<ArchivePuffPanel> m_panel;
};

} // namespace vossel

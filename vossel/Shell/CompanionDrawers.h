#pragma once

#include "VosselCore/Note/Note.h"

#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

enum class RelatedCompanionMode { related, chat };
enum class RelatedDrawerSide { right, left };

struct RelatedDrawerPlacement
{
    QRectF frame;
    RelatedDrawerSide side = RelatedDrawerSide::right;
    friend bool operator==(const RelatedDrawerPlacement &, const RelatedDrawerPlacement &) = default;
};

// The drawer beside a memo window: a frameless panel that shows related memos or the AI
// chat. Its content is the related-memos view; until that exists it carries the insets the
// view is given.
class RelatedDrawerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RelatedDrawerPanel(QWidget *parent = nullptr);
    bool allowsKeyboard = false;
    double leadingInset = 36;
    double trailingInset = 0;
    RelatedDrawerSide drawerSide = RelatedDrawerSide::right;
    RelatedCompanionMode mode = RelatedCompanionMode::related;
    double opacity = 0;
    bool ignoresMouse = true;
    std::function<void(RelatedDrawerPanel *)> willClose;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The companion drawers of the memo windows: which is out, what it shows, where it sits,
// and the slide between in and out (0.25 s, eased, on an injected clock).
class CompanionDrawers : public QObject
{
    Q_OBJECT
public:
    static constexpr double preferredWidth = 360;
    static constexpr double narrowingThreshold = 300;
    static constexpr double slideSeconds = 0.25;
    static constexpr int stepMilliseconds = 16;

    // The placement rules of the related-memos feature, over the screens' visible frames.
    std::function<RelatedDrawerPlacement(const QRectF &window, double preferredWidth, const std::vector<QRectF> &screens)>
        placement;
    std::function<std::optional<QRectF>(const QRectF &window, const std::vector<QRectF> &screens)> narrowedFrame;
    std::function<std::vector<QRectF>()> visibleFrames;
    // Seconds on a monotonic clock.
    std::function<double()> now;
    // The memo windows: the window of a memo, and its title.
    std::function<QWidget *(const QUuid &)> windowFor;
    std::function<std::optional<Note>(const QUuid &)> note;
    bool interactive = true;

    explicit CompanionDrawers(QObject *parent = nullptr);
    ~CompanionDrawers() override;

    const std::set<QUuid> &visibleRelatedIDs() const { return m_visible; }
    const std::map<QUuid, RelatedCompanionMode> &companionModes() const { return m_modes; }
    RelatedDrawerPanel *drawer(const QUuid &id) const;
    bool isSliding(const QUuid &id) const { return m_slides.count(id) > 0; }

    bool companionMode(const QUuid &id) const;
    // Shows the drawer (the memo window must exist), optionally switching what it shows.
    void toggleCompanion(const QUuid &id, std::optional<RelatedCompanionMode> mode);
    void toggleChat(const QUuid &id);
    void toggleRelated(const QUuid &id);
    void hide(const QUuid &id);
    void refreshDrawer(const QUuid &id);
    void animateDrawer(const QUuid &id);
    // One step of a running slide; the timer calls it, tests call it after moving the clock.
    void stepSlide(const QUuid &id);
    // The memo window moved or was resized (not by the coordinator).
    void windowDidMoveOrResize(const QUuid &id);
    // The memo window closes: its drawer goes without restoring the window.
    void memoWindowWillClose(const QUuid &id);

private:
    struct Slide
    {
        QUuid generation;
        bool visible;
        QRectF start, target;
        double startOpacity, targetOpacity;
        double startTime;
    };
    RelatedCompanionMode modeOf(const QUuid &id) const;
    RelatedDrawerPlacement computePlacement(const QUuid &id, QWidget *window);
    QRectF tuckedFrame(const RelatedDrawerPlacement &placement, const QRectF &window) const;
    void applyInsets(RelatedDrawerPanel *panel, const std::optional<RelatedDrawerPlacement> &placement);
    void showDrawer(const QUuid &id);
    void layoutDrawer(const QUuid &id);
    void narrowParentIfNeeded(const QUuid &id);
    void restoreParent(const QUuid &id);
    void drawerWillClose(RelatedDrawerPanel *panel);
    void setWindowFrame(QWidget *window, const QRectF &frame);
    static QRectF frameOf(const QWidget *w) { return QRectF(w->frameGeometry()); }

    std::map<QUuid, QPointer<RelatedDrawerPanel>> m_drawers;
    std::set<QUuid> m_visible;
    std::map<QUuid, RelatedCompanionMode> m_modes;
    std::map<QUuid, Slide> m_slides;
    std::map<QUuid, RelatedDrawerPlacement> m_layouts;
    std::map<QUuid, std::pair<QRectF, QRectF>> m_narrowedParents;
    std::set<QUuid> m_adjustingParents;
    QTimer m_timer;
};

} // namespace vossel

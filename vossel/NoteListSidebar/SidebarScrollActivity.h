#pragma once

#include "vossel/App/ModelClock.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QScrollBar;

namespace vossel {

// Tells whether a scroll view is moving: true at the first movement, false again 180 ms
// after the last one, so that rows can switch hover looks off while content slides under
// a still pointer. Writes only on the two transitions.
class SidebarScrollActivity : public QObject
{
    Q_OBJECT
public:
    static constexpr double settleDelay = 0.18;

    explicit SidebarScrollActivity(std::shared_ptr<ModelClock> clock, QObject *parent = nullptr);
    ~SidebarScrollActivity() override;

    // Watches this scroll bar (none: watches nothing and drops a pending settle).
    void attach(QScrollBar *bar);
    bool isScrolling() const { return m_scrolling; }
    // A movement of the watched content.
    void boundsChanged();

signals:
    void scrollingChanged(bool scrolling);

private:
    void detach();

    std::shared_ptr<ModelClock> m_clock;
    QPointer<QScrollBar> m_bar;
    QMetaObject::Connection m_connection;
    std::unique_ptr<ModelTask> m_settle;
    bool m_scrolling = false;
};

} // namespace vossel

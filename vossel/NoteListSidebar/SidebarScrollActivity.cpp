#include "vossel/NoteListSidebar/SidebarScrollActivity.h"

#include <QScrollBar>

namespace vossel {

SidebarScrollActivity::SidebarScrollActivity(std::shared_ptr<ModelClock> clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

SidebarScrollActivity::~SidebarScrollActivity()
{
    detach();
}

void SidebarScrollActivity::attach(QScrollBar *bar)
{
    if (bar && bar == m_bar)
        return;
    detach();
    if (!bar)
        return;
    m_bar = bar;
    m_connection = connect(bar, &QScrollBar::valueChanged, this, [this] { boundsChanged(); });
}

void SidebarScrollActivity::detach()
{
    m_settle.reset();
    if (m_connection)
        disconnect(m_connection);
    m_connection = {};
    m_bar = nullptr;
}

void SidebarScrollActivity::boundsChanged()
{
    if (!m_scrolling) {
        m_scrolling = true;
        emit scrollingChanged(true);
    }
    m_settle = m_clock->schedule(settleDelay, [this] {
        if (m_scrolling) {
            m_scrolling = false;
            emit scrollingChanged(false);
        }
    });
}

} // namespace vossel

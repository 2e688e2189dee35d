#include "vossel/Shell/ContinuityCameraMenuTrim.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace vossel {

ContinuityCameraMenuTrim::ContinuityCameraMenuTrim(QString photoTitle, QObject *parent)
    : QObject(parent), m_photoTitle(std::move(photoTitle))
{
}

void ContinuityCameraMenuTrim::watch(QMenu *menu)
{
    if (!menu || m_watched.contains(menu))
        return;
    m_watched.insert(menu);
    connect(menu, &QObject::destroyed, this, [this, menu] { m_watched.remove(menu); });
    trim(menu);
    menu->installEventFilter(this);
}

bool ContinuityCameraMenuTrim::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged) {
        if (auto *menu = qobject_cast<QMenu *>(watched))
            trim(menu);
    }
    return QObject::eventFilter(watched, event);
}

void ContinuityCameraMenuTrim::trim(QMenu *menu)
{
    relabelItems(menu);
    for (QAction *action : menu->actions())
        if (QMenu *submenu = action->menu())
            watch(submenu);
}

void ContinuityCameraMenuTrim::relabelItems(QMenu *menu)
{
    // Only what differs is changed, so the change event this causes settles at once.
    for (QAction *action : menu->actions()) {
        const QString title = action->text();
        if (photoItemTitles.contains(title)) {
            if (title != m_photoTitle)
                action->setText(m_photoTitle);
        } else if (hiddenItemTitles.contains(title)) {
            if (action->isVisible())
                action->setVisible(false);
        }
    }
}

} // namespace vossel

#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <QUuid>

namespace vossel {

// One row of the memo list in the sidebar.
struct SidebarMemoRow
{
    QUuid id;
    QString preview;
    QString canvasName; // the canvas name, or the archive label with the folder name
    Date updatedAt;     // the date the row is ordered and labelled by
    bool isPinned = false;
    bool isArchived = false;

    friend bool operator==(const SidebarMemoRow &, const SidebarMemoRow &) = default;
};

// What a row's preview was made from, kept per memo so that an unchanged memo reuses its
// preview (the expensive part of a row).
struct SidebarRowParts
{
    QString title;
    QString body;
    bool hasAIOrigin = false;
    QString preview;

    friend bool operator==(const SidebarRowParts &, const SidebarRowParts &) = default;
};

} // namespace vossel

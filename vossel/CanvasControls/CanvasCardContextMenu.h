#pragma once

#include "vossel/Canvas/CanvasCardMenuValues.h"

#include <QMenu>
#include <QMetaType>
#include <QUuid>

namespace vossel {

// The menu of one right-clicked card, built fresh per click from a copy of the canvas's
// actions; titles, enabled states and check marks are fixed when it is built.
class CanvasCardContextMenu : public QMenu
{
    Q_OBJECT

public:
    // Carries a conversion as an item's data.
    struct ConversionBox
    {
        explicit ConversionBox(CanvasFileConversion c) : conversion(std::move(c)) {}
        CanvasFileConversion conversion;
    };

    CanvasCardContextMenu(const QUuid &noteID, CanvasCardContextMenuActions actions, QWidget *parent = nullptr);

    const QUuid &noteID() const { return m_noteID; }
    const CanvasCardContextMenuActions &menuActions() const { return m_actions; }

    // What the items do; each calls the matching callback with the memo id when it is there.
    void openNote();
    void editNote();
    void openSecureCardSettings();
    void convertToSecureCard();
    void toggleCardStack();
    void toggleLocked();
    void copyAllChecklist();
    void copyNoteText();
    void copyImage();
    void openOriginalImage();
    void openPDF();
    void play();
    void openInPreview();
    void archiveNote();
    void archiveNoteInto(const QAction *item);
    void moveToNewCanvas();
    void archiveIntoNewFolder();
    void sendToCanvas();
    void removeFromSchedule();
    void exportAttachment();
    void storeFile();
    void moveFileToICloudDrive();
    void revealFile();
    void convertFile(const QAction *item);
    void mergeNote();
    void deleteSecureCard();
    void addNoteToCalendar();
    void changeNoteColor(const QAction *item);
    void shelveNote(const QAction *item);
    void moveNote(const QAction *item);

private:
    void assemble();
    QAction *addItem(QMenu *menu, const QString &title, void (CanvasCardContextMenu::*action)(), bool enabled);
    QAction *addDataItem(QMenu *menu, const QString &title, void (CanvasCardContextMenu::*action)(const QAction *),
                         const QVariant &data, bool enabled);
    QMenu *addSubmenu(const QString &title);
    void separatorIfNeeded();
    void addShelfItem(const std::vector<CanvasShelfOption> &options);
    void callWithID(const std::function<void(const QUuid &)> &f) const;

    QUuid m_noteID;
    CanvasCardContextMenuActions m_actions;
};

} // namespace vossel

Q_DECLARE_METATYPE(vossel::CanvasCardContextMenu::ConversionBox)

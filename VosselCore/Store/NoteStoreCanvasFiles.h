#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Store/NoteStoreFeature.h"
#include "VosselCore/Sync/CanvasFile.h"

#include <QString>
#include <QUuid>
#include <map>

namespace vossel {

// File cards: putting a file on a canvas (copied into the data folder or linked where it
// lies), turning a link into a copy, recording where a linked file went, and moving a
// card's file into the cloud drive. The data folder is the folder of the database file.
class NoteStoreCanvasFiles : public virtual NoteStoreFeature
{
public:
    // A new file memo on a live canvas at (x, y). Throws CanvasFileError (invalidPosition,
    // unreadable) or MemoCanvasStoreError canvasNotFound; nothing is left behind then.
    Note addCanvasFile(const QUuid &canvasID, const QString &sourcePath, double x, double y, bool links);
    // Copies a linked file into the data folder; a copied card comes back unchanged.
    CanvasFile storeLinkedCanvasFile(const QUuid &noteID);
    // Records a new place of a linked file; a failure or a card without a link changes
    // nothing.
    void refreshCanvasFileLink(const QUuid &noteID, const QString &path);
    // Moves the card's file into the "vossel" folder below the cloud-drive root and links
    // the card to it.
    CanvasFile moveCanvasFileToCloudDrive(const QUuid &noteID, const QString &cloudDriveRoot);
    std::map<QUuid, CanvasFile> readCanvasFiles();

    QString dataDirectoryOfStore() const;

protected:
    NoteStoreCanvasFiles() = default;

private:
    void updateCanvasFileLink(const CanvasFile &file);
};

} // namespace vossel

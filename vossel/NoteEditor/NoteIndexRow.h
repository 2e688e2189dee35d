#pragma once

#include "vossel/NoteEditor/NoteIndexPicker.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace vossel {

// The editor's line of the memo's archive indexes: a chip per index (click opens the
// card, its remove button or menu takes the memo out), and "+" opening the picker.
class NoteIndexRow : public QWidget
{
public:
    NoteIndexRow(NoteIndexServices services, QWidget *parent = nullptr);

    // Rebuilt at every render of the editor; another memo closes an open picker.
    void show(const QUuid &noteID, const std::vector<NoteIndexEntry> &indexes, bool canWrite);

    void openIndexCard(const NoteIndexEntry &entry);
    void removeIndex(const NoteIndexEntry &entry);
    bool isAdding() const { return m_picker != nullptr; }
    void setAdding(bool adding);

private:
    void rebuild();

    NoteIndexServices m_services;
    QUuid m_noteID;
    std::vector<NoteIndexEntry> m_indexes;
    bool m_canWrite = false;
    QHBoxLayout *m_chips;
    QPointer<QWidget> m_picker;
    QWidget *m_addChip = nullptr;
};

} // namespace vossel

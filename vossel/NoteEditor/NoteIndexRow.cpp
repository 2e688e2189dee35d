#include "vossel/NoteEditor/NoteIndexRow.h"

#include "vossel/NoteEditor/ChipStrip.h"

#include "VosselCore/Base/UUID.h"
#include "theme/Controls/VosselTagChip.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vossel {


NoteIndexRow::NoteIndexRow(NoteIndexServices services, QWidget *parent) : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("editor-memo-index"));
    setFixedHeight(23);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("색인"), this);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 10.5px; font-weight: 500;")
                             .arg(textEditingColor(TextEditingColor::muted).name()));
    layout->addWidget(label);
    layout->addWidget(makeChipStrip(this, 5, 1, m_chips), 1);
}

void NoteIndexRow::show(const QUuid &noteID, const std::vector<NoteIndexEntry> &indexes, bool canWrite)
{
    if (noteID != m_noteID)
        setAdding(false);
    m_noteID = noteID;
    m_indexes = indexes;
    m_canWrite = canWrite;
    rebuild();
}

void NoteIndexRow::rebuild()
{
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *strip = m_chips->parentWidget();
    for (const NoteIndexEntry &entry : m_indexes) {
        VosselTagChip::Options options;
        options.title = entry.name;
        options.fontSize = 10.5;
        options.height = 21;
        options.removeLabel = entry.name + QStringLiteral(" 색인에서 빼기");
        options.removeIdentifier = QStringLiteral("editor-memo-index-remove-") + uuidText(entry.id);
        if (m_canWrite)
            options.onRemove = [this, entry] { removeIndex(entry); };
        options.action = [this, entry] { openIndexCard(entry); };
        auto *chip = new VosselTagChip(options, strip);
        chip->setObjectName(QStringLiteral("editor-memo-index-chip-") + uuidText(entry.id));
        chip->setToolTip(QStringLiteral("색인 카드 열기 · ") + entry.name);
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chip, &QWidget::customContextMenuRequested, this, [this, chip, entry](const QPoint &at) {
            QMenu menu;
            menu.addAction(QStringLiteral("색인 카드 열기"), this, [this, entry] { openIndexCard(entry); });
            menu.addAction(QStringLiteral("이 색인에서 빼기"), this, [this, entry] { removeIndex(entry); })
                ->setEnabled(m_canWrite);
            menu.exec(chip->mapToGlobal(at));
        });
        m_chips->addWidget(chip);
    }
    VosselTagChip::Options addOptions;
    addOptions.title = QStringLiteral("+");
    addOptions.fontSize = 10.5;
    addOptions.height = 21;
    addOptions.action = [this] { setAdding(true); };
    auto *add = new VosselTagChip(addOptions, strip);
    add->setObjectName(QStringLiteral("editor-memo-index-add"));
    add->setToolTip(QStringLiteral("색인 추가"));
    add->setAccessibleName(QStringLiteral("색인 추가"));
    add->setEnabled(m_canWrite);
    m_chips->addWidget(add);
    m_chips->addStretch(1);
    m_addChip = add;
}

void NoteIndexRow::setAdding(bool adding)
{
    if (!adding) {
        if (m_picker)
            m_picker->close();
        m_picker = nullptr;
        return;
    }
    if (m_picker)
        return;
    std::set<QUuid> given;
    for (const NoteIndexEntry &entry : m_indexes)
        given.insert(entry.id);
    auto *popover = new NoteIndexPicker(m_services, m_noteID, given, [this] { setAdding(false); }, this);
    popover->setWindowFlags(Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    if (m_addChip)
        popover->move(m_addChip->mapToGlobal(QPoint(0, m_addChip->height())));
    m_picker = popover;
    popover->show();
}

void NoteIndexRow::openIndexCard(const NoteIndexEntry &entry)
{
    if (m_services.openWindow)
        m_services.openWindow(entry.id);
}

void NoteIndexRow::removeIndex(const NoteIndexEntry &entry)
{
    if (!m_services.hasStore || !m_services.hasStore() || !m_services.isIndexCard || !m_services.isIndexCard(entry.id))
        return;
    if (m_services.hideIndexConnections)
        m_services.hideIndexConnections(entry.id, {m_noteID});
}

} // namespace vossel

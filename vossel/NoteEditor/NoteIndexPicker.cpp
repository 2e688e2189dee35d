#include "vossel/NoteEditor/NoteIndexPicker.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeSearch.h"
#include "VosselCore/Base/UnicodeText.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vossel {

namespace NoteIndexNames {

QString key(const QString &name)
{
    return text::foldCase(text::widthFolded(text::nfc(name).trimmed()));
}

void sort(std::vector<NoteIndexEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const NoteIndexEntry &a, const NoteIndexEntry &b) {
        const int order = text::localizedStandardCompare(a.name, b.name);
        if (order != 0)
            return order < 0;
        return uuidText(a.id) < uuidText(b.id);
    });
}

} // namespace NoteIndexNames

NoteIndexPickerState::NoteIndexPickerState(NoteIndexServices services, QUuid noteID, std::set<QUuid> given)
    : m_services(std::move(services)), m_noteID(noteID), m_given(std::move(given))
{
}

void NoteIndexPickerState::load()
{
    m_all = m_services.allIndexes ? m_services.allIndexes() : std::vector<NoteIndexEntry>{};
    NoteIndexNames::sort(m_all);
}

std::vector<NoteIndexPickerState::Choice> NoteIndexPickerState::choices() const
{
    const QString trimmed = m_query.trimmed();
    const QString key = NoteIndexNames::key(trimmed);
    std::vector<NoteIndexEntry> available;
    for (const NoteIndexEntry &entry : m_all)
        if (!m_given.contains(entry.id))
            available.push_back(entry);
    std::vector<Choice> out;
    if (trimmed.isEmpty()) {
        for (const NoteIndexEntry &entry : available)
            out.push_back(Index{entry.id, entry.name});
        return out;
    }
    std::vector<NoteIndexEntry> matches;
    for (const NoteIndexEntry &entry : available)
        if (text::localizedStandardContains(entry.name, trimmed) || NoteIndexNames::key(entry.name) == key)
            matches.push_back(entry);
    std::stable_sort(matches.begin(), matches.end(), [&](const NoteIndexEntry &a, const NoteIndexEntry &b) {
        return NoteIndexNames::key(a.name) == key && NoteIndexNames::key(b.name) != key;
    });
    for (const NoteIndexEntry &entry : matches)
        out.push_back(Index{entry.id, entry.name});
    if (std::none_of(m_all.begin(), m_all.end(), [&](const NoteIndexEntry &e) { return NoteIndexNames::key(e.name) == key; }))
        out.push_back(Create{trimmed});
    return out;
}

void NoteIndexPickerState::setQuery(const QString &query)
{
    m_query = text::prefixGraphemes(query, maximumQueryCharacters);
    m_highlighted = 0;
    m_failed = false;
}

void NoteIndexPickerState::moveHighlightDown()
{
    m_highlighted = std::min(m_highlighted + 1, std::max(int(choices().size()) - 1, 0));
}

void NoteIndexPickerState::moveHighlightUp()
{
    m_highlighted = std::max(m_highlighted - 1, 0);
}

bool NoteIndexPickerState::submit()
{
    const std::vector<Choice> all = choices();
    if (m_highlighted < 0 || m_highlighted >= int(all.size()))
        return false;
    return choose(all[size_t(m_highlighted)]);
}

bool NoteIndexPickerState::choose(const Choice &choice)
{
    if (!m_services.hasStore || !m_services.hasStore() || !m_services.giveIndex)
        return false;
    const QString name = std::holds_alternative<Index>(choice) ? std::get<Index>(choice).name
                                                              : std::get<Create>(choice).name;
    const std::optional<QUuid> given = m_services.giveIndex(name, m_noteID);
    m_failed = !given;
    return bool(given);
}

QString NoteIndexPickerState::emptyText() const
{
    return m_all.empty() ? QStringLiteral("아직 색인이 없어요. 이름을 쓰고 Return을 누르면 만들어요.")
                         : QStringLiteral("더 줄 색인이 없어요.");
}

// ---------------------------------------------------------------- view

NoteIndexPicker::NoteIndexPicker(NoteIndexServices services, QUuid noteID, std::set<QUuid> given,
                                 std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_state(std::move(services), noteID, std::move(given)), m_close(std::move(close))
{
    setFixedWidth(240);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("색인 찾기 또는 새 이름"));
    m_field->setObjectName(QStringLiteral("editor-memo-index-search"));
    m_field->setFixedHeight(28);
    m_field->installEventFilter(this);
    layout->addWidget(m_field);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(1);
    layout->addLayout(m_rows);
    m_failure = new QLabel(QStringLiteral("색인을 주지 못했어요."), this);
    m_failure->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(m_failure);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_state.setQuery(text);
        if (m_field->text() != m_state.query())
            m_field->setText(m_state.query());
        render();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_state.submit() && m_close)
            m_close();
        render();
    });
    m_state.load();
    render();
    m_field->setFocus();
}

bool NoteIndexPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            key == Qt::Key_Down ? m_state.moveHighlightDown() : m_state.moveHighlightUp();
            render();
            return true;
        }
        if (key == Qt::Key_Escape && m_close) {
            m_close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NoteIndexPicker::render()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto choices = m_state.choices();
    if (choices.empty()) {
        auto *label = new QLabel(m_state.emptyText(), this);
        label->setWordWrap(true);
        m_rows->addWidget(label);
    }
    int position = 0;
    for (const auto &choice : choices) {
        const bool isIndex = std::holds_alternative<NoteIndexPickerState::Index>(choice);
        const QString text = isIndex ? std::get<NoteIndexPickerState::Index>(choice).name
                                     : QStringLiteral("‘%1’ 색인 만들기").arg(std::get<NoteIndexPickerState::Create>(choice).name);
        auto *row = new QPushButton(text, this);
        row->setFlat(true);
        row->setFixedHeight(24);
        row->setObjectName(isIndex ? QStringLiteral("editor-memo-index-option-")
                                         + uuidText(std::get<NoteIndexPickerState::Index>(choice).id)
                                   : QStringLiteral("editor-memo-index-create"));
        QColor background = textEditingColor(TextEditingColor::accent);
        background.setAlphaF(position == m_state.highlighted() ? 0.12f : 0.f);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 0 6px; border-radius: 5px; background: %1; color: %2;")
                               .arg(background.name(QColor::HexArgb),
                                    textEditingColor(isIndex ? TextEditingColor::ink : TextEditingColor::accent).name()));
        connect(row, &QPushButton::clicked, this, [this, choice] {
            if (m_state.choose(choice) && m_close)
                m_close();
            render();
        });
        m_rows->addWidget(row);
        ++position;
    }
    m_failure->setVisible(m_state.failed());
}

} // namespace vossel

#pragma once

#include "VosselCore/Note/Note.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/Shell/ShellModelHooks.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vossel::testing {

// Widgets need a QApplication: one for the test program, offscreen.
class WidgetApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "vossel";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

// A model behind the shell's hooks: memos in a map, saves that can be made to fail, and a
// record of what the shell asked for.
struct FakeModel
{
    std::map<QUuid, Note> notes;
    std::set<QUuid> dirty;
    std::set<QUuid> failingSaves;
    std::vector<QUuid> saved;
    std::vector<QUuid> opened, closed, revealed, unpinned;
    std::optional<QString> shortcutError;
    std::optional<QSizeF> windowSize;
    bool storeOpen = true;
    int prepared = 0, minimapHidden = 0, newFromCommand = 0;
    std::shared_ptr<InMemoryUserDefaults> preferences = std::make_shared<InMemoryUserDefaults>();
    ShellModelHooks hooks;

    FakeModel()
    {
        hooks.note = [this](const QUuid &id) -> std::optional<Note> {
            const auto found = notes.find(id);
            return found == notes.end() ? std::nullopt : std::optional<Note>(found->second);
        };
        hooks.notes = [this] {
            std::vector<Note> list;
            for (const auto &[id, n] : notes)
                list.push_back(n);
            return list;
        };
        hooks.dirtyIDs = [this] { return dirty; };
        hooks.markDirty = [this](const QUuid &id) { dirty.insert(id); };
        hooks.store = [this] { return storeOpen; };
        hooks.preferences = [this] { return std::shared_ptr<UserDefaults>(preferences); };
        hooks.saveNote = [this](const QUuid &id) {
            if (failingSaves.count(id))
                return false;
            saved.push_back(id);
            dirty.erase(id);
            return true;
        };
        hooks.globalShortcutError = [this] { return shortcutError; };
        hooks.setGlobalShortcutError = [this](const std::optional<QString> &t) { shortcutError = t; };
        hooks.noteWindowContentSize = [this] { return windowSize; };
        hooks.setNoteWindowContentSize = [this](QSizeF s) { windowSize = s; };
        hooks.noteWindowDidOpen = [this](const QUuid &id) { opened.push_back(id); };
        hooks.noteWindowDidClose = [this](const QUuid &id) { closed.push_back(id); };
        hooks.revealNote = [this](const QUuid &id) { revealed.push_back(id); };
        hooks.unpinNote = [this](const QUuid &id) {
            unpinned.push_back(id);
            notes[id].isPinned = false;
        };
        hooks.prepareForTermination = [this] { ++prepared; };
        hooks.hideMinimap = [this] { ++minimapHidden; };
        hooks.newMemoFromCommand = [this] { ++newFromCommand; };
    }

    QUuid addNote(const QString &title = QStringLiteral("메모"))
    {
        Note note;
        note.id = QUuid::createUuid();
        note.title = title;
        notes[note.id] = note;
        return note.id;
    }
};

} // namespace vossel::testing

#pragma once

#include "VosselCore/Base/RawEnum.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Published.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace vossel {

enum class AIProviderID { chatGPT, gemini, claude };

template<>
inline constexpr auto rawValueTable<AIProviderID> = std::to_array<RawCase<AIProviderID>>({
    {AIProviderID::chatGPT, u"chatgpt"},
    {AIProviderID::gemini, u"gemini"},
    {AIProviderID::claude, u"claude"},
});

// The state of the connection to the selected AI provider; `unavailable` carries why.
struct AIConnectionStatus
{
    enum class Case { unavailable, disconnected, starting, signedOut, signingIn, connected };
    Case kind = Case::disconnected;
    QString unavailableReason;

    static AIConnectionStatus unavailable(QString reason) { return {Case::unavailable, std::move(reason)}; }
    static AIConnectionStatus of(Case kind) { return {kind, {}}; }
    bool isConnected() const { return kind == Case::connected; }
    friend bool operator==(const AIConnectionStatus &, const AIConnectionStatus &) = default;
};

enum class AIResponseLanguage { korean, english };

// One model the selected provider offers.
struct AIProviderModel
{
    QString id;
    QString displayName;
    // The provider's cheapest model (the one chosen when the user chose none).
    bool isCheapest = false;
    friend bool operator==(const AIProviderModel &, const AIProviderModel &) = default;
};

// The prompt sections the user can edit; empty sections use the built-in text.
struct AIPromptConfiguration
{
    std::map<QString, QString> sections;
    friend bool operator==(const AIPromptConfiguration &, const AIPromptConfiguration &) = default;
};

namespace AIModelIdentity {
// The model name to use for a stored name: older Claude names map to their current names;
// other providers' names, and Claude names the table does not know, stay as they are.
QString normalizedModelName(const QString &name, AIProviderID provider);
} // namespace AIModelIdentity

// Usage snapshots of the providers, kept in the preferences under one key.
class AIUsageStore
{
public:
    static inline const QString applicationKey = QStringLiteral("Ostrel.aiUsageLimits");
    AIUsageStore(std::shared_ptr<UserDefaults> defaults, QString key) : defaults(std::move(defaults)), key(std::move(key)) {}
    const std::shared_ptr<UserDefaults> defaults;
    const QString key;
};

// The one object through which the application runs AI tasks. The provider clients arrive
// with the AI layer; until then this holds the coordinator's published state and answers
// as a coordinator without a connection. Setting a property to an equal value changes
// nothing (use setIfChanged).
class AIProviderCoordinator
{
public:
    explicit AIProviderCoordinator(AIProviderID selected = AIProviderID::chatGPT,
                                   AIConnectionStatus initialStatus = AIConnectionStatus::of(
                                       AIConnectionStatus::Case::disconnected));
    virtual ~AIProviderCoordinator();
    AIProviderCoordinator(const AIProviderCoordinator &) = delete;
    AIProviderCoordinator &operator=(const AIProviderCoordinator &) = delete;

    ObjectWillChange objectWillChange;
    Published<AIProviderID> selectedProvider;
    Published<AIConnectionStatus> status;
    Published<std::vector<AIProviderModel>> models{&objectWillChange};
    Published<AIPromptConfiguration> promptConfiguration{&objectWillChange};
    Published<bool> isAnswering{&objectWillChange, false};

    AIResponseLanguage responseLanguage = AIResponseLanguage::korean;
    // The bounded log of AI conversations the settings can show.
    QStringList debugConversationLog;

    std::shared_ptr<AIUsageStore> usageStore;

    virtual bool hasActiveInference() const { return false; }
    void selectProvider(AIProviderID provider) { selectedProvider.setIfChanged(provider); }
};

// Installs and verifies the providers' command-line runtimes under its tools folder.
class AIRuntimeInstaller
{
public:
    AIRuntimeInstaller(QString toolsFolder, bool enabled) : toolsFolder(std::move(toolsFolder)), enabled(enabled) {}
    virtual ~AIRuntimeInstaller() = default;

    const QString toolsFolder;
    bool enabled;
};

} // namespace vossel

/*
 * Loads the reminder list and passes its entries to the MobileNotificationsManager. Awake fills
 * the list if the scene left it empty, and Start then schedules the automatic entries, so the list
 * has to be in place by then. Entries are addressed by their index in the list, but the manager
 * knows them by id, so two entries sharing an id would replace each other.
 */
#include "services/Notifications.h"

#include <chrono>

#include "engine/AssetReader.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "services/MobileNotificationsManager.h"

namespace {
MobileNotificationsManager* Manager() {
    if (!MobileNotificationsManager::instance)
        Engine::Log::Warning("No MobileNotificationsManager in the scene; reminders are not scheduled");
    return MobileNotificationsManager::instance;
}
} // namespace

std::vector<Notifications::NotificationData> Notifications::Load(const std::string& assetPath) {
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(assetPath);
    const Engine::AssetReader reader(Engine::Assets::PathOf(assetPath).string(), json);
    std::vector<NotificationData> list;
    for (const Engine::AssetReader& entry : reader.Objects("notis")) {
        NotificationData data;
        data.id = entry.String("id");
        data.isAuto = entry.Bool("auto");
        data.title = entry.String("title");
        data.description = entry.String("description");
        // With these limits the longest delay is 31,539,599 seconds, well within the 32-bit
        // seconds the manager counts in.
        data.hours = entry.Int("hours", 0, 24 * 365);
        data.mins = entry.Int("mins", 0, 59);
        data.secs = entry.Int("secs", 0, 59);
        entry.RefuseUnknownFields();
        list.push_back(std::move(data));
    }
    reader.RefuseUnknownFields();
    return list;
}

void Notifications::Awake() {
    if (notis.empty()) notis = Load();
}

void Notifications::Start() {
    instance = this;
    CreateAllNotis();
}

void Notifications::OnDestroy() {
    // Another component may have started since and taken over the instance, which must then stay.
    if (instance == this) instance = nullptr;
}

void Notifications::CreateAllNotis() {
    for (std::size_t i = 0; i < notis.size(); ++i)
        if (notis[i].isAuto) CreateNoti(static_cast<int32_t>(i));
}

void Notifications::CreateNoti(int32_t index) {
    if (!InList(index)) return;
    MobileNotificationsManager* manager = Manager();
    if (!manager) return;
    const NotificationData& data = notis[static_cast<std::size_t>(index)];
    // Must come before scheduling, which overwrites the stored number needed to cancel. It also
    // takes effect when the player has switched notifications off, so the old reminder goes and no
    // new one follows.
    manager->CancelNotification(data.id);
    const std::chrono::duration<double> delay =
        std::chrono::hours(data.hours) + std::chrono::minutes(data.mins) + std::chrono::seconds(data.secs);
    manager->CreateNotification(data.id, GetTranslation(data.title), GetTranslation(data.description), delay);
}

void Notifications::CancelNoti(int32_t index) {
    if (!InList(index)) return;
    if (MobileNotificationsManager* manager = Manager()) manager->CancelNotification(notis[static_cast<std::size_t>(index)].id);
}

void Notifications::CancelAllNotis() {
    if (MobileNotificationsManager* manager = Manager()) manager->CancelAllNotifications();
}

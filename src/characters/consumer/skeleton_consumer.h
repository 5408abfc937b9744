#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/consumer/person_table.h"
#include "characters/consumer/skeleton_overlay.h"
#include "characters/rig/kivra_character.h"
#include "characters/settings/consumer_settings.h"
#include "engine/core/event.h"
#include "host/scene/singleton.h"
#include "host/vision/skeleton_listener.h"

namespace Kivra::Stage::SDK {

class FrameSpace;
class IHandsAdapter;

/// Turns skeleton frames, live or replayed, into persons, and tells the vision server about the one who wears this
/// device. Its settings are those of ConsumerSettings. Main thread only.
///
/// A frame only stores joints. Each update then hides and destroys the persons who have fallen silent, and each late
/// update poses the characters, finds the wearer and sends the up-link. A person whose model is destroyed from outside
/// is born again from the next frames; one who fails in any other way is reported once, and holds up nobody else.
class SkeletonConsumer : public Singleton<SkeletonConsumer>, public ConsumerSettings, public ISkeletonListener {
public:
    static void Describe(Engine::Members& members);

    /// What persons are copied from. Without any, the consumer disables itself when it starts.
    std::vector<Engine::Ref<KivraCharacter>> CharacterBlueprints;

    /// Before any filter: every frame of the vision server, and every frame that is not ignored, replayed ones too.
    Engine::Event<const SkeletonEventArgs&> OnVelmoSkeletonReceived;
    Engine::Event<const Skeleton&> OnSkeletonReceived;
    Engine::Event<> OnActivePersonChanged;
    Engine::Event<> OnActiveSkeletonChanged;

    // Frames

    /// A frame of the vision server. A failure is logged, because nobody waits for the outcome.
    void OnSkeleton(const SkeletonEventArgs& e) override;
    /// Any frame. One of fewer than 25 joints is dropped. Throws when it should give birth and its blueprint is no
    /// good, and, after the person has taken it, when its controllers are malformed.
    void OnSkeleton(const Skeleton& skeleton);

    // Persons. The queries answer none when there is no such person.

    /// In order of birth. The list changes with births and deaths.
    const std::vector<std::shared_ptr<Person>>& Persons() const { return _persons.All(); }
    /// The wearer, and the wearer's model. They change only in the late update.
    const std::shared_ptr<Person>& ActivePerson() const { return _activePerson; }
    const Engine::Ref<Engine::Node>& ActiveSkeleton() const { return _activeSkeleton; }

    /// The first person whose last frame names that headset.
    std::shared_ptr<Person> GetDevicePerson(std::string_view deviceId) const;
    Engine::Ref<KivraCharacter> GetDeviceCharacter(std::string_view deviceId) const;
    /// The person whose character `node` is a part of.
    std::shared_ptr<Person> GetPerson(Engine::Node& node) const;
    std::optional<std::string> GetPersonId(Engine::Node& node) const;
    /// Throws std::out_of_range for an unknown id or index.
    Engine::Ref<Engine::Collider> GetPersonCollider(const std::string& personId, int index) const;

    // Characters. These take a blueprint's exact name, and answer false to any other. A person who is reset is born
    // again from further frames, and only then shows another character.

    /// For persons whose frames name no known blueprint.
    const Engine::Ref<KivraCharacter>& DefaultCharacter() const { return _defaultCharacterBlueprint; }
    /// The wearer's choice, if any. It goes up to the vision server, and comes back in the wearer's frames.
    const Engine::Ref<KivraCharacter>& ActiveCharacterBlueprint() const { return _activeCharacterBlueprint; }
    /// -1 when there is none.
    int FindCharacterIndexByName(std::string_view name) const;

    /// These two change the default character and reset everybody. Stepping wraps around.
    bool SetCharacter(std::string_view name);
    void NextCharacter(int indexIncrease);
    /// Changes the wearer's choice and resets the wearer.
    bool SetActiveCharacter(std::string_view name);
    /// Resets that person, who from then on gets that blueprint whatever the frames say.
    void OverrideCharacter(const std::string& personId, std::string overrideBlueprintName);
    void OverrideCharacter(const Person& person, std::string overrideBlueprintName);

    void ResetCharacter(const std::string& personId) { _persons.Remove(personId); }
    void ResetCharacters() { _persons.Clear(); }
    void ClearPeople() { _persons.Clear(); }

    // Steps of the consumer's own frames, for those who drive it by hand

    /// Enabled exactly when there are blueprints; the first is then the default character. Answers whether enabled.
    bool ValidateCharacters();
    /// Scales, then poses, every person.
    void UpdatePersonIk();
    /// The person whose head is nearest to the main camera, and near enough, wears this device; on a desktop and on
    /// the dedicated server nobody does.
    void UpdateActivePerson();

    // The rest

    std::string ModelLayerName() const;
    /// Takes the wearer's hands from that component, for as long as it lives, instead of from the platform.
    void SetHandsAdapterOverride(Engine::Ref<IHandsAdapter> adapter) { _handsAdapterOverride = std::move(adapter); }
    /// Moves `_origin`, which is made if need be, so that the first person stands upright at the origin of the world.
    void NormlizeSkeletonOrigin();

    /// Whether the scene's web streamer is enabled, and its host. Without a streamer they read false and
    /// "Unimplemented", and cannot be set.
    bool StreamToWeb() const;
    void SetStreamToWeb(bool enabled);
    std::string StreamToWebUri() const;
    void SetStreamToWebUri(std::string host);

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Engine::Routine StartUp();
    bool IsAccepted(const Skeleton& skeleton);
    std::shared_ptr<Person> FindOrCreatePerson(const Skeleton& skeleton);
    void UpdateControllerInfo(const Skeleton& skeleton, Person& person, const FrameSpace& space) const;

    void RemoveInactivePersons();
    void ApplyVisibility(Person& person) const;
    void ApplyAutoScale(Person& person) const;
    void UpdateBounds() const;

    void PoseWearerHands();
    /// Takes its own share: the listeners it raises may remove the person from the list it came from.
    void SetActivePerson(std::shared_ptr<Person> person);  // NOLINT(performance-unnecessary-value-param)
    void PoseWearerHead();
    void SendUpLink(const FrameSpace& space);

    void SetDefaultCharacter(int index);

    PersonTable _persons;
    std::shared_ptr<Person> _activePerson;
    Engine::Ref<Engine::Node> _activeSkeleton;
    Engine::Ref<IHandsAdapter> _handsAdapterOverride;

    int _currentCharIndex = 0;
    Engine::Ref<KivraCharacter> _defaultCharacterBlueprint;
    Engine::Ref<KivraCharacter> _activeCharacterBlueprint;

    SkeletonOverlay _overlay;
    /// The joints of the frame at hand, in the world.
    std::vector<Engine::Vec3> _positions;
    /// On the scene's clock.
    double _nextShortFrameWarning = 0;
};

}  // namespace Kivra::Stage::SDK
